/*
 * Registers a two-terminal device whose evaluation passes W, G, E, F and the substrate to
 * short_stubE through the shared s-element routine. The callback reads the parameters by reference
 * from the instance, so it may run only while evaluate is active.
 */
#include "elements/lines/stub.h"
#include "models/common/s_element.h"

namespace pellam {

/// A shorted stub of given electrical length, its end included.
struct gcpw_short_stub_electrical : device_model {
    static constexpr const char* model_name = "gcpw_short_stub_electrical";
    static constexpr auto terminals = two_terminals;
    static constexpr spelling names_shown = spelling::lower_case;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W", 1e-3, positive},  // strip width, m
        {"G", 1e-3, positive},  // gap, m
        {"E", 45},              // electrical length at F, degrees
        {"F", 1e9, positive},   // Hz
    });

    static verdict evaluate(evaluation<gcpw_short_stub_electrical> instance)
    {
        const auto& p = instance.parameters;
        // The reference is worked out from this instance's own terminal count, so it cannot be a
        // constant shared by all instances.
        const s_element_options options{.prefix = "gcpw_short_stub_e_sp_model_",
                                        .errors = element_errors::reported,
                                        .reference = stub_reference(instance.terminal_count)};
        return define_s_element(instance, options, [&](Substrate& substrate) {
            return short_stubE({p["W"], p["G"], p["E"], p["F"]}, substrate);
        });
    }
};

const static_model_registration<gcpw_short_stub_electrical> registration;

}  // namespace pellam
