#include "elements/core/gcpw_substrate.h"
#include "elements/junctions/bend_network.h"
#include "support/matchers.h"

namespace pellam {
namespace {

TEST(CoplanarBend, IsALineToTheCornerItsCapacitanceAndALineOn)
{
    GCPWSubstrate substrate({635e-6, 9.8}, {});
    line_blocks line;
    line.second.z0 = 50;
    line.second.eeff = 6.2;
    const auto admittance = [&](bend_option option) {
        return bend_network(substrate, option, {1e-3, 1.2e-3, 2}, line, line, 1e9);
    };

    // 89 mrad of line on either side of 223 fF.
    const complex_matrix by_gap = admittance(bend_option::coplanar_by_gap);
    EXPECT_THAT(by_gap(0, 0), Near(-111e-3i, 5e-3));
    EXPECT_THAT(by_gap(1, 1), Near(-111e-3i, 5e-3));
    EXPECT_THAT(by_gap(0, 1), Near(114e-3i, 5e-3));
    EXPECT_THAT(by_gap(1, 0), Near(114e-3i, 5e-3));

    // Without a gap there is no corner to speak of: a line as long as the strip is wide.
    const double theta = two_pi * 1e9 * std::sqrt(6.2) / c0 * 1e-3;
    const complex through = 1i / (50 * std::sin(theta));
    const complex_matrix line_of_the_width{{-1i / (50 * std::tan(theta)), through},
                                           {through, -1i / (50 * std::tan(theta))}};
    EXPECT_THAT(admittance(bend_option{14}), NetworkNear(line_of_the_width, 1e-12));
}

}  // namespace
}  // namespace pellam
