/*
 * Tests the spectral-domain line solver from its numerical parts up to whole lines: Bessel
 * functions, root searches, coupled strips, the Galerkin system, and layered lines and slots.
 * Results are held against closed formulas, known roots, other solution routes or fixed values.
 * The coupled-strip tests go through solve, which prepares a substrate and returns a pair of
 * blocks. Substrates keep their state, so the frequency set last applies to what follows.
 */
#include "elements/core/spectral/galerkin_system.h"
#include "elements/core/spectral/modal_quantities.h"
#include "elements/core/spectral/sda_lines.h"
#include "elements/core/spectral/sda_solve.h"
#include "support/matchers.h"
#include "support/substrates.h"

namespace pellam {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Optional;
using testing::UnorderedElementsAre;

// The metal's DC data and the frequency are set before the lines, and the blocks start empty, so
// they bring in nothing from an earlier solve. The caller's substrate is changed and stays at
// frequency f.
coupled_blocks solve(Substrate& substrate, const strip_description& lines, double f = 1e9)
{
    substrate.setup_metal_dc();
    substrate.set_frequency(f);
    coupled_blocks blocks;
    sda_setup_lines(substrate, loss_mode::quasi_static, lines, blocks);
    return blocks;
}

// Simple roots at 2, 3 and 3.5, so the sign changes at each; above 3.5 the value is positive, for
// example 2 * 1 * 0.5 = 1 at x = 4.
double cubic(double x)
{
    return (x - 2) * (x - 3) * (x - 3.5);
}

TEST(Bessel, ThePolynomialsHoldOnBothSidesOfThree)
{
    // The arguments 3.0 and 3.001 sit at the change of polynomial, and the result must hold orders
    // 0 to 2.
    for (const double x : {0.0, 0.5, 3.0, 3.001, 7.0, 80.0})
        for (std::size_t order = 0; order < 3; ++order)
            EXPECT_NEAR(bessel_j0_j1(x).at(order), std::cyl_bessel_j(static_cast<double>(order), x), 1e-7)
                << x;
}

TEST(RootSearch, MullerFindsEachRootOnceOrSaysThatItCannot)
{
    const search_tolerances tolerances{80, 1e-10, 0.01};
    // Three equal guesses must still yield three different roots, so a root once found must not be
    // returned again. The order is left open.
    EXPECT_THAT(
        sda_find_root(cubic, {3.3, 3.3, 3.3}, {1, 4}, tolerances),
        Optional(UnorderedElementsAre(DoubleNear(2, 1e-9), DoubleNear(3, 1e-9), DoubleNear(3.5, 1e-9))));
    const auto parabola = [](double x) { return (x - 3) * (x - 3) - 0.3; };
    // This root then serves as the second guess of the next search, which must still return both
    // roots, the larger first: about 3.548 and 2.452.
    const double known = sda_find_root(parabola, {3.3}, {1, 4}, tolerances).value().front();
    EXPECT_THAT(
        sda_find_root(parabola, {3.3, known}, {1, 4}, tolerances),
        Optional(ElementsAre(DoubleNear(3 + std::sqrt(0.3), 1e-9), DoubleNear(3 - std::sqrt(0.3), 1e-9))));
    // The root at 9 lies outside 1 to 4, and the constant has no root; both give an empty result.
    EXPECT_FALSE(sda_find_root([](double x) { return x - 9; }, {2}, {1, 4}, tolerances));
    EXPECT_FALSE(sda_find_root([](double) { return 1.0; }, {2}, {1, 4}, tolerances));
}

TEST(RootSearch, TheScanBracketsFromAboveAndGuessesTheRest)
{
    EXPECT_THAT(sda_bracket_root(cubic, 3, {1, 4}, formulation_kind::impedance),
                ElementsAre(DoubleNear(3.5, 2e-3), DoubleNear(3, 2e-3), DoubleNear(2, 2e-3)));
    EXPECT_THAT(sda_bracket_root(cubic, 1, {1, 4}, formulation_kind::admittance),
                ElementsAre(DoubleNear(3.5, 0.02)));
    // Only 3.5 lies in this range, so the second value, near 3.55, is a guess and no root of the
    // cubic.
    EXPECT_THAT(sda_bracket_root(cubic, 2, {3.2, 4}, formulation_kind::impedance),
                ElementsAre(DoubleNear(3.5, 0.02), DoubleNear(3.55, 0.02)));
    // The cubic has no root from 4 to 5, yet one value comes back, and outside the range: a
    // returned value does not prove that a root was bracketed.
    EXPECT_THAT(sda_bracket_root(cubic, 1, {4, 5}, formulation_kind::impedance), ElementsAre(9));

    // Where the function is exactly zero the scan has its roots, and refines them no further. Down from 4
    // it strides one, two, four and then eight subdivisions at a time, of 3/100 for one root and 3/400
    // for two.
    const auto terraced = [](double x) { return x > 3 ? 1.0 : x > 2.5 ? 0.0 : -1.0; };
    // The subdivision is 0.03, so the scan visits 3.97, 3.91, 3.79 and 3.55, then goes down by
    // 0.24 to 3.31, 3.07 and 2.83, the first point on the zero terrace.
    EXPECT_THAT(sda_bracket_root(terraced, 1, {1, 4}, formulation_kind::impedance),
                ElementsAre(DoubleNear(2.83, 1e-12)));
    // The subdivision is 0.0075: the first four strides reach 3.8875, and fifteen more of 0.06
    // reach 2.9875. One further stride gives the second root, 2.9275.
    EXPECT_THAT(sda_bracket_root(terraced, 2, {1, 4}, formulation_kind::impedance),
                ElementsAre(DoubleNear(2.9875, 1e-12), DoubleNear(2.9275, 1e-12)));
}

TEST(RootSearch, CountingSeparatesRootsHoweverClose)
{
    // The count grows by one as x falls past each root, from 7 at the top of the range, so only
    // differences of the count can number the roots. The roots are 1e-14 apart, some twenty steps
    // of a double near 2.
    const auto above = [](double x) { return 7 + (x <= 2 ? 1 : 0) + (x <= 2 + 1e-14 ? 1 : 0); };
    EXPECT_THAT(bisect_on_count(above, 2, {1, 4}), Optional(ElementsAre(2 + 1e-14, 2)));
    EXPECT_FALSE(bisect_on_count(above, 3, {1, 4}));
}

TEST(CoupledStrips, HaveTheModesOfAnIndependentImplementation)
{
    GCPWSubstrate substrate({1e-3, 4.5}, {});
    const strip_description fingers{.widths = std::vector(4, 0.75e-3),
                                    .gaps = std::vector(3, 0.5e-3),
                                    .walls = {1e-3, 1e-3},
                                    .reference_frequency = 1.5e9};
    std::vector<double> eeff;
    for (const line_mode& mode : solve(substrate, fingers).first.modes)
        eeff.push_back(mode.eeff);
    // Four strips carry four modes; their order is not part of what is promised.
    EXPECT_THAT(eeff, UnorderedElementsAre(Near(3.3476849, 2e-7), Near(2.9519537, 2e-7),
                                           Near(2.8145264, 2e-7), Near(2.7702366, 2e-7)));
}

TEST(CoupledStrips, InStriplineHaveCohnsImpedancesAndTheLossOfTheirDielectric)
{
    // Cohn's formula for b = 1 mm: 0.5 is w / b and 0.7 is (w + s) / b. A sign of +1 gives the
    // even mode and -1 the odd one. The elliptic integral takes the modulus k, not its square.
    const auto cohn = [](double sign) {
        const double k = std::tanh(pi / 2 * 0.5) * std::pow(std::tanh(pi / 2 * 0.7), sign);
        return 30 * pi / std::sqrt(2.2 * 1.01) * std::comp_ellint_1(std::sqrt(1 - k * k)) /
               std::comp_ellint_1(k);
    };
    stripline_substrate substrate({1e-3, 2.2, 1e-3});
    const coupled_lines lines =
        solve(substrate, {.widths = {0.5e-3}, .gaps = {}, .walls = {2e-3, 2e-3}, .nsum = 2500}, 1e8).first;
    EXPECT_THAT(lines.impedance(0, 0), Near(stripline_z0(0.5e-3, 1e-3, 0, 2.2 * 1.01), 5e-3));
    // The loss of a wave wholly in the dielectric, pi f sqrt(er) / c0 times the loss tangent of
    // 1e-3, is about 1.56e-3 Np/m here.
    EXPECT_THAT(lines.modes[0].dielectric_attenuation,
                Near(pi * 1e8 * std::sqrt(2.2 * 1.01) / c0 * 1e-3, 5e-3));

    const coupled_lines pair =
        solve(substrate, {.widths = {0.5e-3, 0.5e-3}, .gaps = {0.2e-3}, .walls = {2e-3, 2e-3}}, 1e8).first;
    for (std::size_t mode = 0; mode < 2; ++mode) {
        EXPECT_NEAR(std::abs(pair.current(1, mode)), 1, 1e-4);
        // The current of the second strip is close to +1 or -1, and so picks the even or the odd
        // formula, whichever order the modes come in.
        EXPECT_THAT(pair.impedance(0, mode), Near(cohn(pair.current(1, mode)), 0.01));
    }
    // Without this, the loop would also pass if the same mode came back twice.
    EXPECT_LT(pair.current(1, 0) * pair.current(1, 1), 0);
}

TEST(CoupledStrips, AreWidenedForTheirThicknessWhereTheMediumKnowsHow)
{
    const strip_description pair{.widths = {0.3e-3, 0.3e-3}, .gaps = {0.3e-3}};
    const auto z0 = [&](auto substrate) { return solve(substrate, pair).first.impedance(0, 0); };
    EXPECT_LT(z0(microstrip_substrate({635e-6, 9.8}, gold(30e-6))), 0.99 * z0(microstrip_substrate()));
    EXPECT_LT(z0(stripline_substrate({1e-3, 2.2}, gold(30e-6))), 0.99 * z0(stripline_substrate()));
    // Here the thick gold leaves the impedance at that of the default microstrip, so this medium
    // does no widening.
    EXPECT_THAT(z0(GCPWSubstrate({635e-6, 9.8}, gold(30e-6))), Near(z0(microstrip_substrate()), 1e-6));
}

TEST(CoupledStrips, AreSolvedOnceAndTheirLossesScaledOrElseSolvedAtEachFrequency)
{
    microstrip_substrate substrate({635e-6, 9.8, 1e-3}, gold(30e-6));
    strip_description lines{
        .widths = std::vector(4, 0.3e-3), .gaps = std::vector(3, 0.3e-3), .reference_frequency = 5e7};
    const auto [at_100_mhz, at_400_mhz] = solve(substrate, lines, 4e8);
    // Conductor loss grows with the root of the frequency and dielectric loss with the frequency
    // itself: from 100 to 400 MHz the factors are 2 and 4. The permittivity is carried over
    // unchanged.
    EXPECT_THAT(at_400_mhz.modes[0],
                testing::FieldsAre(at_100_mhz.modes[0].eeff,
                                   Near(2 * at_100_mhz.modes[0].conductor_attenuation, 1e-12),
                                   Near(4 * at_100_mhz.modes[0].dielectric_attenuation, 1e-12)));

    // A negative reference asks for a solution at the frequency that is set, here 400 MHz, which
    // must agree with the scaled losses to about one percent.
    lines.reference_frequency = -1;
    coupled_blocks blocks = solve(substrate, lines, 4e8);
    // Picking the mode by its highest effective permittivity compares like with like, whatever
    // order each solution lists its modes in.
    const auto slowest = [](const coupled_lines& solved) {
        return std::ranges::max(solved.modes, {}, &line_mode::eeff);
    };
    EXPECT_THAT(slowest(blocks.first).attenuation(), Near(slowest(at_400_mhz).attenuation(), 0.01));
    substrate.set_frequency(2e9);
    sda_setup_lines(substrate, loss_mode::at_frequency, lines, blocks);
    EXPECT_GT(slowest(blocks.second).eeff, 1.005 * slowest(blocks.first).eeff);
}

TEST(CoupledStrips, RefuseWhatIsOutOfRange)
{
    microstrip_substrate substrate;
    // The first case has both a zero gap and nbasis = 0 but expects the message about the gap,
    // which fixes the order of those two checks.
    for (const auto& [lines, text] : std::vector<std::pair<strip_description, std::string>>{
             {{.widths = {1e-3, 1e-3}, .gaps = {0}, .nbasis = 0},
              "Encountered an extraneous or zero gap between two given lines"},
             {{.widths = {1e-3}, .gaps = {}, .nbasis = 0}, "Encountered nbasiss out of range [1,5]"},
             {{.widths = {1e-3}, .gaps = {}, .relerror = 1e-15},
              "Encountered relerror out of range [1.0e-14,1.0e-4]"},
             {{.widths = {1e-3}, .gaps = {}, .step = 0.6}, "Encountered step out of range [0.0001,0.5]"},
             {{.widths = {1e-3}, .gaps = {}, .nsum = 50}, "Encountered nsum out of range [100,2000]"},
             {{.widths = {}, .gaps = {}}, "Encountered number of lines out of range [1,20]"}}) {
        // A plain reference for the lambda to capture, since not every compiler accepts the
        // capture of a structured binding.
        const strip_description& description = lines;
        EXPECT_THAT([&] { solve(substrate, description); }, Refuses(text));
    }
    plain_substrate offset(medium::offset_stripline, {1e-3, 2.2});
    EXPECT_THAT([&] { solve(offset, {.widths = {1e-3}, .gaps = {}}); }, Refuses("Substrate not supported"));
}

TEST(GalerkinSystem, HasNoModesToOfferInOneDielectricOrForOneRootTakenTwice)
{
    shielded_strips box{.strips = {{4e-3, 1e-3}, {5.5e-3, 1e-3}},
                        .box_width = 10e-3,
                        .layers = {{{}, {1e-3, 4.5}, {5e-3}, {}}},
                        .nbasis = 3,
                        .nsum = 200};
    const double root = sda_solve({box, medium::microstrip, {80, 1e-10, 0.01}, 0}, 1e9).modes[0].eeff;
    // Two strips need two independent modes. Roots that differ by one part in 1e13 give
    // practically the same mode twice, so the result must be empty.
    EXPECT_FALSE(sda_line_matrices(galerkin_system(box, 1e9), std::array{root, root * (1 + 1e-13)}, 0));

    // With air in every layer all modes travel at the same speed, so there are no separate roots
    // to find and the determinant at 1 is exactly zero.
    box.layers[1].eps = 1;
    EXPECT_EQ(galerkin_system(box, 1e9).sda_determinant(1), 0);
    EXPECT_THAT(
        [&] {
            sda_solve({box, medium::microstrip, {80, 1e-10, 0.01}, 0}, 1e9);
        },
        Refuses(root_not_found));
}

TEST(LayeredLine, WithoutALowerLayerIsAMicrostripAndWithOneIsFaster)
{
    const dielectric alumina{635e-6, 9.8, 1e-3};
    microstrip_substrate textbook(alumina, gold(0));
    plain_substrate layered(medium::layered, alumina, gold(0));
    for (const double width : {0.2e-3, 0.6e-3, 2e-3}) {
        const element_vector_set expected = line_on(textbook, {width}, 1e9);
        const element_vector_set line = line_on(layered, {width}, 1e9);
        EXPECT_THAT(line.eeff, Near(expected.eeff, 0.03));
        EXPECT_THAT(line.z0, Near(expected.z0, 0.03));
        EXPECT_THAT(line.dielectric_attenuation, Near(expected.dielectric_attenuation, 0.03));
    }

    // The dielectric loss follows from how the effective permittivity moves with the substrate's.
    layered.air_below = 0.5e-3;
    // The permittivity is raised by 0.1 %, which matches the loss tangent of 1e-3. To first order
    // the rise in beta is therefore the dielectric attenuation itself, with no further factor.
    plain_substrate denser(medium::layered, {635e-6, 9.8 * 1.001});
    denser.air_below = 0.5e-3;
    const element_vector_set suspended = line_on(layered, {1e-3}, 5e9);
    EXPECT_LT(suspended.eeff, 4);
    EXPECT_THAT(suspended.dielectric_attenuation,
                Near(line_on(denser, {1e-3}, 5e9).beta(5e9) - suspended.beta(5e9), 0.01));

    const auto static_z0 = [&] { return blocks_on(layered, {1e-3}, 30e9).first.z0; };
    const double before = static_z0();
    EXPECT_EQ(static_z0(), before) << "the frequency that was left behind has no part in it";

    plain_substrate thick(medium::layered, alumina, gold(0.6 * alumina.h));
    EXPECT_THAT([&] { line_on(thick, {5e-3}, 1e9); }, Refuses(conductor_too_thick));
}

TEST(LayeredSlot, IsCutOffAtFirstAndThenGuidesAWave)
{
    // The dimensions make a slot centred in its guide: 1.528 + 0.5 + 1.528 mm is 3.556 mm across,
    // and 0.254 mm of substrate with 3.302 mm of air is again 3.556 mm.
    plain_substrate finline(medium::layered_slot, {0.254e-3, 2.22, 1e-3, 3.556e-3}, gold(0));
    finline.air_below = 3.302e-3;
    finline.setup_metal_dc();
    const auto slot_at = [&](double f) {
        finline.set_frequency(f);
        line_blocks blocks;
        sda_single_line(finline, loss_mode::at_frequency, 0.5e-3, {0, 1.528e-3}, blocks);
        return blocks.second;
    };
    EXPECT_EQ(slot_at(1e6).z0, 1e6);
    // Below cut-off the permittivity is the mean of substrate and air, (2.22 + 1) / 2 = 1.61.
    EXPECT_THAT(slot_at(1e6).eeff, Near(1.61, 1e-12));

    // A unilateral finline in Ka-band waveguide.
    const element_vector_set line = slot_at(35e9);
    EXPECT_THAT(line.eeff, DoubleNear(1.1, 0.1));
    EXPECT_THAT(line.z0, DoubleNear(200, 40));
    EXPECT_THAT(line.attenuation(), DoubleNear(0.6, 0.5));
    EXPECT_GT(slot_at(40e9).eeff, line.eeff);

    // The same slot described as a set of coupled lines with one member, which must agree with the
    // single-line route.
    const strip_description same{.widths = {0.5e-3},
                                 .gaps = {},
                                 .walls = {1.528e-3, 1.528e-3},
                                 .nbasis = 3,
                                 .nsum = 300,
                                 .reference_frequency = 35e9};
    coupled_blocks blocks;
    finline.static_line_parameters(same, blocks);
    finline.line_parameters_at(35e9, same, blocks);
    EXPECT_THAT(blocks.second.modes.at(0).eeff, Near(line.eeff, 1e-6));
    EXPECT_THAT(blocks.second.impedance(0, 0), Near(line.z0, 1e-6));
}

TEST(LayeredSlot, ASlotThatCarriesNothingInOneModeIsNoReasonToRefuse)
{
    plain_substrate slots(medium::layered_slot, {790e-6, 4.33});
    slots.air_below = 1.08e-3;
    // The widths differ by at most about one part in 1e8, so the slots are physically the same and
    // only the rounding changes. The two gaps are equal, so by symmetry the middle slot carries
    // nothing in one mode.
    for (int k = 0; k < 12; ++k) {
        const strip_description three{
            .widths = std::vector(3, 615e-6 * (1 + k * 1e-9)), .gaps = {298e-6, 298e-6}, .nbasis = 4};
        EXPECT_EQ(solve(slots, three, 15.5e9).first.modes.size(), 3);
    }
}

}  // namespace
}  // namespace pellam
