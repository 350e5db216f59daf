/*
 * Tests line elements on several media: plain lines, stubs, vias, tapers, film resistors and
 * spirals. Most tests build an element on a substrate, take its admittance matrix from network_of
 * or its scattering from scattering_of, and compare it with a value worked out apart from the
 * element: a textbook two-port on the constants of line_on, a direct-current resistance or a
 * published coil formula. The last test collects the refusals and, for the spiral, the order in
 * which they are checked.
 */
#include "elements/lines/airbridge.h"
#include "elements/lines/spiral/spiral_inductor.h"
#include "elements/lines/stub.h"
#include "elements/lines/taper.h"
#include "elements/lines/thinfilm_resistor.h"
#include "elements/lines/transmission_line.h"
#include "elements/lines/via_hole.h"
#include "support/matchers.h"
#include "support/substrates.h"

namespace pellam {
namespace {

using testing::AllOf;

// The admittance matrix of a uniform line, coth(gl) / z0 on the diagonal and -1 / (z0 sinh(gl))
// off it. Both are infinite at gl = 0, so the frequency and length must not be zero.
complex_matrix textbook_line(const element_vector_set& line, double length, double f)
{
    const complex gl = line.gamma(f) * length;
    const complex self = 1.0 / (line.z0 * std::tanh(gl));
    const complex transfer = -1.0 / (line.z0 * std::sinh(gl));
    return {{self, transfer}, {transfer, self}};
}

double series_resistance(const complex_matrix& y)
{
    // In the pi circuit of a two-port, -y(1, 0) is the admittance of the branch between the ports.
    // The shunt branches do not enter, so losses to ground are not counted.
    return (-1.0 / y(1, 0)).real();
}

/// Mohan's current-sheet formula, for four square turns that fill the ring between 250 and 140 um.
double current_sheet_inductance()
{
    // Four turns of 10 um with three spaces of 5 um take 55 um on each side, so the inner side is
    // 250 - 110 = 140 um. The mean side is 195 um, the fill 110 / 390 = 0.282, and the result
    // about 5.11 nH. The factor of 16 is the number of turns squared.
    const double mean_side = (250e-6 + 140e-6) / 2;
    const double fill = (250.0 - 140) / (250 + 140);
    return mu0 * 16 * mean_side * 1.27 / 2 * (std::log(2.07 / fill) + 0.18 * fill + 0.13 * fill * fill);
}

TEST(TransmissionLine, IsTheTextbookTwoPortOnEveryMediumThatHasOne)
{
    const dielectric slab{635e-6, 9.8, 1e-3};
    GCPWSubstrate grounded(slab, gold(3e-6));
    cpw_substrate coplanar(slab, gold(3e-6));
    microstrip_substrate microstrip(slab, gold(3e-6));
    stripline_substrate centred(slab, gold(3e-6));
    stripline_substrate offset(slab, gold(3e-6), medium::offset_stripline);
    offset.offset = 0.2e-3;

    for (Substrate* substrate :
         std::initializer_list<Substrate*>{&grounded, &coplanar, &microstrip, &centred, &offset}) {
        SCOPED_TRACE(static_cast<int>(substrate->medium()));
        // Coplanar media take the gap as a second parameter; the others have no gap and end in an
        // additional value, zero here. The same flag picks the layout of both lists.
        const bool gap = is_coplanar(substrate->medium());
        const element_vector_set line = line_on(*substrate, {0.3e-3, 0.2e-3}, 7e9);
        const parameter_list physical =
            gap ? parameter_list{0.3e-3, 0.2e-3, 5e-3} : parameter_list{0.3e-3, 5e-3, 0};
        const parameter_list electrical =
            gap ? parameter_list{0.3e-3, 0.2e-3, 60, 7e9} : parameter_list{0.3e-3, 60, 7e9, 0};
        EXPECT_THAT(network_of(TrlKORV(physical, *substrate), 7e9),
                    NetworkNear(textbook_line(line, 5e-3, 7e9), 1e-12));
        // 60 degrees are pi / 3 radians, so the physical length is that angle over the phase
        // constant at 7 GHz, the frequency in the parameter list.
        EXPECT_THAT(network_of(TrlKORVe(electrical, *substrate), 7e9),
                    NetworkNear(textbook_line(line, pi / 3 / line.beta(7e9), 7e9), 1e-12));

        const rlgc_constants constants = TrlKORV(physical, *substrate).w_element_parameters();
        // The direct current fills the cross-section: 2.44e-8 / (0.3 mm x 3 um) = 27.1 ohm per
        // metre.
        EXPECT_THAT(constants.Ro, Near(2.44e-8 / (0.3e-3 * 3e-6), 1e-9));
        EXPECT_THAT(constants.Lo, Near(line.inductance(), 1e-9));
        if (!gap) {
            // Skin resistance per root hertz with the current on both faces of the strip, hence
            // twice the width. It is an estimate, so 10% is allowed, and it is not applied to the
            // coplanar lines.
            EXPECT_THAT(constants.Rs, Near(std::sqrt(pi * mu0 * 2.44e-8) / (2 * 0.3e-3), 0.1));
        }
    }
    microstrip_substrate perfect;
    // Without loss, gamma is zero at zero frequency and the textbook matrix does not exist. The
    // element has to return the matrix that complex_matrix(2, 2) makes, exactly.
    EXPECT_THAT(network_of(TrlKORV({0.3e-3, 5e-3, 0}, perfect), 0), NetworkNear(complex_matrix(2, 2), 0));
}

TEST(TransmissionLine, HasItsMetalsConstantsOnTheLayeredMediaThoughNoNetwork)
{
    for (const medium kind : {medium::layered, medium::layered_slot}) {
        SCOPED_TRACE(static_cast<int>(kind));
        plain_substrate layered(kind, {635e-6, 9.8}, gold(3e-6));
        const rlgc_constants constants = TrlKORV({0.3e-3, 5e-3, 0}, layered).w_element_parameters();
        EXPECT_THAT(constants.Ro, Near(2.44e-8 / (0.3e-3 * 3e-6), 1e-9));
        // The surface resistance at 1 GHz, over both faces of the strip, per root hertz. The metal is only
        // 1.2 skin depths thick there, hence the tolerance.
        const double surface = std::sqrt(pi * 1e9 * mu0 * 2.44e-8);
        EXPECT_THAT(constants.Rs, Near(surface / (2 * 0.3e-3 * std::sqrt(1e9)), 0.05));
        EXPECT_EQ(constants.Go, 0);
        // The constants above need just the strip and its metal, whereas a network needs a line
        // model of the medium.
        EXPECT_THROW(network_of(TrlKORV({0.3e-3, 5e-3, 0}, layered), 1e9), std::domain_error);
    }
}
TEST(Stub, OnEachMediumIsItsLineLengthenedByItsEnd)
{
    microstrip_substrate microstrip;
    stripline_substrate stripline;
    plain_substrate layered(medium::layered, {635e-6, 9.8});
    // An open end stores field beyond the strip, which acts as extra length. For the stripline it
    // is b ln 2 / pi, or 0.22 mm for b = 1 mm; the layered medium adds none.
    for (const auto& [substrate, extension] : std::initializer_list<std::pair<Substrate*, double>>{
             {&microstrip, microstrip_substrate::open_end_extension},
             {&stripline, 1e-3 * std::numbers::ln2 / pi},
             {&layered, 0}}) {
        const element_vector_set line = line_on(*substrate, {0.6e-3}, 4e9);
        const auto open = [&](double length) { return 1i * std::tan(line.beta(4e9) * length) / line.z0; };
        EXPECT_THAT(network_of(OpenStub({0.6e-3, 3e-3}, *substrate), 4e9)(0, 0),
                    Near(open(3e-3 + extension), 1e-9));
        // A negative length is computed too, and the extension is still added, not subtracted.
        EXPECT_THAT(network_of(OpenStub({0.6e-3, -3e-3}, *substrate), 4e9)(0, 0),
                    Near(open(-3e-3 + extension), 1e-9));
        // A stub of zero length is exactly nothing: the extension must not be added to it.
        EXPECT_EQ(network_of(OpenStub({0.6e-3, 0}, *substrate), 4e9)(0, 0), 0.0);
        // 1 / (z0^2 x j tan / z0) is -j cot / z0, the shorted line. It gets no extension, since a
        // shorted end has no open edge.
        EXPECT_THAT(network_of(short_stub({0.6e-3, 3e-3}, *substrate), 4e9)(0, 0),
                    Near(1.0 / (square(line.z0) * open(3e-3)), 1e-9));
        // The tangent of 45 degrees is 1, so the stub is j / z0 as it stands; an electrical length
        // includes its end and is not extended again.
        EXPECT_THAT(network_of(OpenStubE({0.6e-3, 45, 4e9}, *substrate), 4e9)(0, 0),
                    Near(1i / line.z0, 1e-9));
        EXPECT_THAT(network_of(short_stubE({0.6e-3, 45, 4e9}, *substrate), 4e9)(0, 0),
                    Near(-1i / line.z0, 1e-9));
    }

    // Set after the loop so that it does not enter the cases above. At 180 degrees the open stub
    // itself vanishes, and the radiation conductance is what remains.
    microstrip.radiation = 1e-5;
    EXPECT_THAT(network_of(OpenStubE({0.6e-3, 180, 4e9}, microstrip), 4e9)(0, 0), Near(1e-5, 1e-6));
    cpw_substrate coplanar;
    // A quarter wave turns the short into an open circuit, which reflects with +1.
    EXPECT_THAT(scattering_of(short_stubE({70e-6, 50e-6, 90, 4e9}, coplanar), 4e9)(0, 0), Near(1.0, 1e-4));
}

TEST(Stub, CountsALengthOfZeroAsNotPositive)
{
    GCPWSubstrate substrate({1e-3, 4.5}, {});
    EXPECT_EQ(short_stub({1e-3, 1e-3, 0}, substrate).length_sign(), sign_code::not_positive);
    // The parameters are width, gap and length, and the two signs are independent: a gap of zero
    // leaves the sign of the length positive.
    EXPECT_EQ(short_stub({1e-3, 0, 1e-3}, substrate).length_sign(), sign_code::positive);
    EXPECT_EQ(short_stub({1e-3, 0, 1e-3}, substrate).gap_sign(), sign_code::not_positive);
    EXPECT_EQ(TrlKORV({1e-3, 1e-3, 1e-3}, substrate).length_sign(), sign_code::none);
}

TEST(Via, ReachesHalfWayThroughAStriplineAndRadiatesFromAnOpenMicrostrip)
{
    GCPWSubstrate grounded({635e-6, 9.8}, gold(3e-6));
    stripline_substrate stripline({2 * 635e-6, 2.2}, gold(3e-6));
    microstrip_substrate microstrip({635e-6, 9.8}, gold(3e-6));
    microstrip.radiation = 0.25;
    const auto via = [](Substrate& substrate, double f) {
        return network_of(ViaHole({0.3e-3, 0}, substrate, 1), f)(0, 0);
    };
    // Half of the stripline's 1270 um is the 635 um of the grounded substrate. Exact equality with
    // er = 2.2 against 9.8 also shows that the permittivity plays no part.
    EXPECT_EQ(via(stripline, 5e9), via(grounded, 5e9));
    EXPECT_THAT(via(microstrip, 5e9), Near(via(grounded, 5e9) + 0.25, 1e-14));
    // At 1 MHz the radiation has to be absent altogether, not just small.
    EXPECT_EQ(via(microstrip, 1e6), via(grounded, 1e6));
}

TEST(Taper, TakesMoreSectionsAtHigherFrequenciesAndWithoutAChangeIsOneLine)
{
    cpw_substrate substrate({635e-6, 9.8, 1e-3}, gold(3e-6));
    const cpw_taper taper({1e-3, 2e-3, 0.5e-3, 0.75e-3, 0.01}, taper_law::linear, substrate);
    // Even at zero frequency there is one section, so the taper stays a connection between its
    // ports.
    EXPECT_EQ(taper.section_count(0), 1);
    EXPECT_EQ(taper.section_count(1e9), 10);
    EXPECT_EQ(taper.section_count(100e9), 116);

    // With equal ends the sections are identical, so any number of them in a row makes up the same
    // line of 10 mm and the law has no influence.
    EXPECT_THAT(
        network_of(cpw_taper({1e-3, 1e-3, 0.5e-3, 0.5e-3, 0.01}, taper_law::exponential, substrate), 5e9),
        NetworkNear(textbook_line(line_on(substrate, {1e-3, 0.5e-3}, 5e9), 0.01, 5e9), 1e-12));
}

TEST(Film, HasItsDcResistanceOnEachMedium)
{
    microstrip_substrate microstrip;
    cpw_substrate coplanar;
    const auto resistance = [](Substrate& substrate, double rb, resistance_mode mode, double f) {
        return series_resistance(
            network_of(thinfilm_resistor_sub({75e-6, 150e-6, rb, 1e-7, 50e-6}, substrate, mode), f));
    };
    for (const double f : {0.0, 1e6}) {
        // The film is 150 / 75 = 2 squares long, so 50 ohm per square give 100 ohm. As a bulk
        // value, 300 stands for 3e-6 ohm metre, and over 0.1 um of thickness it gives 30 ohm per
        // square, or 60 ohm.
        EXPECT_THAT(resistance(microstrip, 50, resistance_mode::sheet, f), Near(100.0, 1e-6));
        EXPECT_THAT(resistance(microstrip, 300, resistance_mode::bulk, f), Near(60.0, 1e-6));
        // The grounds are film too, each five times as wide as the line.
        EXPECT_THAT(resistance(coplanar, 300, resistance_mode::sheet, f), Near(60 + 30 * 150 / 1750.0, 1e-6));
    }
}

TEST(FilmLine, MatchesAnIndependentImplementation)
{
    const cpw_substrate substrate({500e-6, 12.9, 1e-3});
    EXPECT_THAT(thinfilm_cpw_line_model(substrate, {40e-6, 20e-6, 3e-6}, 2.44e-8, 1e9),
                testing::FieldsAre(Near(425.750, 1e-5), Near(4.02317e-7, 1e-5), Near(1.11998e-3, 1e-5),
                                   Near(1.95059e-10, 1e-5)));
}

TEST(FilmLine, PassesSmoothlyFromUniformCurrentToTheSkinEffect)
{
    const cpw_substrate substrate({500e-6, 12.9});
    for (const double gap : {20e-6, 2e-6}) {
        const auto at = [&](double f) {
            return thinfilm_cpw_line_model(substrate, {40e-6, gap, 3e-6}, 2.44e-8, f);
        };
        // Some 1620 steps of 1% for each gap. The resistance must not fall, and it must rise more
        // slowly than the frequency; a jump where one formula takes over from another would break
        // a bound. ASSERT stops at the first such step.
        for (double f = 1e5; f < 1e12; f *= 1.01) {
            ASSERT_THAT(at(1.01 * f).R / at(f).R, AllOf(testing::Ge(1), testing::Lt(1.01)))
                << gap << ' ' << f;
            ASSERT_NEAR(at(1.01 * f).L / at(f).L, 1, 0.005) << gap << ' ' << f;
        }
        // Far into the skin effect the resistance goes with the root of the frequency, so four
        // times the frequency doubles it.
        EXPECT_THAT(at(4e13).R, Near(2 * at(1e13).R, 1e-4));
    }
}

TEST(Spiral, WithoutAGroundPlaneHasTheInductanceOfAPublishedCoil)
{
    const square_spiral coil{250e-6, 4, 10e-6, 5e-6, 3e-6, 10e-6, 50e-6, 1e-6};
    EXPECT_THAT(coplanar_spiral(coil, {false, 12.9, 500e-6, 0.02}).inductance(),
                Near(current_sheet_inductance(), 0.05));
    EXPECT_THAT(coplanar_spiral(coil, {true, 12.9, 500e-6, 0.02}).inductance(),
                Near(current_sheet_inductance(), 0.1));

    cpw_substrate substrate;
    // Ends with the metal's resistivity as 2.44, which means 2.44e-8 ohm metre.
    const parameter_list half_turn{250e-6, 0.5, 10e-6, 5e-6, 3e-6, 10e-6, 50e-6, 1e-6, 2.44};
    const complex_matrix y = network_of(MSRECI(half_turn, substrate), 1e3);
    // Two sides of 250 - 10 = 240 um along the middle of the trace make 480 um, and 5 um and 50 um
    // are added to them. Over 10 um x 1 um that is 1.31 ohm.
    EXPECT_THAT(series_resistance(y), Near(2.44e-8 * (480e-6 + 5e-6 + 50e-6) / (10e-6 * 1e-6), 1e-3));
    EXPECT_THAT(y(0, 0), Near(y(1, 1), 1e-12));
}

TEST(MicrostripSpiral, HasTheResistanceOfItsTraceAndIsReciprocalAndPassive)
{
    microstrip_substrate substrate({100e-6, 12.9}, gold(2e-6));
    for (const double turns : {0.5, 0.9, 2.3, 3.55, 25.0}) {
        SCOPED_TRACE(turns);
        double length = 0;
        // The expected length is the sum over the spiral's own segments, so this checks the
        // resistance for a given geometry, not the geometry.
        for (const spiral_segment& segment :
             spiral_segment_geometry({30e-6, 80e-6, 60e-6, turns, 10e-6, 8e-6}))
            length += segment.length;
        // A resistivity of zero does not make the trace perfect: the result is the same as with
        // 2.44, on the substrate's metal of 2 um.
        for (const double rb : {0.0, 2.44}) {
            const parameter_list spiral{30e-6, 80e-6, 60e-6, turns, 10e-6, 8e-6, 0, rb, 1.2};
            EXPECT_THAT(series_resistance(network_of(MSRECI(spiral, substrate), 0)),
                        Near(2.44e-8 * length / (10e-6 * 2e-6), 1e-6));
            // More turns are tried at a lower frequency, 40 MHz for 25 turns, as the trace grows
            // with them.
            EXPECT_THAT(scattering_of(MSRECI(spiral, substrate), 1e9 / turns),
                        AllOf(IsReciprocal(1e-9), IsPassive(1e-6)));
        }
    }
}

TEST(MicrostripSpiral, HasAboutTheInductanceOfTheSameCoilByAnotherMethod)
{
    microstrip_substrate substrate({300e-6, 12.9});
    const complex_matrix y =
        network_of(MSRECI({60e-6, 130e-6, 130e-6, 4, 10e-6, 5e-6, 1e-6, 0, 1}, substrate), 1e7);
    const double inductance = (-1.0 / y(1, 0)).imag() / (two_pi * 1e7);
    // Bends have an inductance of their own that the current-sheet formula leaves out: 16 corners
    // with two halves each, at w/h = 1/30. The bracket is -0.348, so the sum is about -0.73 nH,
    // and taking it off raises the inductance before it is compared with 5.11 nH.
    const double corners =
        16 * 2 * 220 * 300e-6 * (1 - 1.35 * std::exp(-0.18 * std::pow(1 / 30.0, 1.39))) * 1e-9;
    EXPECT_THAT(inductance - corners, Near(current_sheet_inductance(), 0.12));
}

TEST(LineElements, RefuseWhatTheirMediumCannotGiveThem)
{
    microstrip_substrate microstrip({100e-6, 12.9}, gold(2e-6));
    microstrip_substrate air({100e-6, 0.9});
    stripline_substrate stripline({1e-3, 2.2});
    plain_substrate layered(medium::layered, {635e-6, 9.8});
    plain_substrate thick(medium::stripline, {1e-3, 2.2}, gold(30e-6));
    // The element is built before the lambda runs, so these refusals have to come from network_of
    // and not from a constructor.
    const auto expect_refusal = [](auto element, const std::string& text) {
        EXPECT_THAT([&] { network_of(element, 1e9); }, Refuses(text));
    };
    expect_refusal(TrlKORV({1e-3, 1e-3, 0}, layered), unsupported_medium);
    expect_refusal(TrlKORV({1e-3, 1e-3, 0}, air), permittivity_below_one);
    // The strip is 1 um wide and its metal 2 um thick.
    expect_refusal(TrlKORV({1e-6, 1e-3, 0}, microstrip), conductor_too_thick);
    expect_refusal(OpenStub({20e-3, 1e-3}, microstrip),
                   "Input parameters ratio W/H out of model range [0.01,100]");
    expect_refusal(OpenStub({20e-6, 1e-3}, thick), "Conductor thickness exceeds model limit [T/B<=1, T<W]");
    expect_refusal(ViaHole({1e-3, 0}, layered, 0), unsupported_medium);
    expect_refusal(cpw_taper({1e-3, 2e-3, 1e-3, 1e-3, 0.01}, taper_law::linear, microstrip),
                   unsupported_medium);
    expect_refusal(cpwbridge({1e-3, 1e-3, 3e-6, 1e-5, 3e-3}, microstrip),
                   "Model is implemented in CPW  and GCPW only");
    expect_refusal(thinfilm_resistor_sub({1e-3, 1e-3, 1, 1e-7, 0}, stripline, resistance_mode::bulk),
                   unsupported_medium);
    expect_refusal(thinfilm_resistor_sub({1e-3, 0, 1, 0, 0}, microstrip, resistance_mode::bulk),
                   "Physical length should be greater than zero");

    const auto spiral = [&](double turns, double width, double spacing, double overpass) {
        return MSRECI({10e-6, 20e-6, 20e-6, turns, width, spacing, 0, 0, overpass}, microstrip);
    };
    // Nine parameters of 1 have the right count, so it is the medium that is refused.
    expect_refusal(MSRECI(parameter_list(9, 1.0), stripline),
                   "The SL Substrate is not defined for this type of device");
    // Each row down to 25.5 turns mends what the one before it was refused for, which fixes the
    // order: overpass, metal thickness, spacing, turns. The 30 turns of the first three are out of
    // range as well but are not reported yet.
    expect_refusal(spiral(30, 1e-6, 0, 0), "Overpass coefficient below model limit [>0.0]");
    expect_refusal(spiral(30, 1e-6, 0, 1), std::string(" ") + conductor_too_thick);
    expect_refusal(spiral(30, 10e-6, 0, 1), "Input data parameter(s) value(s) out of model range [>0.0]");
    expect_refusal(spiral(25.5, 10e-6, 5e-6, 1),
                   "Encountered number of turns N for the inductor out of model range [.5,25]");
    expect_refusal(spiral(0.5, 10e-6, 60e-6, 1),
                   "The spacing of the inductor is too large for its inner sides");
    // A wrong number of parameters is refused by the constructor, so here the element is built
    // inside the lambda.
    EXPECT_THAT([&] { OpenStub({1e-3, 1e-3, 1e-3, 1e-3}, microstrip); }, Refuses(wrong_parameter_count));
}

}  // namespace
}  // namespace pellam
