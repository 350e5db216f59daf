/*
 * Checks crosses, tees, steps and bends against reference figures, against physical laws such as
 * reciprocity and conservation of power, and against the texts of their refusals. Most tests build
 * an element on a substrate and compare its admittance or scattering matrix at one frequency,
 * while the bend helpers and the mode matching tests call the underlying solvers directly. The
 * PlanarMedia fixture lets one check run over several media without radiation, so that a loss of
 * power there points to the solution itself.
 */
#include "elements/core/network_conversions.h"
#include "elements/junctions/bend.h"
#include "elements/junctions/cross.h"
#include "elements/junctions/planar/planar_step.h"
#include "elements/junctions/step.h"
#include "elements/junctions/tee.h"
#include "support/matchers.h"
#include "support/substrates.h"

namespace pellam {
namespace {

using testing::AllOf;

constexpr double millisiemens = 1e-3;

/// One of each medium, none of which radiates.
class PlanarMedia : public testing::Test {
protected:
    // The air gap under the dielectric makes this a suspended line, whose impedance varies with
    // frequency. The last part of JunctionsRefuseWhatTheyCannotModel depends on that.
    PlanarMedia() { layered.air_below = 0.1e-3; }

    microstrip_substrate covered{{635e-6, 9.8, 0, 10e-3}};
    stripline_substrate stripline;
    plain_substrate layered{medium::layered, {635e-6, 9.8}};
    // The pointers refer to members of this same fixture. GoogleTest builds a new fixture for each
    // test, so a change to a substrate does not reach the next one.
    const std::array<Substrate*, 3> media{&covered, &stripline, &layered};
};

// Goes through the bend element, which takes two widths and a number of modes, unlike the
// one-strip helpers below.
complex_matrix bend_of(Substrate& substrate, bend_option option, const parameter_list& geometry, double f)
{
    return scattering_of(unmitered_bend(geometry, substrate, option), f);
}

/// The segmented and the radial bend have one strip, and their other two dimensions are no widths.
complex_matrix one_strip_bend(Substrate& substrate, bend_option option, const bend_geometry& geometry,
                              double f)
{
    // Only the first entry is a width, and the same line serves both ports.
    const line_blocks line = blocks_on(substrate, {geometry[0]}, f);
    return bend_network(substrate, option, geometry, line, line, f);
}

// Takes the angle in degrees, while the geometry holds radians, and refers the result to 50 ohm.
complex_matrix contour_bend(Substrate& substrate, double width, double angle, double mitre, double f)
{
    return y_to_s(
        one_strip_bend(substrate, bend_option::segmented, {width, angle * radians_per_degree, mitre}, f), 50);
}

TEST(PlanarJunctions, MatchAnIndependentImplementation)
{
    tabulated_microstrip alumina;
    const auto near_ms = [](complex expected) { return Near(expected * millisiemens, 3e-6, 1e-7); };

    // Three modes and four different widths, so that no symmetry can hide arms that were mixed up.
    // Only the row of port 0 is compared.
    const complex_matrix crossing = network_of(cross({0.3e-3, 0.6e-3, 1.5e-3, 1.0e-3, 3}, alumina), 10e9);
    EXPECT_THAT(
        crossing.select({0}, {0, 1, 2, 3}).entries(),
        testing::ElementsAre(near_ms(445.116i), near_ms(-582.437i), near_ms(688.104i), near_ms(-556.650i)));

    const complex_matrix corner =
        one_strip_bend(alumina, bend_option::segmented, {0.6e-3, pi / 4, 0.5}, 10e9);
    EXPECT_THAT(corner(0, 0), near_ms(-2.38155i));
    EXPECT_THAT(corner(0, 1), near_ms(16.0995i));

    const complex_matrix y = network_of(step({1.5e-3, 0.6e-3, 0.2e-3}, alumina), 10e9);
    EXPECT_THAT(y.entries(), testing::ElementsAre(near_ms(0.00670 - 219.862i), near_ms(221.450i),
                                                  near_ms(221.450i), near_ms(0.00670 - 220.424i)));
    // The conductance is 0.0067 beside a susceptance of 220, too small for a tolerance on the
    // whole complex number to test it, so it gets its own.
    EXPECT_NEAR(y(0, 0).real() / millisiemens, 0.00670, 5e-6);
}

TEST_F(PlanarMedia, CrossesAndTeesConservePowerAndConvergeWithMoreModes)
{
    for (Substrate* substrate : media) {
        SCOPED_TRACE(static_cast<int>(substrate->medium()));
        const auto expect_physical = [&](auto element, double tolerance) {
            EXPECT_THAT(scattering_of(element, 8e9), AllOf(IsReciprocal(tolerance), IsLossless(tolerance)));
        };
        // Where opposite arms are equally wide, the balance holds almost to rounding even with few
        // modes.
        expect_physical(cross({0.6e-3, 1e-3, 0.6e-3, 1e-3, 4}, *substrate), 1e-10);
        expect_physical(TEEC({0.6e-3, 0.6e-3, 1e-3, 4}, *substrate), 1e-10);
        // Unequal opposite arms leave an error from cutting off the mode series. It has to fit
        // within 1e-2 with two modes and 1e-3 with nine.
        for (const auto& [modes, tolerance] : {std::pair{2.0, 1e-2}, {9.0, 1e-3}}) {
            expect_physical(cross({0.5e-3, 0.6e-3, 0.8e-3, 1e-3, modes}, *substrate), tolerance);
            expect_physical(TEEC({0.5e-3, 0.8e-3, 1e-3, modes}, *substrate), tolerance);
        }
    }
}

TEST_F(PlanarMedia, ExchangingWidthsExchangesPorts)
{
    for (Substrate* substrate : media) {
        const auto s = [](auto element) { return scattering_of(element, 8e9); };
        const complex_matrix crossing = s(cross({0.3e-3, 0.6e-3, 1.5e-3, 1e-3, 3}, *substrate));
        // Exchanging the second and fourth widths must do no more than exchange ports 1 and 3. The
        // next check does the same for ports 0 and 2.
        EXPECT_THAT(s(cross({0.3e-3, 1e-3, 1.5e-3, 0.6e-3, 3}, *substrate)),
                    NetworkNear(crossing.reordered({0, 3, 2, 1}), 1e-12));
        EXPECT_THAT(s(cross({1.5e-3, 0.6e-3, 0.3e-3, 1e-3, 3}, *substrate)),
                    NetworkNear(crossing.reordered({2, 1, 0, 3}), 1e-12));
        EXPECT_THAT(s(TEEC({0.3e-3, 1e-3, 0.6e-3, 3}, *substrate)),
                    NetworkNear(s(TEEC({1e-3, 0.3e-3, 0.6e-3, 3}, *substrate)).reordered({1, 0, 2}), 1e-12));
        // Centring the step keeps its geometry the same whichever side is the wide one, so only
        // the port order differs.
        const complex_matrix down = s(step({1e-3, 0.3e-3, centred_step}, *substrate));
        EXPECT_THAT(s(step({0.3e-3, 1e-3, centred_step}, *substrate)),
                    NetworkNear(down.reordered({1, 0}), 1e-12));
        EXPECT_THAT(down, IsLossless(1e-12));
    }
}

TEST_F(PlanarMedia, JunctionsAndBendsAreIdealAtLowFrequency)
{
    for (Substrate* substrate : media) {
        SCOPED_TRACE(static_cast<int>(substrate->medium()));
        // At 100 kHz a junction is tiny beside the wavelength and its arms meet in one node.
        // Between equal terminations four arms then reflect 2/4 - 1 = -0.5 and pass 0.5, and three
        // reflect -1/3 and pass 2/3.
        EXPECT_THAT(scattering_of(cross({0.3e-3, 0.6e-3, 1.5e-3, 1e-3, 3}, *substrate), 1e5),
                    NetworkNear(ideal_star(4), 2e-5));
        EXPECT_THAT(scattering_of(TEEC({0.3e-3, 1e-3, 0.6e-3, 0}, *substrate), 1e5),
                    NetworkNear(ideal_star(3), 2e-5));
        // Two equal widths at zero offset form no step at all, and f = 0 must still give a finite
        // through connection.
        EXPECT_THAT(scattering_of(step({0.6e-3, 0.6e-3, 0}, *substrate), 0),
                    NetworkNear(ideal_star(2), 1e-5));
        EXPECT_THAT(scattering_of(mitered_bend({0.6e-3, 0.4e-3, 2}, *substrate), 0),
                    NetworkNear(ideal_star(2), 1e-5));
        EXPECT_THAT(bend_of(*substrate, bend_option::corner_modes, {0.6e-3, 0.4e-3, 20}, 0),
                    NetworkNear(ideal_star(2), 1e-5));
        EXPECT_THAT(y_to_s(one_strip_bend(*substrate, bend_option::radial, {0.6e-3, 1e-3, pi / 2}, 0), 50),
                    NetworkNear(ideal_star(2), 1e-5));
    }
    // The segmented bend exists for microstrip only, so it is tried on the covered one alone.
    for (const double f : {0.0, 1e5})
        EXPECT_THAT(contour_bend(covered, 0.6e-3, 90, 0, f), NetworkNear(ideal_star(2), 1e-4));
}

TEST_F(PlanarMedia, ModeMatchedBendsAreLosslessTwoPorts)
{
    microstrip_substrate air({635e-6, 1});
    // The cast gives the list a single element type, without which it could not be deduced. The
    // added substrate has er = 1, so its dielectric and the air do not differ.
    for (Substrate* substrate : {media[0], media[1], media[2], static_cast<Substrate*>(&air)})
        for (const bend_option option : {bend_option::mirrored_modes, bend_option::corner_modes})
            EXPECT_THAT(bend_of(*substrate, option, {0.6e-3, 0.6e-3, 3}, 8e9),
                        AllOf(IsLossless(1e-9), IsReciprocal(1e-9)));
}

TEST_F(PlanarMedia, TheClosedFormBendsAreLengthsOfTheirOwnLine)
{
    // A line has Y11 = -i cot(theta) / z0 and Y12 = i / (z0 sin(theta)), so -Y11 / Y12 =
    // cos(theta) and the impedance drops out. The arc cosine gives the length only while theta
    // stays below pi, which these short bends at 1 GHz do.
    const auto length_of = [](Substrate& substrate, bend_option option, bend_geometry geometry) {
        const complex_matrix y = one_strip_bend(substrate, option, geometry, 1e9);
        return std::acos((-y(0, 0) / y(0, 1)).real()) / line_on(substrate, {geometry[0]}, 1e9).beta(1e9);
    };
    // The second entry is the inner radius, so the centre line runs at 2 + 0.3 = 2.3 mm and a
    // quarter turn is 3.61 mm long.
    EXPECT_THAT(length_of(covered, bend_option::radial, {0.6e-3, 2e-3, pi / 2}), Near(2.3e-3 * pi / 2, 1e-9));
    EXPECT_THAT(length_of(covered, bend_option::right_angle, {635e-6}), testing::DoubleNear(635e-6, 100e-6));
    for (const double seam : {0.2e-3, 1.6e-3, 3e-3, 14.25e-3})  // the stripline fits join up
        EXPECT_THAT(length_of(stripline, bend_option::right_angle, {seam * 1.0001}),
                    Near(length_of(stripline, bend_option::right_angle, {seam * 0.9999}), 1e-3));
    // This option gives a plain line as long as the strip is wide, whatever the second entry.
    EXPECT_THAT(length_of(covered, bend_option{14}, {0.6e-3, 1}), Near(0.6e-3, 1e-9));
}

TEST_F(PlanarMedia, ATeeMeasuredAtItsCentreLacksHalfTheSideArmsWidthOfLine)
{
    const quasi_static_line line = line_on(covered, {0.6e-3}, 8e9);
    const auto s = [&](tee_planes planes) {
        // The reference is the impedance of the through arms, because only on a matched reference
        // does moving a plane change nothing but the phase.
        return y_to_s(network_of(TEEC({0.6e-3, 0.6e-3, 1e-3, 3}, covered, planes), 8e9), line.z0);
    };
    // Each through port moves in by half the 1 mm side arm, and the side port stays put.
    // Multiplying from both sides gives a reflection at a through port the phase twice and a
    // transmission to the side arm once.
    const complex advance = std::exp(1i * line.beta(8e9) * 0.5e-3);
    const complex_matrix shift{{advance, 0, 0}, {0, advance, 0}, {0, 0, 1}};
    EXPECT_THAT(s(tee_planes::at_centre), NetworkNear(shift * s(tee_planes::at_edges) * shift, 1e-10));
}

TEST(PlanarTee, WithAVeryNarrowArmStaysFinite)
{
    stripline_substrate stripline({0.5e-3, 2.2});
    // The through arms are 80 times as wide as the side arm. Nine modes at such a ratio must still
    // balance the power to 1e-4.
    EXPECT_THAT(scattering_of(TEEC({8e-3, 8e-3, 0.1e-3, 9}, stripline), 5e9), IsLossless(1e-4));
}

TEST(PlanarTee, OnOpenMicrostripRadiatesFromItsSideArmAndItsWiderThroughArm)
{
    microstrip_substrate open;
    microstrip_substrate covered({635e-6, 9.8, 0, 10e-3});
    const auto radiation = [&](double w2, double f) {
        const parameter_list tee{0.6e-3, w2, 0.6e-3, 2};
        // Both substrates differ only in the cover, which suppresses radiation, so the real part
        // of the difference is the radiation conductance at each port.
        const complex_matrix extra = network_of(TEEC(tee, open), f) - network_of(TEEC(tee, covered), f);
        return std::array{extra(0, 0).real(), extra(1, 1).real(), extra(2, 2).real()};
    };
    const auto some = AllOf(testing::Gt(0), testing::Lt(1 / 45.0));
    // At 1 GHz the model adds no radiation at all, so the expected value is exactly zero.
    EXPECT_THAT(radiation(0.6e-3, 1e9), testing::Each(0));
    for (const double f : {2e9, 35e9, 50e9}) {
        EXPECT_THAT(radiation(0.6e-3, f), testing::ElementsAre(0, 0, some));
        // With the second arm narrowed to 0.3 mm the first is the wider through arm, and port 0
        // radiates as well.
        EXPECT_THAT(radiation(0.3e-3, f), testing::ElementsAre(some, 0, some));
    }
    // The conductance grows roughly as the square of the frequency, so doubling it gives about
    // four times as much.
    EXPECT_THAT(radiation(0.6e-3, 4e9)[2] / radiation(0.6e-3, 2e9)[2], testing::DoubleNear(4, 0.5));
}

TEST(PlanarStep, AnOffsetCountsFromTheNearerEdge)
{
    microstrip_substrate alumina;
    const auto s = [&](double offset) {
        return scattering_of(step({1.2e-3, 0.5e-3, offset}, alumina), 10e9);
    };
    // The widths differ by 0.7 mm, so an offset of 0.7 mm lines up the other pair of edges and
    // mirrors an offset of 0. In the same way 0.5 mm mirrors 0.7 - 0.5 = 0.2 mm.
    EXPECT_THAT(s(0.7e-3), NetworkNear(s(0), 1e-12));
    // Half a nanometre beyond the limit is taken as the limit itself, which leaves room for
    // rounding in the caller's subtraction.
    EXPECT_THAT(s(0.7e-3 + 0.5e-9), NetworkNear(s(0), 1e-12));
    EXPECT_THAT(s(0.5e-3), NetworkNear(s(0.2e-3), 1e-12));
    // Centred means half the difference, 0.35 mm. The substrate is open here, so the step
    // radiates: it stays passive but is not lossless.
    EXPECT_THAT(s(centred_step),
                AllOf(NetworkNear(s(0.35e-3), 1e-12), IsPassive(0), testing::Not(IsLossless(1e-5))));

    step wide({10e-3, 0.5e-3, 0}, alumina);
    wide.sweep(std::array{1e9});
    EXPECT_FALSE(wide.wavelength_exceeded());
    // On microstrip a strip wider than the wavelength raises a flag and still gets a result. At 20
    // GHz the wavelength in alumina is about 5 mm, against a strip of 10 mm.
    wide.compute_at_frequency(20e9);
    EXPECT_TRUE(wide.wavelength_exceeded());
}

TEST(ContourBend, IsPassiveAndNearlyReciprocalInEveryShape)
{
    microstrip_substrate alumina;
    // The sign of the angle is only the direction of the turn, so -120 degrees is within the range
    // that 10 and 170 bound.
    for (const double angle : {10, 45, 90, -120, 170})
        for (const double mitre : {0.0, 0.3, 0.9})
            EXPECT_THAT(contour_bend(alumina, 0.6e-3, angle, mitre, 5e9),
                        AllOf(IsLossless(1e-2), IsReciprocal(1e-2)))
                << angle << ' ' << mitre;
    // Cutting the corner removes its excess capacitance, which must at least halve the reflection
    // of a right angle.
    EXPECT_LT(std::abs(contour_bend(alumina, 0.6e-3, 90, 0.7, 10e9)(0, 0)),
              0.5 * std::abs(contour_bend(alumina, 0.6e-3, 90, 0, 10e9)(0, 0)));
    // Here the fit asks for a negative depth.
    EXPECT_THAT(contour_bend(alumina, 3e-3, 45, 0.999, 5e9),
                NetworkNear(contour_bend(alumina, 3e-3, 45, 0, 5e9), 1e-12));
}

TEST(CoplanarJunctions, WithoutAGroundPlaneAreThoseWithADistantOne)
{
    // The ground lies 10 mm down, over 160 times the largest dimension used below, so hardly any
    // field reaches it and both media must agree.
    cpw_substrate ungrounded({10e-3, 12.9});
    GCPWSubstrate grounded({10e-3, 12.9}, {});
    const auto expect_alike = [&](auto make) {
        EXPECT_THAT(scattering_of(make(ungrounded), 40e9),
                    NetworkNear(scattering_of(make(grounded), 40e9), 1e-4));
    };
    expect_alike([](Substrate& s) { return cross({20e-6, 15e-6, 60e-6}, s); });
    expect_alike([](Substrate& s) { return TEEC({20e-6, 25e-6, 15e-6, 60e-6}, s); });
    expect_alike([](Substrate& s) { return step({20e-6, 15e-6, 20.01e-6, 25e-6}, s); });
    expect_alike([](Substrate& s) { return mitered_bend({20e-6, 15e-6, 2}, s); });
}

TEST(ModeMatching, ThrowsWhereItHasNoResult)
{
    const std::array z{50.0, 50.0};
    // With S = -I the sum I + S is zero, so no admittance exists. A normalised admittance of -I
    // makes I + Y zero in the same way, and both conversions must throw.
    const complex_matrix shorts = complex(-1) * complex_matrix::identity(2);
    EXPECT_THAT([&] { s_to_y_least_squares(shorts, z); }, Refuses(junction_unsolvable));
    EXPECT_THAT([&] { junction_normalised_y_to_s(shorts, z); }, Refuses(junction_unsolvable));

    const junction_arm arm{{1e-3}, {{{4, 50}}, {{4, 50}}}};
    planar_junction junction{{medium::layered_slot, 4, 1e-3, 1e-2}, arrangement::two_arms, {arm, arm}, 2};
    // The same junction is refused or solved depending on this option alone: without it, the next
    // check gets a lossless result.
    EXPECT_THAT([&] { bend_cross_tee(junction, 1e9, {.refuse_unknown_medium = true}); },
                Refuses("ERROR: value of medium in bend_cross_tee is invalid."));
    EXPECT_THAT(y_to_s(bend_cross_tee(junction, 1e9, {}), 50), IsLossless(1e-9));
    // The junction is altered in place, so this case has to come last. With every permittivity
    // zero there is no propagation to match.
    junction.planar.er = 0;
    junction.arms = {{{1e-3}, {{{0, 50}}, {{0, 50}}}}, {{1e-3}, {{{0, 50}}, {{0, 50}}}}};
    EXPECT_THAT([&] { bend_cross_tee(junction, 1e9, {}); }, Refuses(junction_unsolvable));
}

TEST(ModeMatching, GuidesArmsOfEqualWidthAsTheFirstWhateverTheirOwnLinesSay)
{
    const auto arm = [](double eeff, double z0) {
        // The first block differs slightly from the second, so the two cannot be exchanged
        // unnoticed.
        return junction_arm{{1e-3}, {{{eeff - 0.3, z0 - 1}}, {{eeff, z0}}}};
    };
    planar_junction junction{{medium::microstrip, 9.8, 635e-6, 0}, arrangement::four_arms, {}, 3};
    junction.arms = {arm(6.8, 40), arm(6.8, 40), arm(6.8, 40), arm(6.8, 40)};
    const complex_matrix alike = bend_cross_tee(junction, 10e9, {});
    // The first arm keeps its line and the other three get quite different ones. As all widths are
    // 1 mm the result must not move.
    junction.arms = {arm(6.8, 40), arm(5, 60), arm(7.5, 25), arm(3, 90)};
    EXPECT_THAT(bend_cross_tee(junction, 10e9, {}), NetworkNear(alike, 1e-12));
}

TEST_F(PlanarMedia, JunctionsRefuseWhatTheyCannotModel)
{
    microstrip_substrate thin_air({635e-6, 0.9});
    microstrip_substrate ceramic({1e-3, 80});
    microstrip_substrate thick({635e-6, 9.8}, gold(0.4e-3));
    stripline_substrate thick_stripline({1e-3, 2.2}, gold(0.25e-3));
    plain_substrate slot(medium::layered_slot, {635e-6, 9.8});
    // The element is built as an argument, outside the matcher. A refusal therefore has to come
    // from the computation, since a constructor that threw would escape the check.
    const auto expect_refusal = [](auto element, const std::string& text, double f = 1e9) {
        EXPECT_THAT([&] { network_of(element, f); }, Refuses(text));
    };
    const parameter_list crossing{1e-3, 1e-3, 1e-3, 1e-3, 2};
    const parameter_list tee{1e-3, 1e-3, 1e-3, 2};
    // Four parameters are one too few for this cross and one too many for a step.
    expect_refusal(cross(tee, covered), wrong_parameter_count);
    expect_refusal(step(tee, covered), wrong_parameter_count);
    expect_refusal(TEEC(tee, slot), unsupported_medium);
    expect_refusal(cross(crossing, thin_air), "Dielectric constant must be greater than or equal to 1");
    expect_refusal(TEEC(tee, thin_air), permittivity_below_one);
    expect_refusal(TEEC(tee, ceramic),
                   "Dielectric constant exceeds the limit of the tee's radiation model [74]");
    expect_refusal(cross(crossing, thick), conductor_too_thick);
    // The tee puts a prefix before the text that the cross and the step use as it stands.
    expect_refusal(TEEC(tee, thick_stripline), std::string("ERROR:") + conductor_too_thick);
    expect_refusal(step({2e-3, 1e-3, 0}, thick_stripline), conductor_too_thick);
    // Below zero not even a picometre is accepted, in contrast to the tolerance at the upper end.
    expect_refusal(step({2e-3, 1e-3, -1e-12}, covered),
                   "Asymmetrical step offset D out of range [0,Wwide-Wnarrow]");
    expect_refusal(step({2e-3, 1e-3, 0}, stripline), "Ratio limit W/GUIDE WAVELENGTH >1.0", 110e9);
    expect_refusal(step({2e-3, 1e-3, centred_step}, stripline),
                   "Effective STRIPLINE width > guide wavelength", 95e9);
    expect_refusal(mitered_bend({1e-3, 1e-3, -1}, covered), "The number of modes cannot be negative");

    // As the field draws into the dielectric, the impedance of a suspended line falls.
    TEEC swept(tee, layered);
    EXPECT_THAT(
        [&] {
            // The repeated 15 GHz passes and the drop to 1 GHz raises the impedance out of range.
            // The last frequency stays at the one that succeeded, and the same element can then
            // sweep upwards.
            swept.sweep(std::array{15e9, 15e9, 1e9});
        },
        Refuses("frequency outside the model range for the current setup. Use a smaller frequency range"));
    EXPECT_EQ(swept.last_frequency(), 15e9);
    EXPECT_NO_THROW(swept.sweep(std::array{1e9, 15e9}));
}

TEST_F(PlanarMedia, BendsRefuseWhatTheyCannotModel)
{
    using enum bend_option;
    const auto expect_refusal = [](Substrate& substrate, bend_option option, bend_geometry geometry,
                                   const char* text) {
        EXPECT_THAT([&] { one_strip_bend(substrate, option, geometry, 10e9); }, Refuses(text));
    };
    expect_refusal(layered, right_angle, {1e-3}, "Model is implemented in MICROSTRIP and STRIPLINE only");
    // The ratio here is 0.1 / 0.635 = 0.16.
    expect_refusal(covered, right_angle, {0.1e-3},
                   "Line width to substrate height ratio below model limit [.25]");
    expect_refusal(stripline, segmented, {1e-3, 1, 0},
                   "Required model option is available in MICROSTRIP only");
    // An angle of 0.17 rad is 9.7 degrees, just under the lower limit.
    expect_refusal(covered, segmented, {1e-3, 0.17, 1},
                   "Encountered arbitrary angle bend angle out of model range [10,170]Deg");
    expect_refusal(covered, segmented, {1e-3, 1, 1},
                   "Encountered bend mitre ratio out-of model range [0,0.999]");
    expect_refusal(covered, segmented, {6e-3, 1, 0}, "freq >= fcut");
    // The angle of 4 rad is out of range here too, so the radius must be checked first. The next
    // case passes that check with a radius of exactly 0 and fails on the angle.
    expect_refusal(covered, radial, {1e-3, -1e-6, 4},
                   "In the radial bend model the ri must exceed line width");
    expect_refusal(covered, radial, {1e-3, 0, 4},
                   "Encountered radial bend angle out of model range [10,170]Deg");
    // An option without a model is refused, whereas option 14 in the tests above gives a plain
    // line.
    expect_refusal(covered, bend_option{7}, {1e-3}, "There is no such bend model");
}

}  // namespace
}  // namespace pellam
