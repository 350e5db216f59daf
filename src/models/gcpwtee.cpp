#include "elements/junctions/tee.h"
#include "models/common/s_element.h"

#include <map>

namespace pellam {

/// A through line from port 1 to port 2, with a side arm at port 3.
struct gcpwtee : device_model {
    static constexpr const char* model_name = "gcpwtee";
    static constexpr auto terminals = three_terminals;
    static constexpr spelling names_shown = spelling::lower_case;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W1", 1e-3, positive},  // strip width at port 1, m
        {"W2", 1e-3, positive},  // strip width at port 2, m
        {"W3", 1e-3, positive},  // strip width of the side arm, m
        {"Y", 4e-3, positive},   // distance between the grounds, m
    });

    static verdict evaluate(evaluation<gcpwtee> instance)
    {
        const auto& p = instance.parameters;
        const auto suffix = [&](const Substrate& s) {
            return value_indexes({p["W1"], p["W2"], p["W3"], s.h(), s.er(), s.tand()});
        };
        const s_element_options options{
            .prefix = "gcpwtee_sp_model_", .suffix = suffix, .errors = element_errors::printed_and_reported};
        return define_s_element(instance, options, [&](Substrate& substrate) {
            return TEEC({p["W1"], p["W2"], p["W3"], p["Y"]}, substrate);
        });
    }

    /// Numbers the distinct values at each place in order of first appearance, as in "0_1_0_0_0_0".
    static std::string value_indexes(const std::array<double, 6>& values)
    {
        static std::array<std::map<double, std::size_t>, 6> seen;
        std::string indexes;
        for (std::size_t k = 0; k < values.size(); ++k)
            indexes += name_index_of_value(seen[k], values[k]) + '_';
        indexes.pop_back();
        return indexes;
    }

    static std::string name_index_of_value(std::map<double, std::size_t>& seen, double value)
    {
        return std::to_string(seen.try_emplace(value, seen.size()).first->second);
    }
};

const static_model_registration<gcpwtee> registration;

}  // namespace pellam
