/*
 * Checks the numbers beneath the line models: surface resistance and skin depth of layered metal,
 * elliptic integral approximations, closed-form coplanar and stripline formulas, and the line
 * constants derived from them. Expected values come from exact integrals, from dc and
 * high-frequency limits or from a second formula for the same line. The metal tests build their
 * substrates through with_metal, which derives the dc state before it sets a frequency, and
 * exact_ratio is the reference for the coplanar and stripline formulas.
 */
#include "elements/core/coplanar_lines.h"
#include "elements/core/elliptic.h"
#include "elements/core/gcpw_formulas.h"
#include "support/matchers.h"
#include "support/substrates.h"

namespace pellam {
namespace {

constexpr double copper = 1.7e-8;
constexpr double nickel = 7e-8;

// Layers a caller leaves out are zero in both resistivity and thickness. The dc state is set up
// once, before the frequency, so each returned substrate has no earlier frequency behind it.
GCPWSubstrate with_metal(std::array<metal_layer, 3> layers, double f, double roughness = 0)
{
    GCPWSubstrate substrate({1e-3, 4.5}, {layers, roughness});
    substrate.setup_metal_dc();
    substrate.set_frequency(f);
    return substrate;
}

// K(k') / K(k) with k' = sqrt(1 - k * k), for k strictly between 0 and 1 because K is infinite at
// 1. For k = 0.5 it is 2.1565 / 1.6858 = 1.279.
double exact_ratio(double k)
{
    return std::comp_ellint_1(std::sqrt(1 - k * k)) / std::comp_ellint_1(k);
}

TEST(Metal, GoesFromItsSheetResistanceToTheSkinEffect)
{
    for (const double t : {20e-9, 35e-6}) {
        const GCPWSubstrate dc = with_metal({{{copper, t}}}, 0);
        // At dc the current fills the metal, so 20 nm of copper gives 0.85 ohm and 35 um gives
        // 0.486 milliohm, and the skin depth is the thickness itself.
        EXPECT_THAT(dc.surface_resistance(), Near(copper / t, 1e-12));
        EXPECT_EQ(dc.skin_depth(), t);
    }
    // This is 0.656 um, about a fiftieth of the 35 um thickness, so what the far face contributes
    // is lost below the tolerance.
    const double depth = std::sqrt(copper / (pi * 10e9 * mu0));
    const GCPWSubstrate smooth = with_metal({{{copper, 35e-6}}}, 10e9);
    EXPECT_THAT(smooth.skin_depth(), Near(depth, 1e-12));
    EXPECT_THAT(smooth.surface_resistance(), Near(copper / depth, 1e-12));
    // A roughness some 1500 times the skin depth takes the correction to its ceiling, which
    // doubles the resistance.
    EXPECT_THAT(with_metal({{{copper, 35e-6}}}, 10e9, 1e-3).surface_resistance(),
                Near(2 * copper / depth, 1e-6));
}

TEST(Metal, LayersOfOneMetalAreOneLayerHoweverOftenTheyAreUsed)
{
    GCPWSubstrate stack = with_metal({{{copper, 5e-6}, {copper, 5e-6}}}, 0);
    // Repeated calls would expose a merge that added the thicknesses again each time. Up to 99 Hz
    // the skin depth is several millimetres, so 10 um of copper keeps its dc value of 1.7e-8 /
    // 1e-5 ohm.
    for (int k = 0; k < 100; ++k)
        stack.set_frequency(k);
    EXPECT_THAT(stack.surface_resistance(), Near(1.7e-3, 1e-9));

    for (const double f : {0.0, 1e7, 1e8, 1e9, 1e10}) {
        const auto state = [f](std::array<metal_layer, 3> layers) {
            return with_metal(layers, f).surface_resistance();
        };
        EXPECT_THAT(state({{{copper, 1e-6}, {copper, 2e-6}, {copper, 3e-6}}}),
                    Near(state({{{copper, 6e-6}}}), 1e-12));
        // Only the two copper neighbours merge, into 2 + 3 = 5 um, and the nickel stays a layer of
        // its own.
        EXPECT_THAT(state({{{nickel, 1e-6}, {copper, 2e-6}, {copper, 3e-6}}}),
                    Near(state({{{nickel, 1e-6}, {copper, 5e-6}}}), 1e-12));
    }
    // Merging leaves 3 um of each metal, and the mean resistivity 4.35e-8 over 6 um gives 7.25e-3
    // ohm. A mean over three unmerged layers would give 5.78e-3.
    EXPECT_THAT(with_metal({{{copper, 1e-6}, {copper, 2e-6}, {nickel, 3e-6}}}, 0).surface_resistance(),
                Near((copper + nickel) / 2 / 6e-6, 1e-9));
}

TEST(Metal, TheSkinDepthOfAStackShrinksFromItsLayersThicknessToThatOfItsFaces)
{
    const std::array<metal_layer, 3> stack{{{nickel, 1e-6}, {copper, 3e-6}, {2.44e-8, 2e-6}}};
    double previous = with_metal(stack, 0).skin_depth();
    // The dc depth is the cube root of the mean cubed thickness: 36 / 3 = 12, so 2.29 um.
    EXPECT_THAT(previous, Near(std::cbrt((1 + 27 + 8) / 3.0) * 1e-6, 1e-12));
    for (double f = 1e6; f < 1e11; f *= 1.2) {
        const double depth = with_metal(stack, f).skin_depth();
        // A step of 1.2 in frequency shrinks a classical depth by 1 / sqrt(1.2) = 0.91. The bound
        // of 0.8 allows for that but catches a jump where the formula changes regime.
        EXPECT_THAT(depth, testing::AllOf(testing::Le(previous), testing::Gt(0.8 * previous))) << f;
        previous = depth;
    }
    // The copper in the middle no longer contributes, yet the divisor stays 3. Depths of 0.421 and
    // 0.249 um at the faces combine to 0.311 um.
    EXPECT_THAT(
        with_metal(stack, 1e11).skin_depth(),
        Near(std::cbrt(
                 (cube(classical_skin_depth(nickel, 1e11)) + cube(classical_skin_depth(2.44e-8, 1e11))) / 3),
             1e-12));
}

TEST(Metal, ALayerWithoutResistivityAddsOnlyThickness)
{
    // The resistance is that of 35 um of copper in each case. A first layer of zero resistivity
    // and zero thickness still counts as 17 um, hence 52 um in the first row.
    for (const auto& [layers, thickness] : std::vector<std::pair<std::array<metal_layer, 3>, double>>{
             {{{{0, 0}, {copper, 35e-6}}}, 52e-6},
             {{{{0, 1e-6}, {0, 1e-6}, {copper, 35e-6}}}, 37e-6},
             {{{{copper, 30e-6}, {0, 1e-6}, {copper, 5e-6}}}, 36e-6},
             {{{{copper, 35e-6}, {0, 1e-6}, {0, 1e-6}}}, 37e-6}}) {
        const GCPWSubstrate substrate = with_metal(layers, 0);
        EXPECT_THAT(substrate.surface_resistance(), Near(4.857e-4, 1e-4));
        EXPECT_THAT(substrate.metal_thickness(), Near(thickness, 1e-12));
    }
    // The two thicknesses cancel, and a total of zero gives zero resistance instead of a division
    // by zero.
    EXPECT_EQ(with_metal({{{copper, -1e-6}, {copper, 1e-6}}}, 1e9).surface_resistance(), 0);
}

TEST(Elliptic, TheApproximationsAgreeWithTheIntegrals)
{
    // 0.707 and 0.708 lie on either side of 1 / sqrt(2), where Hilberg's approximation changes
    // formula.
    for (const double k : {0.01, 0.3, 0.707, 0.708, 0.99}) {
        EXPECT_THAT(kk_ratio(k), Near(exact_ratio(k), 3e-6));
        EXPECT_THAT(elliptic_ratio_hilberg(k), Near(exact_ratio(k), 3e-6));
        EXPECT_THAT(complete_elliptic_integral(k), Near(std::comp_ellint_1(k), 2e-8));
    }
    // The exact ratio is 0 at k = 1 and infinite at k = 0, but the approximations stay finite. At
    // k = 1e-9 the exact value would be about 14.1, and the result is already held at 12.36.
    EXPECT_EQ(kk_ratio(1), 0.07951527488430528);
    EXPECT_EQ(kk_ratio(0), 12.360939431396787);
    EXPECT_EQ(elliptic_ratio_hilberg(1e-9), 12.360939431396787);
}

TEST(Elliptic, JacobisFunctionsInvertTheIncompleteIntegral)
{
    for (const double k : {0.0, 0.5, 0.999, 1.0}) {
        for (const double phi : {0.0, 0.4, -1.3}) {
            // For k = 1 the integral has the closed form atanh(sin(phi)). The function under test
            // takes the complement 1 - k * k, not k.
            const double u = k == 1 ? std::atanh(std::sin(phi)) : std::ellint_1(k, phi);
            const auto [sn, cn, dn] = jacobi_sn_cn_dn(u, 1 - k * k);
            EXPECT_NEAR(sn, std::sin(phi), 1e-7);
            EXPECT_NEAR(cn, std::cos(phi), 1e-7);
            EXPECT_NEAR(dn, std::sqrt(1 - square(k * sn)), 1e-7);
        }
    }
    // A complement of -3 means k = 2, outside the usual range. The reciprocal modulus identities
    // sn(u, k) = sn(ku, 1/k) / k and dn(u, k) = cn(ku, 1/k) reduce it to k = 0.5, which gives the
    // expected values.
    const auto [sn, cn, dn] = jacobi_sn_cn_dn(std::ellint_1(0.5, 0.4) / 2, 1 - 4.0);
    EXPECT_NEAR(sn, std::sin(0.4) / 2, 1e-7);
    EXPECT_NEAR(dn, std::cos(0.4), 1e-7);
}

TEST(CoplanarLines, EveryFormulaTendsToWensLineOnAThickSubstrate)
{
    const strip line{20e-6, 10e-6};
    const double eeff = (12.9 + 1) / 2;
    // The strip is 20 um of the 40 um between the grounds, so k = 0.5. Half the field is in air,
    // so eeff = 6.95 and z0 is about 45.7 ohm.
    const double z0 = eta0 / 4 * exact_ratio(0.5) / std::sqrt(eeff);
    std::vector<quasi_static_line> results{gcpw_z0_eeff({line.width, line.gap}, 1e-2, 0.2, 12.9),
                                           gcpw_quasi_static({line.width, line.gap}, 1e-2, 0.4, 0.05, 12.9)};
    for (const bool grounded : {false, true}) {
        const coplanar_medium thick{grounded, 12.9, 1e-2, 0.1};
        const coplanar_piece piece = cpw_quasistatic_line(thick, 40e-6, 0.5);
        results.push_back({piece.eeff(0), std::sqrt(piece.eeff(0)) / (c0 * piece.capacitance(0))});
        // At this argument the permittivity is half way from its static 6.95 to the 12.9 of the
        // substrate.
        EXPECT_THAT(piece.eeff(2e11), Near((12.9 + eeff) / 2, 1e-5));
        for (const double height : {3e-3, 1e-2, 2.0})
            results.push_back(cpw_conformal_line_parameters(thick, line, height, 1e-2));
    }
    for (const quasi_static_line& result : results) {
        EXPECT_THAT(result.eeff, Near(eeff, 1e-4));
        EXPECT_THAT(result.z0, Near(z0, 1e-3));
    }
}

TEST(CoplanarLines, ALowBridgeLoadsTheLineWithAir)
{
    // Without the bridge this geometry has about 45.7 ohm and 6.95. A bridge 3 um above adds about
    // 53 pF/m of field in air alone, which lowers both the impedance and the effective
    // permittivity.
    const quasi_static_line line =
        cpw_conformal_line_parameters({true, 12.9, 200e-6, 0}, {20e-6, 10e-6}, 3e-6, 60e-6);
    EXPECT_NEAR(line.z0, 23.7, 0.05);
    EXPECT_NEAR(line.eeff, 3.05, 0.005);
}

TEST(CoplanarLines, DispersionDrawsTheFieldIntoTheSubstrateAndRadiationGrowsAsTheCube)
{
    const auto at = [](double f, double er = 9.8) {
        return cpw_dispersion({70e-6, 50e-6}, 635e-6, er, f, {5.4, 50});
    };
    EXPECT_THAT(at(0).eeff, Near(5.4, 1e-15));
    EXPECT_EQ(at(0).radiation_attenuation, 0);
    EXPECT_THAT(at(1e16).eeff, Near(9.8, 1e-5));
    // The impedance falls as 1 / sqrt(eeff), so z0 * sqrt(eeff) / c0 stays at its static 388 nH/m.
    EXPECT_THAT(at(1e11).inductance(), Near(at(0).inductance(), 1e-14));
    EXPECT_THAT(at(2e8).radiation_attenuation, Near(8 * at(1e8).radiation_attenuation, 1e-5));
    // With er below the static permittivity the result is held at 1, the value of air.
    EXPECT_EQ(at(1e9, 0.5).eeff, 1);
}

TEST(Stripline, MatchesKnownImpedancesOnEitherSideOfEachBranch)
{
    EXPECT_THAT(stripline_z0(500e-6, 1e-3, 35e-6, 4.4), Near(44.2285, 1e-5));
    // A strip of zero thickness has the exact solution 30 pi K(k') / K(k) with k = tanh(pi w /
    // 2b), here with w = b.
    EXPECT_THAT(stripline_z0(1e-3, 1e-3, 0, 1), Near(30 * pi * exact_ratio(std::tanh(pi / 2)), 1e-5));
    EXPECT_THAT(stripline_z0(5.0001e-3, 1e-3, 0, 1), Near(stripline_z0(5e-3, 1e-3, 0, 1), 1e-4));
    EXPECT_THAT([] { stripline_z0(10e-6, 1e-3, 35e-6, 1); },
                Refuses("STRIPLINE conductor width exceeds model limits"));
}

TEST(LineConstants, FollowFromTheGeometryOfEachMedium)
{
    const auto impedance = [](const line_constants& line) { return std::sqrt(line.L / line.C); };
    stripline_substrate offset({1e-3, 2.2}, {}, medium::offset_stripline);
    // Each call moves the strip of the shared substrate, and the offset stays where the last call
    // left it.
    const auto at_offset = [&](double distance, double width = 0.8e-3) {
        offset.offset = distance;
        return impedance(offset.line_z0_to_lc({width, 2.2, 1e-3, 0, 0}, {}, 0));
    };
    EXPECT_THAT(at_offset(0.5e-3), Near(stripline_z0(0.8e-3, 1e-3, 0, 2.2), 1e-12));
    // Distances of 0.3 and 0.7 mm mirror each other about the middle of the 1 mm spacing. Nearness
    // to one ground adds capacitance, so the impedance drops.
    EXPECT_THAT(at_offset(0.3e-3),
                testing::AllOf(Near(at_offset(0.7e-3), 1e-12), testing::Lt(0.95 * at_offset(0.5e-3))));
    EXPECT_THAT([&] { at_offset(0.2e-3, 30e-3); },
                testing::ThrowsMessage<std::domain_error>(testing::StartsWith("The model limits")));

    const line_constants line = microstrip_substrate().line_z0_to_lc({610e-6, 9.8, 635e-6, 0, 0}, {}, 0.01);
    EXPECT_NEAR(impedance(line), 50, 0.5);
    EXPECT_NEAR(line.G / line.C, 0.0095, 1e-4);  // the air's share has no loss
    EXPECT_THAT(
        [&] {
            offset.line_z0_to_lc({0, 2.2, 1e-3, 0, 0}, {}, 0);
        },
        Refuses("Input data:  W < 0.0, or W = 0.0"));
}

TEST(LineConstants, AndTheAttenuationDescribeTheSameLowLossLine)
{
    microstrip_substrate substrate;
    substrate.set_frequency(1e9);
    element_vector_set line{{6.25, 50}, 0.02};
    for (const double weight : {0.0, 0.4, 1.0}) {
        // A series resistance of 2 ohm/m on 50 ohm attenuates by 2 / (2 * 50) = 0.02, the figure
        // given above. Both descriptions agree, so the weight between them must not change the
        // result.
        line.constants = {2, line.inductance(), 0, line.capacitance(), weight};
        const auto [zc, gamma] = substrate.rlgc_to_zc_gamma(line);
        EXPECT_THAT(zc, Near(50.0, 1e-3));
        EXPECT_THAT(gamma, Near(complex(0.02, two_pi * 1e9 * 2.5 / c0), 1e-6));
    }
}

TEST(LineParameters, AtAReferenceLeaveTheCurrentFrequencyAlone)
{
    GCPWSubstrate substrate({1e-3, 1.0, 0.01}, gold(3e-6));
    line_blocks line;
    substrate.static_line_parameters({1e-3, 0.5e-3}, line);
    substrate.set_frequency(1e9);
    substrate.line_parameters_at_reference(7e9, {1e-3, 0.5e-3}, line);
    EXPECT_EQ(substrate.frequency(), 1e9);
    EXPECT_EQ(line.first.attenuation(), 0);
    EXPECT_GT(line.second.dielectric_attenuation, 0);  // air counts as a permittivity of 1.001
}

TEST(TaperSections, TakeTheirMeanDimensionToTheLineModelOfTheMedium)
{
    const microstrip_substrate substrate;
    for (const auto& [profile, width] :
         {std::pair{taper_profile::linear_width, 3.25e-3}, {taper_profile::exponential_width, 3e-3}}) {
        // Section 2 of 2 takes the mean of its end widths: 2.5 and 4 mm for the linear taper, 2
        // and 4 mm for the exponential one.
        const taper_section section = substrate.taper_section_geometry({{1e-3}, {4e-3}, profile, 2}, 2, 5e9);
        EXPECT_THAT(section.z0, Near(substrate.microstrip_analysis(0, {width, 9.8, 635e-6, 0, 0}).z0, 1e-12));
        EXPECT_THAT(section.beta,
                    Near(substrate.microstrip_analysis(5e9, {width, 9.8, 635e-6, 0, 0}).beta(5e9), 1e-12));
    }
    // Without a line model the impedance is 0 and the wave travels in the bulk dielectric: at f =
    // c0 its phase constant is two_pi * sqrt(4).
    const GCPWSubstrate without_model({1e-3, 4}, {});
    for (const taper_profile profile : {taper_profile::linear_width, taper_profile::exponential_gap})
        EXPECT_THAT(without_model.taper_section_geometry({{1e-3, 1e-3}, {2e-3, 2e-3}, profile, 4}, 1, c0),
                    testing::FieldsAre(0, Near(2 * two_pi, 1e-12)));
}

}  // namespace
}  // namespace pellam
