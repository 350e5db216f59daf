#include "elements/junctions/cross.h"
#include "models/common/s_element.h"

namespace pellam {

/// Two lines that cross.
struct gcpwcross : device_model {
    static constexpr const char* model_name = "gcpwcross";
    static constexpr auto terminals = four_terminals;
    static constexpr spelling names_shown = spelling::lower_case;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W1", 1e-3, positive},  // strip width at ports 1 and 2, m
        {"W3", 1e-3, positive},  // strip width at ports 3 and 4, m
        {"Y", 3e-3, positive},   // distance between the grounds, m
    });

    static verdict evaluate(evaluation<gcpwcross> instance)
    {
        const auto& p = instance.parameters;
        const auto check = [&] {
            refuse_if(p["W1"] >= p["Y"] || p["W3"] >= p["Y"], "Y must be greater than both W1 and W3");
        };
        const s_element_options options{
            .prefix = "gcpwcross_sp_model_", .check = check, .errors = element_errors::reported};
        return define_s_element(instance, options, [&](Substrate& substrate) {
            return cross({p["W1"], p["W3"], p["Y"]}, substrate);
        });
    }
};

const static_model_registration<gcpwcross> registration;

}  // namespace pellam
