#include "elements/lines/spiral/spiral_inductor.h"
#include "models/common/s_element.h"

namespace pellam {

/// A square spiral inductor in an opening of the ground.
struct gcpwreci : device_model {
    static constexpr const char* model_name = "gcpwreci";
    static constexpr auto terminals = two_terminals;
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {"N", 5.5, positive},        // turns, a multiple of 0.5
        {"D", 0.01, positive},       // outer side, m
        {"W", 0.5e-3, positive},     // conductor width, m
        {"S", 0.2e-3, positive},     // spacing of the turns, m
        {"HA", 3e-6, positive},      // height of the bridge over the turns, m
        {"WA", 1e-5, not_negative},  // width of that bridge, m
        {"SG", 5e-7, not_negative},  // clearance to the ground, m
        {"T", 0, not_negative},      // conductor thickness, m; 0 takes the card's
        {"RB", 0, not_negative},     // resistivity, micro-ohm cm; 0 takes the card's
    });

    static verdict evaluate(evaluation<gcpwreci> instance)
    {
        const auto& p = instance.parameters;
        return define_s_element(instance, {"gcpwreci_sp_model_"}, [&](Substrate& substrate) {
            return MSRECI({p["D"], p["N"], p["W"], p["S"], p["HA"], p["WA"], p["SG"], p["T"], p["RB"]},
                          substrate);
        });
    }
};

const static_model_registration<gcpwreci> registration;

}  // namespace pellam
