#include "models/common/w_element.h"

namespace pellam {

/// A line of given electrical length, which the host simulates from its constants per metre.
struct gcpwtrl_e : device_model {
    static constexpr const char* model_name = "gcpwtrl_e";
    static constexpr auto terminals = four_terminals;
    static constexpr spelling names_shown = spelling::lower_case;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W", 1e-3, positive},  // strip width, m
        {"G", 1e-3, positive},  // gap, m
        {"E", 45},              // electrical length at F, degrees
        {"F", 1e9, positive},   // Hz
    });

    static verdict evaluate(evaluation<gcpwtrl_e> instance)
    {
        const auto& p = instance.parameters;
        return define_w_element(instance, {.prefix = "gcpwtrl_e_we_model_", .reports_length = true},
                                [&](Substrate& substrate) {
                                    return TrlKORVe({p["W"], p["G"], p["E"], p["F"]}, substrate);
                                });
    }
};

const static_model_registration<gcpwtrl_e> registration;

}  // namespace pellam
