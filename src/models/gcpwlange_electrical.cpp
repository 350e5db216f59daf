#include "models/common/lange_model.h"

namespace pellam {

/// A Lange coupler of given electrical length.
struct gcpwlange_electrical : device_model {
    static constexpr const char* model_name = "gcpwlange_electrical";
    static constexpr auto terminals = four_terminals;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"N", 4},                     // fingers, 3 to 6
        {"W", 0.75e-3, positive},     // finger width, m
        {"S", 0.5e-3, not_negative},  // finger spacing, m
        {"WF", 0.5e-3},               // feed line width, m
        {"GF", 0.5e-3},               // feed line gap, m
        {"WA", 1e-4, positive},       // air bridge width, m
        {"HA", 1e-4},                 // air bridge height, m
        {"SO", 1e-3, not_negative},   // from the outer fingers to the ground, and length of each feed, m
        {"E", 90},                    // electrical length of the fingers at F, degrees
        {"F", 1e9, positive},         // Hz
    });

    static verdict evaluate(evaluation<gcpwlange_electrical> instance)
    {
        const auto& p = instance.parameters;
        return define_lange_coupler(instance, "gcpwlange_electrical_sp_model_", length_kind::electrical,
                                    {p["E"], p["F"]});
    }
};

const static_model_registration<gcpwlange_electrical> registration;

}  // namespace pellam
