#include "elements/junctions/bend.h"
#include "models/common/s_element.h"

namespace pellam {

/// A square right-angle bend, given by the distance between its grounds.
struct gcpw_bend_ground_plane_distance : device_model {
    static constexpr const char* model_name = "gcpw_bend_ground_plane_distance";
    static constexpr auto terminals = two_terminals;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"W", 1e-3, positive},  // strip width, m
        {"Y", 3e-3, positive},  // distance between the grounds, m
    });

    static verdict evaluate(evaluation<gcpw_bend_ground_plane_distance> instance)
    {
        const auto& p = instance.parameters;
        return define_s_element(instance, {"gcpw_bend_ground_plane_distance_sp_model_"},
                                [&](Substrate& substrate) {
                                    return unmitered_bend({p["W"], p["Y"], bend::usual_modes}, substrate,
                                                          bend_option::coplanar_by_distance);
                                });
    }
};

const static_model_registration<gcpw_bend_ground_plane_distance> registration;

}  // namespace pellam
