/*
 * Registers a two-terminal tapered line. The evaluation first normalises the TAPER text in place
 * and derives the law from it, then gives define_s_element a check of that text and a callback
 * that computes the taper on the substrate it receives.
 */
#include "elements/lines/taper.h"
#include "models/common/s_element.h"

namespace pellam {

/// A line whose width and gap change along its length.
struct gcpw_tapered_line : device_model {
    static constexpr const char* model_name = "gcpw_tapered_line";
    static constexpr auto terminals = two_terminals;
    static constexpr spelling names_shown = spelling::lower_case;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W1", 1e-3, positive},  // strip width at port 1, m
        {"W2", 2e-3, positive},  // strip width at port 2, m
        {"G1", 0.5e-3},          // gap at port 1, m
        {"G2", 0.75e-3},         // gap at port 2, m
        {"P", 0.01, positive},   // length, m
    });
    static constexpr auto instance_string_table = std::to_array<string_parameter_entry>({
        {"TAPER", "linwidth"},
        {"SUBSTRATE", ""},
    });

    static verdict evaluate(evaluation<gcpw_tapered_line> instance)
    {
        auto& p = instance.parameters;
        // A reference into the instance's parameters, so the upper-casing changes the stored text:
        // the default linwidth becomes LINWIDTH, and any mix of cases matches.
        std::string& taper = p.text("TAPER");
        taper = to_upper(taper);
        // Every text but LINWIDTH selects the exponential law, even an unknown one such as FOO, so
        // the law means something only once check_first has accepted the text.
        const taper_law law = taper == "LINWIDTH" ? taper_law::linear : taper_law::exponential;
        const s_element_options options{
            .prefix = "gcpw_taper_korv_sp_model_",
            .check_first =
                [&] {
                    if (taper == "LINWIDTH" || taper == "EXPWIDTH")
                        return true;
                    report_message(instance.host, severity::error,
                                   "Taper type ($1) not found. Use taper types: LinWidth (default), ExpWidth",
                                   taper);
                    return false;
                },
            .n_negative_on_instance = true};
        return define_s_element(instance, options, [&](Substrate& substrate) {
            return cpw_taper({p["W1"], p["W2"], p["G1"], p["G2"], p["P"]}, law, substrate);
        });
    }
};

const static_model_registration<gcpw_tapered_line> registration;

}  // namespace pellam
