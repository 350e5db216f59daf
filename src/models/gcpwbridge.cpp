#include "elements/lines/airbridge.h"
#include "models/common/s_element.h"

namespace pellam {

/// The line under an air bridge that ties its two grounds together.
struct gcpwbridge : device_model {
    static constexpr const char* model_name = "gcpwbridge";
    static constexpr auto terminals = two_terminals;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W", 1e-3, positive},   // strip width, m
        {"G", 1e-3, positive},   // gap, m
        {"HA", 3e-6, positive},  // height of the bridge above the line, m
        {"WA", 1e-5},            // width of the bridge, along the line, m
        {"LA", 3.5e-3},          // span of the bridge, at least W + 2 G, m
    });

    static verdict evaluate(evaluation<gcpwbridge> instance)
    {
        const auto& p = instance.parameters;
        return define_s_element(instance, {"gcpwbridge_sp_model_"}, [&](Substrate& substrate) {
            return cpwbridge({p["W"], p["G"], p["HA"], p["WA"], p["LA"]}, substrate);
        });
    }
};

const static_model_registration<gcpwbridge> registration;

}  // namespace pellam
