#include "models/common/w_element.h"

namespace pellam {

/// A line of given length, which the host simulates from its constants per metre.
struct gcpwtrl : device_model {
    static constexpr const char* model_name = "gcpwtrl";
    static constexpr auto terminals = four_terminals;
    static constexpr spelling names_shown = spelling::lower_case;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W", 1e-3, positive},  // strip width, m
        {"G", 1e-3, positive},  // gap, m
        {"P", 0.01},            // length, m
    });

    static verdict evaluate(evaluation<gcpwtrl> instance)
    {
        const auto& p = instance.parameters;
        return define_w_element(instance, {"gcpwtrl_we_model_"}, [&](Substrate& substrate) {
            return TrlKORV({p["W"], p["G"], p["P"]}, substrate);
        });
    }
};

const static_model_registration<gcpwtrl> registration;

}  // namespace pellam
