#include "elements/lines/thinfilm_resistor.h"
#include "models/common/s_element.h"

namespace pellam {

/// A resistive film in place of the strip.
struct gcpw_thinfilm_rb : device_model {
    static constexpr const char* model_name = "gcpw_thinfilm_rb";
    static constexpr auto terminals = two_terminals;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W", 75e-6, positive},     // film width, m
        {"G", 50e-6, positive},     // gap, m
        {"P", 125e-6, positive},    // film length, m
        {"RB", 300, not_negative},  // resistivity, micro-ohm cm
        {"T", 1e-7, positive},      // film thickness, m
    });

    static verdict evaluate(evaluation<gcpw_thinfilm_rb> instance)
    {
        const auto& p = instance.parameters;
        return define_s_element(instance, {"gcpwthinfilm_rb_sp_model_"}, [&](Substrate& substrate) {
            return thinfilm_resistor_sub({p["W"], p["P"], p["RB"], p["T"], p["G"]}, substrate,
                                         resistance_mode::bulk);
        });
    }
};

const static_model_registration<gcpw_thinfilm_rb> registration;

}  // namespace pellam
