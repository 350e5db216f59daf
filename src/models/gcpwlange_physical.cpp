#include "models/common/lange_model.h"

namespace pellam {

/// A Lange coupler of given length.
struct gcpwlange_physical : device_model {
    static constexpr const char* model_name = "gcpwlange_physical";
    static constexpr auto terminals = four_terminals;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"N", 4},                     // fingers, 3 to 6
        {"W", 0.75e-3, positive},     // finger width, m
        {"S", 0.5e-3, not_negative},  // finger spacing, m
        {"P", 5e-3},                  // finger length, m
        {"WF", 0.5e-3},               // feed line width, m
        {"GF", 0.5e-3},               // feed line gap, m
        {"WA", 1e-4, positive},       // air bridge width, m
        {"HA", 1e-4},                 // air bridge height, m
        {"SO", 1e-3, not_negative},   // from the outer fingers to the ground, and length of each feed, m
    });

    static verdict evaluate(evaluation<gcpwlange_physical> instance)
    {
        return define_lange_coupler(instance, "gcpwlange_sp_model_", length_kind::physical,
                                    {instance.parameters["P"]});
    }
};

const static_model_registration<gcpwlange_physical> registration;

}  // namespace pellam
