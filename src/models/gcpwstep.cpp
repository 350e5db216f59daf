#include "elements/junctions/step.h"
#include "models/common/s_element.h"

namespace pellam {

/// An abrupt change of strip width and gap.
struct gcpwstep : device_model {
    static constexpr const char* model_name = "gcpwstep";
    static constexpr auto terminals = two_terminals;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W1", 1.5e-3, positive},  // strip width at port 1, m
        {"G1", 1.0e-3, positive},  // gap at port 1, m
        {"W2", 1.0e-3, positive},  // strip width at port 2, m
        {"G2", 1.5e-3, positive},  // gap at port 2, m
    });

    static verdict evaluate(evaluation<gcpwstep> instance)
    {
        const auto& p = instance.parameters;
        const s_element_options options{.prefix = "gcpwstep_sp_model_", .check = [&] {
                                            refuse_if(p["G1"] >= p["G2"], "G2 has to be greater than G1");
                                        }};
        return define_s_element(instance, options, [&](Substrate& substrate) {
            return step({p["W1"], p["G1"], p["W2"], p["G2"]}, substrate);
        });
    }
};

const static_model_registration<gcpwstep> registration;

}  // namespace pellam
