/*
 * Evaluates a mitred bend by handing its factory to define_s_element, which does the sweep and the
 * definition. The host model is named after the instance's path instead of a running number.
 */
#include "elements/junctions/bend.h"
#include "models/common/s_element.h"

namespace pellam {

/// A mitred right-angle bend.
struct gcpw_mitered_bend : device_model {
    static constexpr const char* model_name = "gcpw_mitered_bend";
    static constexpr auto terminals = two_terminals;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W", 1e-3, positive},  // strip width, m
        {"G", 1e-3, positive},  // gap, m
    });

    static verdict evaluate(evaluation<gcpw_mitered_bend> instance)
    {
        const auto& p = instance.parameters;
        // Because a suffix is given, define_s_element does not install its counter. The lambda
        // refers to `instance`, which outlives the call.
        const auto path = [&](const Substrate& /*substrate*/) { return instance.host.context_path; };
        const s_element_options options{.prefix = "gcpw_mitered_bend_sp_model_", .suffix = path};
        return define_s_element(instance, options, [&](Substrate& substrate) {
            return mitered_bend({p["W"], p["G"], bend::usual_modes}, substrate);
        });
    }
};

const static_model_registration<gcpw_mitered_bend> registration;

}  // namespace pellam
