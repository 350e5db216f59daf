/*
 * Evaluates an open stub through define_s_element, with the wiring chosen by the number of
 * terminals connected.
 */
#include "elements/lines/stub.h"
#include "models/common/s_element.h"

namespace pellam {

/// An open stub of given length.
struct gcpw_open_stub_physical : device_model {
    static constexpr const char* model_name = "gcpw_open_stub_physical";
    static constexpr auto terminals = two_terminals;
    static constexpr spelling names_shown = spelling::lower_case;
    // P carries no limit, so check_limits does not judge it; the common checks ask only that it be
    // finite.
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W", 1e-3, positive},    // strip width, m
        {"G", 1e-3, positive},    // gap, m
        {"GAP", 1e-3, positive},  // from the open end to the ground, m
        {"P", 5e-3},              // length, m
    });

    static verdict evaluate(evaluation<gcpw_open_stub_physical> instance)
    {
        const auto& p = instance.parameters;
        // Domain errors of the sweep become refusals with the element's own text. With one
        // terminal the reference is ground; with two it is terminal 1, so the stub lies between
        // them.
        const s_element_options options{.prefix = "gcpw_open_stub_physical_sp_model_",
                                        .errors = element_errors::reported,
                                        .reference = stub_reference(instance.terminal_count)};
        return define_s_element(instance, options, [&](Substrate& substrate) {
            return OpenStub({p["W"], p["G"], p["GAP"], p["P"]}, substrate);
        });
    }
};

const static_model_registration<gcpw_open_stub_physical> registration;

}  // namespace pellam
