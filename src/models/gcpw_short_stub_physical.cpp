/*
 * Registers a two-terminal device that takes its stub length in metres, so no frequency enters its
 * table. The evaluation hands define_s_element a callback, which computes short_stub from W, G and
 * P on the substrate that routine supplies.
 */
#include "elements/lines/stub.h"
#include "models/common/s_element.h"

namespace pellam {

/// A shorted stub of given length.
struct gcpw_short_stub_physical : device_model {
    static constexpr const char* model_name = "gcpw_short_stub_physical";
    static constexpr auto terminals = two_terminals;
    static constexpr spelling names_shown = spelling::lower_case;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W", 1e-3, positive},  // strip width, m
        {"G", 1e-3, positive},  // gap, m
        {"P", 1e-3},            // length, m
    });

    static verdict evaluate(evaluation<gcpw_short_stub_physical> instance)
    {
        const auto& p = instance.parameters;
        // No error mode is named here, so that option keeps its default, while the reference still
        // follows the instance's terminal count.
        const s_element_options options{.prefix = "gcpw_short_stub_physical__model_",
                                        .reference = stub_reference(instance.terminal_count)};
        return define_s_element(instance, options, [&](Substrate& substrate) {
            return short_stub({p["W"], p["G"], p["P"]}, substrate);
        });
    }
};

const static_model_registration<gcpw_short_stub_physical> registration;

}  // namespace pellam
