/*
 * Registers a two-terminal bend described by strip width and gap alone. Its evaluation passes a
 * name prefix and a callback to define_s_element, which supplies the substrate for unmitered_bend.
 */
#include "elements/junctions/bend.h"
#include "models/common/s_element.h"

namespace pellam {

/// A square right-angle bend.
struct gcpw_unmitered_bend : device_model {
    static constexpr const char* model_name = "gcpw_unmitered_bend";
    static constexpr auto terminals = two_terminals;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W", 1e-3, positive},  // strip width, m
        {"G", 1e-3, positive},  // gap, m
    });

    static verdict evaluate(evaluation<gcpw_unmitered_bend> instance)
    {
        const auto& p = instance.parameters;
        return define_s_element(instance, {"gcpw_unmitered_bend_sp_model_"}, [&](Substrate& substrate) {
            // The mode setting is fixed here as the third geometry value, since the instance table
            // offers only W and G.
            return unmitered_bend({p["W"], p["G"], bend::usual_modes}, substrate,
                                  bend_option::coplanar_by_gap);
        });
    }
};

const static_model_registration<gcpw_unmitered_bend> registration;

}  // namespace pellam
