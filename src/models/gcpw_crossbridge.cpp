#include "elements/lines/airbridge.h"
#include "models/common/s_element.h"

namespace pellam {

/// A crossover: the strip itself takes to the air.
struct gcpw_crossbridge : device_model {
    static constexpr const char* model_name = "gcpw_crossbridge";
    static constexpr auto terminals = two_terminals;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W", 1e-3, positive},    // strip width, m
        {"G", 1e-3, positive},    // gap, m
        {"HA", 3e-3, positive},   // height of the crossing strip, m
        {"GAP", 1e-5, positive},  // gap at each end of the line, m
        {"D", 3e-3},              // length of the crossing strip, m
    });

    static verdict evaluate(evaluation<gcpw_crossbridge> instance)
    {
        const auto& p = instance.parameters;
        return define_s_element(instance, {"gcpw_crossbridge_sp_model_"}, [&](Substrate& substrate) {
            return cpwcrossbridge({p["W"], p["G"], p["HA"], p["GAP"], p["D"]}, substrate);
        });
    }
};

const static_model_registration<gcpw_crossbridge> registration;

}  // namespace pellam
