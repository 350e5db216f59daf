/*
 * Fills a line's two blocks in two steps. The quasi-static call must come first, because the call
 * at a frequency reads its impedances and permittivity from the first block and writes only the
 * two attenuations of the second.
 */
#include "elements/core/gcpw_substrate.h"

#include "elements/core/errors.h"
#include "elements/core/gcpw_formulas.h"

namespace pellam {

void GCPWSubstrate::gcpw_line(loss_mode mode, strip line, line_blocks& blocks) const
{
    reject_if(line.gap <= 0 || line.width <= 0, "Model is implemented in GCPW only");
    require(medium() == medium::grounded_cpw, "Model is implemented in CPW and GCPW only");

    const coplanar_section section{line.width, line.gap, metal_thickness()};
    const double height = dielectric_.h;
    const double cover = dielectric_.hu <= 1e-10 ? 20 * height : dielectric_.hu;
    // Keeps er - 1 clear of zero, so an air slab is computed as 1.001.
    const double permittivity = dielectric_.er <= 1.0001 ? 1.001 : dielectric_.er;
    auto& [first, second] = blocks;

    if (mode == loss_mode::quasi_static) {
        first = {gcpw_z0_eeff(section, height, cover, permittivity)};
        first.air_z0 = gcpw_air_z0(section, height, cover);
        // The copy gives the second block its permittivity and impedance, which no later call here
        // updates.
        second = first;
    } else {
        second.conductor_attenuation =
            gcpw_conductor_attenuation(section, height, cover, first, {surface_resistance(), skin_depth()});
        second.dielectric_attenuation =
            dielectric_attenuation(permittivity, first.eeff, dielectric_.tand, frequency());
    }
}

}  // namespace pellam
