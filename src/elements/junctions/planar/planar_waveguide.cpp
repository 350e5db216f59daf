/*
 * Reduces a substrate to one dielectric and strips to equivalent parallel-plate guides. A guide's
 * width follows from its height, permittivity and impedance, and for microstrip the impedance at f
 * is then derived back from the corrected width.
 */
#include "elements/junctions/planar/planar_waveguide.h"

#include <cmath>

namespace pellam {

planar_medium planar_medium::of(const Substrate& substrate)
{
    const medium kind = substrate.medium();
    const double h = substrate.h();
    if (kind != medium::layered)
        return {kind, substrate.er(), kind == medium::stripline ? h / 2 : h, substrate.hu()};

    const double height = h + substrate.lower_height();
    const double cover = substrate.hu() <= 0 ? 20 * height : substrate.hu();
    // The lower layer counts as air. The return below adds the air up to the cover like a
    // capacitor in parallel: h = 1, a lower height of 1 and er = 3 give 2 here, and a cover of 40
    // makes it 82 / 42 = 1.95.
    const double below = (h * substrate.er() + substrate.lower_height()) / height;
    return {kind, (below * cover + height) / (cover + height), height, cover};
}

planar_guide microstrip_guide(const junction_arm& arm, double h, double f)
{
    const auto& [statics, at_f] = arm.line;
    const double static_width = h * eta0 / (std::sqrt(statics.eeff) * statics.z0);
    // Equals the static width at 0 Hz and is halfway to the strip's at the cut-off: 3 mm and a
    // strip of 1 mm give 2 mm there.
    const double width =
        arm.section.width + (static_width - arm.section.width) /
                                (1 + std::pow(f / higher_mode_cut_off(static_width, statics.eeff), 1.4));
    return {{at_f.eeff, h * eta0 / (std::sqrt(at_f.eeff) * width)}, width};
}

planar_guide stripline_guide(const junction_arm& arm, const planar_medium& planar)
{
    const double z0 = arm.line.first.z0;
    return {{arm.line.second.eeff, z0}, planar.h * 188.36716 / (std::sqrt(planar.er) * z0)};
}

planar_guide layered_guide(const junction_arm& arm, const planar_medium& planar)
{
    const quasi_static_line line = arm.line.second;
    const double height = planar.h * planar.hu / (planar.h + planar.hu);  // ground and cover in parallel
    return {line, height * eta0 / (std::sqrt(line.eeff) * line.z0)};
}

double higher_mode_cut_off(double width, double eeff)
{
    return c0 / (2 * width * std::sqrt(eeff));
}

}  // namespace pellam
