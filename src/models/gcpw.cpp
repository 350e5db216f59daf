#include "elements/core/gcpw_substrate.h"
#include "interface/host/substrate_registry.h"
#include "models/common/device_model.h"

#include <boost/make_shared.hpp>

namespace pellam {

/// The substrate card. Committing one files a substrate under the card's name, for the other models to
/// stand on. It defines nothing in the host, and its values are judged by the instances that use it.
struct gcpw : model_defaults {
    static constexpr const char* model_name = "gcpw";
    static constexpr std::array terminals{"ignore"};
    static constexpr spelling names_shown = spelling::lower_case;
    static constexpr auto model_table = std::to_array<parameter_entry>({
        {"TYPE", not_given},  // the medium; set by the commit
        {"H", 1e-3},          // substrate height, m
        {"ER", 4.5},          // relative permittivity
        {"TAND", 0},          // loss tangent
        {"HU", 0},            // height of a cover above the substrate, m; 0 for none
        {"MET1", 0},          // resistivity of each metal layer, micro-ohm cm,
        {"T1", 0},            // and its thickness, m
        {"MET2", 0},
        {"T2", 0},
        {"MET3", 0},
        {"T3", 0},
        {"RGH", 0},   // rms surface roughness, m
        {"MSAT", 0},  // magnetic properties, without effect
        {"MREM", 0},
        {"TANM", 0},
    });

    static verdict setup_model(model_parameters<gcpw>& card, host_interface& host)
    {
        card["TYPE"] = static_cast<int>(medium::grounded_cpw);
        const dielectric slab{card["H"],    card["ER"],   card["TAND"], card["HU"],
                              card["MSAT"], card["MREM"], card["TANM"]};
        const metal_stack metal{{{{card["MET1"] * micro_ohm_cm, card["T1"]},
                                  {card["MET2"] * micro_ohm_cm, card["T2"]},
                                  {card["MET3"] * micro_ohm_cm, card["T3"]}}},
                                card["RGH"]};
        register_substrate(host, boost::make_shared<GCPWSubstrate>(slab, metal));
        return verdict::accepted;
    }

    static verdict evaluate(evaluation<gcpw> /*instance*/) { return verdict::accepted; }
};

const static_model_registration<gcpw> registration;

}  // namespace pellam
