#include "elements/lines/via_hole.h"
#include "models/common/s_element.h"

namespace pellam {

/// A plated hole from the strip to the ground plane.
struct gcpw_viahole : device_model {
    static constexpr const char* model_name = "gcpw_viahole";
    static constexpr auto terminals = one_terminal;
    static constexpr spelling names_shown = spelling::lower_case;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"D", 1e-3, positive},  // diameter at the strip, m
        {"DG", not_given},      // diameter at the ground plane, m
    });

    static verdict evaluate(evaluation<gcpw_viahole> instance)
    {
        auto& p = instance.parameters;
        if (p["DG"] == not_given)
            p["DG"] = p["D"];
        return define_s_element(instance, {"viahole_sp_model_"}, [&](Substrate& substrate) {
            return ViaHole({p["D"], p["DG"]}, substrate, instance.host.read_host_option("KORV", 0.0));
        });
    }
};

const static_model_registration<gcpw_viahole> registration;

}  // namespace pellam
