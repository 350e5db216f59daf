/*
 * Tests a coupler of interleaved fingers from its parts up to the whole four-port. The first
 * groups check the even and odd modes of the fingers against fixed numbers, closed forms and a
 * full-wave solution; later ones check wires, tapers and junctions, then the scattering and the
 * refusals of finished couplers. One reference geometry serves most groups, and a test changes
 * what it studies. A substrate with metal that goes straight into a lange_ms_ function first gets
 * setup_metal_dc(), a step that the tests going through network_of or scattering_of do not make.
 */
#include "elements/core/network_conversions.h"
#include "elements/lines/lange/lange_coupler.h"
#include "support/matchers.h"
#include "support/substrates.h"

namespace pellam {
namespace {

using testing::AllOf;
using testing::FieldsAre;

// Count, width and gap in metres. The pitch is 120 um, so four fingers span 4 x 120 - 50 = 430 um,
// and on 635 um of alumina the width and gap are 0.110 and 0.079 of the height. Tests below repeat
// these numbers by hand, so a change here has to be carried into them.
constexpr microstrip_fingers classic_fingers{4, 70e-6, 50e-6};

// The tolerance is a fraction of the expected value and applies to each mode on its own. FieldsAre
// matches by position and needs as many matchers as mode_pair has fields.
auto PairNear(mode_pair expected, double relative)
{
    return FieldsAre(Near(expected.even, relative), Near(expected.odd, relative));
}

// An aggregate, so a test can give just the leading values and keep the rest: four fingers, no
// wires, and mitres of 90 degrees, which add no length.
struct classic {
    double fingers = 4;
    double wires = 0;
    double mitre1 = 90;
    double mitre2 = 90;

    lange_coupler on(Substrate& substrate) const
    {
        // The order is count, width, gap, feed width, wires, wire diameter, wire pitch, the two
        // mitres and the length. A length of 3.1 mm is a quarter wave at 10 GHz for an effective
        // permittivity of (7.495 / 3.1)^2 = 5.85, which lies between the 6.38 and 5.40 of the two
        // modes.
        return {{fingers, 70e-6, 50e-6, 610e-6, wires, 25e-6, 100e-6, mitre1, mitre2, 3.1e-3},
                substrate,
                length_kind::physical};
    }
};

TEST(FingerCapacitances, MatchAnIndependentImplementation)
{
    const microstrip_substrate alumina;
    const even_odd_lines lines = lange_ms_strip_capacitances(alumina, classic_fingers, 10);
    EXPECT_THAT(lines.eeff, PairNear({6.37879, 5.40312}, 1e-5));
    EXPECT_THAT(lines.z0, PairNear({117.261, 20.3486}, 1e-5));
    EXPECT_THAT(lange_ms_strip_capacitances(alumina, classic_fingers, 6).z0, PairNear(lines.z0, 0.05));
    const microstrip_fingers near_a_pole{4, 50e-6, 250e-6};
    // EXPECT_NEAR takes an absolute tolerance, unlike PairNear: 0.02 on 6.60 is 0.3%.
    EXPECT_NEAR(lange_ms_strip_capacitances(alumina, near_a_pole, 10).eeff.even, 6.60, 0.02);
}

TEST(FingerCapacitances, OfTwoFingersAgreeWithTheClosedFormsThinAndThick)
{
    for (const double t : {0.0, 3e-6}) {
        microstrip_substrate alumina({635e-6, 9.8}, gold(t));
        alumina.setup_metal_dc();
        const even_odd_lines matched = lange_ms_strip_capacitances(alumina, {2, 70e-6, 50e-6}, 10);
        // The closed forms take lengths in units of the substrate height, while the capacitance
        // solution takes the fingers in metres: 70 um becomes 70 / 635 = 0.110, and 3 um of metal
        // becomes 0.0047.
        const even_odd_lines closed = lange_ms_covered_lines(
            alumina, {70.0 / 635, 50.0 / 635, open_cover, t / 635e-6, 9.8}, line_detail::impedances);
        const double tolerance = t == 0 ? 0.02 : 0.06;
        EXPECT_THAT(matched.eeff, PairNear(closed.eeff, tolerance));
        EXPECT_THAT(matched.z0, PairNear(closed.z0, tolerance));
    }
}

TEST(FingerCapacitances, TakeTheFieldOfThickFingersIntoTheAirOverTheWidthTheyWereLastSolvedAt)
{
    // One solution is on the drawn fingers; an extrapolated one ends on the widened fingers.
    const double t = 5e-6;
    microstrip_substrate thin;
    microstrip_substrate thick({635e-6, 9.8}, gold(t));
    thick.setup_metal_dc();
    const double tn = t / 635e-6;
    const strip_pair pair{70.0 / 635, 50.0 / 635, open_cover, tn, 9.8};
    // The correction is a width in units of the height, as pair.u is, so the two can be added
    // below.
    const double growth =
        lange_ms_thickness_correction(pair, thick.strip_width_correction(pair.u, 9.8, tn).on_dielectric)
            .width.even;
    for (const auto& [subdivisions, u] : {std::pair{6, pair.u}, std::pair{10, pair.u + growth}}) {
        // The baseline is solved on the thin substrate with the same number of subdivisions, so
        // the error of the subdivision cancels and the difference can be held to 1e-13.
        const mode_pair drawn = lange_ms_strip_capacitances(thin, classic_fingers, subdivisions).eeff;
        // Thickness lowers both modes by the same (er - 1) (t/h) / (4.6 sqrt(w/h)). On the drawn
        // width that is 8.8 x 0.00787 / (4.6 x 0.332) = 0.045.
        const double into_air = 8.8 * tn / (4.6 * std::sqrt(u));
        EXPECT_THAT(lange_ms_strip_capacitances(thick, classic_fingers, subdivisions).eeff,
                    PairNear({drawn.even - into_air, drawn.odd - into_air}, 1e-13));
    }
}

TEST(CoupledMicrostrips, UnderACoverTendToTheOpenPairAndToCoupledStriplines)
{
    const microstrip_substrate alumina;
    const auto under = [&](double huh, double g = 0.5) {
        return lange_ms_covered_lines(alumina, {1, g, huh, 0, 9.8}, line_detail::impedances);
    };
    // The refusal texts tell covers below 40 heights from higher ones, so 39 and 40 fall under
    // different rules and still have to agree within 1%.
    EXPECT_THAT(under(39).z0, PairNear(under(40).z0, 0.01));
    EXPECT_THAT(under(39).eeff, PairNear(under(40).eeff, 0.01));
    for (const double g : {0.5, 2.0}) {  // where the fits hand over to the conformal map
        EXPECT_THAT(under(2.001, g).z0, PairNear(under(2, g).z0, 0.05));
        EXPECT_THAT(under(2.001, g).eeff.even, Near(under(2, g).eeff.even, 0.05));
    }

    // Cohn's stripline impedance, 30 pi / sqrt(er) x K(k') / K(k). std::comp_ellint_1 takes the
    // modulus k itself, not its square.
    const auto cohn = [](double k) {
        return 30 * pi / std::sqrt(5.4) * std::comp_ellint_1(std::sqrt(1 - k * k)) / std::comp_ellint_1(k);
    };
    // The plates are b = 2 heights apart, so pi w / (2b) is pi / 4 for a width of one height, and
    // width plus gap is 1.5 times that. The even mode has the product of the two tangents as its
    // modulus, 0.542, and the odd mode their quotient, 0.793.
    const double inner = std::tanh(pi / 4);
    const double outer = std::tanh(pi / 4 * 1.5);
    // The cover is as far above the strips as the ground is below them, so half of the field is in
    // air and half in the dielectric. Both modes then have eeff = (1 + 9.8) / 2 = 5.4.
    const strip_pair balanced{1, 0.5, 1, 0, 9.8};
    const even_odd_lines lines =
        lange_ms_coupled_static_impedances(alumina, balanced, lange_ms_coupled_statics(alumina, balanced));
    EXPECT_THAT(lines.eeff, PairNear({5.4, 5.4}, 1e-12));
    EXPECT_THAT(lines.z0, PairNear({cohn(inner * outer), cohn(inner / outer)}, 1e-3));
    // With a gap of 11 heights under so low a cover the modes no longer differ, and they are
    // compared for exact equality.
    EXPECT_EQ(under(1, 11).z0.even, under(1, 11).z0.odd);
}

TEST(CoupledMicrostrips, DisperseAsTheFullWaveSolutionDoes)
{
    microstrip_substrate alumina({635e-6, 9.8, 1e-3}, gold(3e-6));
    alumina.setup_metal_dc();
    alumina.set_frequency(15e9);
    const strip_pair pair{1, 0.5, open_cover, 3.0 / 635, 9.8};
    const even_odd_lines statics = lange_ms_covered_lines(alumina, pair, line_detail::losses);
    const even_odd_lines lines = lange_ms_dispersive_lines(alumina, pair, statics, line_detail::losses, 15e9);

    const coupled_lines full_wave = lange_line_matrices(alumina, 2, {635e-6, 317.5e-6}, 3e-3, 15e9);
    // The order of the solved modes is not assumed. The one whose current on the second line is
    // positive is taken as even, and 1 - even is then the index of the odd one.
    const std::size_t even = full_wave.current(1, 0) > 0 ? 0 : 1;
    const auto of_modes = [&](auto value) { return mode_pair{value(even), value(1 - even)}; };
    EXPECT_THAT(lines.eeff,
                PairNear(of_modes([&](std::size_t m) { return full_wave.modes[m].eeff; }), 0.015));
    EXPECT_THAT(lines.z0, PairNear(of_modes([&](std::size_t m) { return full_wave.impedance(0, m); }), 0.08));
    EXPECT_THAT(lines.attenuation,
                PairNear(of_modes([&](std::size_t m) { return full_wave.modes[m].attenuation(); }), 0.4));
    // At 1 Hz there is no dispersion left, so the static impedances have to come back.
    EXPECT_THAT(lange_ms_dispersive_lines(alumina, pair, statics, line_detail::impedances, 1).z0,
                PairNear(statics.z0, 1e-4));
}

TEST(CoupledMicrostrips, RefuseGeometriesOutsideTheirRange)
{
    const microstrip_substrate alumina;
    // Each row holds a geometry and the texts of two functions that check it separately. The last
    // one breaks two rules at once, with a gap of 4 and a cover at 0.9: the statics name the gap,
    // the impedances the cover. A changed order of checks would show there.
    for (const auto& [pair, from_statics, from_impedances] :
         std::vector<std::tuple<strip_pair, std::string, std::string>>{
             {{1, 1, 40, 0, 129}, "Er greater than 128", "Er is greater than 128"},
             {{101, 1, 40, 0, 9.8},
              "WH OUT OF RANGE (<0.1 OR >10.0) FOR HUH > 40",
              "WH OUT OF RANGE (<0.1 OR >10.0)"},
             {{1, 0.009, 40, 0, 9.8},
              "SH OUT OF RANGE (<0.05 OR >10.0) FOR HUH > 40",
              "SH OUT OF RANGE (<0.05 OR >10.0)"},
             {{9, 1, 39, 0, 9.8},
              "WH OUT OF REDUCED RANGE (0.2 < WH < 4.0) FOR HUH < 40",
              "WH OUT OF REDUCED RANGE FOR HUH < 40"},
             {{1, 4, 0.9, 0, 9.8},
              "SH OUT OF REDUCED RANGE (0.1 < SH < 3.6) FOR HUH < 40",
              "Input data ratio HU/H below model limit [1.0]"}}) {
        // A plain reference for the lambdas to capture; before C++20 the language does not let a
        // lambda capture a structured binding.
        const strip_pair& geometry = pair;
        EXPECT_THAT([&] { lange_ms_coupled_statics(alumina, geometry); }, Refuses(from_statics));
        // Empty statics are enough, because the refusal has to come from the geometry alone.
        EXPECT_THAT([&] { lange_ms_coupled_static_impedances(alumina, geometry, {}); },
                    Refuses(from_impedances));
    }
}

TEST(BondWires, InParallelHaveNoMoreInductanceThanOneAndNoLessThanUncoupledOnes)
{
    const auto wires = [](int count, double pitch, double f = 10e9) {
        return lange_ms_bond_wires({count, 25e-6, pitch}, 240e-6, 635e-6, f);
    };
    const wire_impedance one = wires(1, 0);
    EXPECT_THAT(one.inductance, Near(0.227e-9, 0.01));
    // At zero frequency the current fills the wire. The expected length, pi x 120 um, is a half
    // circle over the span of 240 um, and with a radius of 12.5 um this gives 18.7 milliohm.
    EXPECT_THAT(wires(1, 0, 0).resistance, Near(2.439e-8 * pi * 120e-6 / (pi * square(12.5e-6)), 1e-4));
    for (const int count : {2, 3, 6}) {
        for (const double pitch : {30e-6, 100e-6, 500e-6, 2e-3}) {
            // Full coupling would leave the inductance of one wire, no coupling would divide it by
            // the count. Both limits are checked without a tolerance, even at a pitch of 2 mm,
            // where the coupling is weakest.
            EXPECT_THAT(wires(count, pitch).inductance,
                        AllOf(testing::Le(one.inductance), testing::Ge(one.inductance / count)));
            EXPECT_THAT(wires(count, pitch).resistance, Near(one.resistance / count, 1e-12));
        }
    }
    EXPECT_LT(wires(2, 100e-6).inductance, wires(2, 30e-6).inductance);
}

TEST(MicrostripLange, TheClassicDesignSplitsEvenlyInQuadrature)
{
    microstrip_substrate alumina;
    const complex_matrix s = scattering_of(classic().on(alumina), 10e9);
    // Port 1 is the coupled port, 2 the isolated one and 3 the through port. In power, -3.07 dB
    // and -2.97 dB are 0.493 and 0.505, which leaves about 0.002 for the reflected and isolated
    // waves.
    EXPECT_NEAR(decibels(s(1, 0)), -3.07, 0.05);
    EXPECT_NEAR(decibels(s(3, 0)), -2.97, 0.05);
    EXPECT_LT(decibels(s(2, 0)), -26);
    EXPECT_NEAR(degrees(s(1, 0) / s(3, 0)), 90, 1);
    EXPECT_THAT(scattering_of(classic().on(alumina), 0)(3, 0), Near(1.0, 1e-4));

    // The same coupler given by its electrical length: the last two values are 90 degrees and the
    // frequency at which they hold. With no wires, their diameter and pitch may be zero.
    const parameter_list quarter_wave{4, 70e-6, 50e-6, 610e-6, 0, 0, 0, 90, 90, 90, 10e9};
    EXPECT_THAT(scattering_of(lange_coupler(quarter_wave, alumina, length_kind::electrical), 10e9),
                NetworkNear(s, 0.01));
}

TEST(MicrostripLange, ConservesPowerWithTapersWiresAndAnyDielectric)
{
    for (const double er : {9.8, 1.0}) {
        for (const classic coupler :
             {classic{2}, classic{4, 0, 45, 45}, classic{6, 0, 30, 80}, classic{8, 0, 80, 20}}) {
            SCOPED_TRACE(testing::Message() << er << ' ' << coupler.fingers);
            microstrip_substrate lossless({635e-6, er});
            EXPECT_THAT(scattering_of(coupler.on(lossless), 10e9),
                        AllOf(IsReciprocal(1e-9), IsLossless(1e-9)));

            // The copy keeps the fingers and mitres and adds two wires. The lossless run above has
            // none, and NOT being lossless is asserted here so that a loss that drops out is
            // noticed.
            classic wired = coupler;
            wired.wires = 2;
            for (const double t : {3e-6, 30e-6}) {
                microstrip_substrate lossy({635e-6, er, 1e-3}, gold(t));
                EXPECT_THAT(scattering_of(wired.on(lossy), 10e9),
                            AllOf(IsPassive(1e-9), testing::Not(IsLossless(1e-4))));
            }
        }
    }
}

TEST(MicrostripLange, AMitreAddsLineAtTheSpeedOfTheMicrostripAndAJunctionAddsALittleMore)
{
    // Both modes are the whole-width line here, so the coupler is a matched through of known length.
    const microstrip_substrate alumina;
    const quasi_static_line whole{6.25, 50};
    const auto through = [&](double mitre, double attenuation, ms_network_mode mode) {
        const microstrip_lange coupler{classic_fingers, 1e-3, {0, 0, 0}, mitre, 90, 3e-3};
        // Equal modes at the impedance of the whole line neither couple nor reflect, so the phase
        // of the through port is that of the length alone. With sqrt(6.25) = 2.5, beta is 3002
        // degrees per metre at 1 GHz, or 9.006 degrees over 3 mm.
        const even_odd_lines modes{{6.25, 6.25}, {50, 50}, {attenuation, attenuation}};
        return y_to_s(lange_ms_network(alumina, coupler, modes, whole, 1e9, mode), 50)(3, 0);
    };
    const double beta = whole.beta(1e9) * 180 / pi;
    EXPECT_NEAR(degrees(through(90, 0, ms_network_mode::plain)), -beta * 3e-3, 1e-4);
    // At 72 degrees the taper widens by less than one step, and 15 um of line are left at each end.
    const double reach = 1e-3 / std::tan(72 * radians_per_degree) - 310e-6;
    // The first angle alone changes, yet both ends gain the reach. Twice 14.9 um is 0.09 degrees,
    // well above the tolerance of 1e-4.
    EXPECT_NEAR(degrees(through(72, 0, ms_network_mode::plain)), -beta * (3e-3 + 2 * reach), 1e-4);
    EXPECT_THAT(degrees(through(90, 0, ms_network_mode::with_junctions)) + beta * 3e-3,
                testing::DoubleNear(-3, 2.5));
    // An extreme attenuation must leave next to nothing at the through port. A NaN would fail as
    // well, since it compares false.
    EXPECT_LT(std::abs(through(90, 1e6, ms_network_mode::plain)), 0.02);
}

TEST(MicrostripLange, WhatOneStepClampsHoldsForTheStepsAfterIt)
{
    // A dielectric of er = 1 has no filling factor. The first section of the taper sees it as it is, and
    // takes 1.01 for itself and for every section after it, until the next frequency starts from the
    // substrate again.
    struct dielectric_spy final : microstrip_substrate {
        using microstrip_substrate::microstrip_substrate;
        // Mutable because the overridden method is const. The spy notes the permittivity of each
        // call and then hands it on, so the results stay those of the real substrate.
        mutable std::vector<double> seen;
        quasi_static_line microstrip_analysis(double f, const microstrip& strip) const override
        {
            seen.push_back(strip.er);
            return microstrip_substrate::microstrip_analysis(f, strip);
        }
    };
    dielectric_spy air({635e-6, 1.0}, gold(3e-6));
    air.setup_metal_dc();
    const microstrip_lange tapered{classic_fingers, 610e-6, {2, 25e-6, 100e-6}, 45, 90, 3.1e-3};
    const even_odd_lines modes{{1.0, 1.0}, {117, 20}, {1, 1}};
    for (const double f : {1e8, 1e10})
        lange_ms_network(air, tapered, modes, {1.0, 60}, f);
    // 10 x 300 / 310 whole steps take the corner from 310 um to the 610 um of the feed.
    std::vector<double> one_call(9, 1.01);
    one_call[0] = 1.0;
    // The tenth entry is 1.0 again: a clamped value that leaked from the first frequency into the
    // second would put 1.01 there.
    std::vector<double> both = one_call;
    both.insert(both.end(), one_call.begin(), one_call.end());
    EXPECT_EQ(air.seen, both);

    // With the junctions, a reference of 0 or less becomes 50 ohm where they are added. The lines before them
    // are normalised to it as given, so that read at 50 ohm they are lines of z x 50 / z_ref. A positive
    // reference cancels out.
    const microstrip_substrate alumina;
    const microstrip_lange wired{classic_fingers, 610e-6, {2, 25e-6, 100e-6}, 90, 90, 3.1e-3};
    const microstrip_lange bare{classic_fingers, 610e-6, {0, 25e-6, 100e-6}, 90, 90, 3.1e-3};
    const auto network = [&](const microstrip_lange& coupler, mode_pair z, double z_ref) {
        return lange_ms_network(alumina, coupler, {{6.4, 5.4}, z, {1, 1}}, {6.5, z_ref}, 1e9,
                                ms_network_mode::with_junctions);
    };
    EXPECT_THAT(network(wired, {117, 20}, 40), NetworkNear(network(wired, {117, 20}, 50), 1e-13));
    // The scaled values are 117 x 50 / -30 = -195 and 20 x 50 / -30 = -33.3.
    EXPECT_THAT(network(bare, {117, 20}, -30), NetworkNear(network(bare, {-195, -100.0 / 3}, 50), 1e-13));
}

TEST(MicrostripLange, ThickFingersNeverHaveGain)
{
    microstrip_substrate thick({635e-6, 9.8}, gold(60e-6));
    thick.setup_metal_dc();
    thick.set_frequency(10e9);
    // From 12.7 um to about 190 um of gap, against metal 60 um thick. A negative factor in either
    // mode would make the line amplify.
    for (double g = 0.02; g < 0.3; g += 0.005) {
        const mode_pair factors =
            lange_ms_conductor_loss_factors(thick, {0.11, g, open_cover, 60.0 / 635, 9.8}, {117, 20});
        EXPECT_GE(std::min(factors.even, factors.odd), 0) << g;
    }
}

TEST(MicrostripLange, TakesItsReferenceStripAsWideAsTheFingerCountSays)
{
    // Of 4.9 fingers there are four, but the strip that stands for them all spans 4.9 pitches less a gap.
    struct width_spy final : microstrip_substrate {
        mutable std::vector<double> widths;
        void microstrip_line(loss_mode mode, double width, line_blocks& blocks) const override
        {
            widths.push_back(width);
            microstrip_substrate::microstrip_line(mode, width, blocks);
        }
    };
    width_spy alumina;
    network_of(classic{4.9}.on(alumina), 1e9);
    // Each() also accepts an empty list, so the check for calls has to stand beside it. The width
    // is 4.9 x 120 - 50 = 538 um, where four fingers would give 430 um.
    EXPECT_THAT(alumina.widths,
                AllOf(testing::Not(testing::IsEmpty()), testing::Each(Near(4.9 * 120e-6 - 50e-6, 1e-12))));
}

TEST(MicrostripLange, RefusesWhatItCannotModel)
{
    microstrip_substrate alumina;
    microstrip_substrate thick({635e-6, 9.8}, gold(200e-6));
    stripline_substrate stripline;
    const auto expect_refusal = [](const classic& coupler, Substrate& substrate, const char* text) {
        // The coupler is built inside the lambda, so a refusal counts whether it comes from the
        // constructor or from the network.
        EXPECT_THAT([&] { network_of(coupler.on(substrate), 1e9); }, Refuses(text));
    };
    expect_refusal({9}, alumina, "Encountered number of fingers out of model range [2,8]");
    expect_refusal({3}, alumina, "N must be an even number");
    expect_refusal({4, -1}, alumina, "The number of bond wires cannot be negative");
    expect_refusal({4, 0, 90, 0}, alumina, "Encountered metted angle line out of range [0, 90 ]");
    // Wires and angle are both wrong here, and the angle is reported, so it is checked first. The
    // next row takes the smallest positive double, which is refused like zero.
    expect_refusal({4, -1, 90.5}, alumina, "Encountered metted angle line out of range [0, 90 ]");
    expect_refusal({4, 0, 90, 5e-324}, alumina, "Encountered metted angle line out of range [0, 90 ]");
    expect_refusal({}, thick, "The fingers are too thick for their spacing");
    expect_refusal({}, stripline, unsupported_medium);
}

TEST(SpectralLange, IsTheSameCouplerOnEveryMediumThatIsTheSameStack)
{
    const dielectric alumina{635e-6, 9.8};
    GCPWSubstrate grounded(alumina, {});
    plain_substrate layered(medium::layered, alumina);
    cpw_substrate suspended(alumina);
    const auto coplanar = [](Substrate& substrate, double fingers) {
        return lange_coupler({3e9, 1, 3e9, 0.5e-3, 0.5e-3, fingers, 70e-6, 50e-6, 0, 1e-4, 1e-4, 90, 3e9},
                             substrate, length_kind::electrical);
    };
    // The layered form has one length fewer at the front and takes the finger count after the
    // width and gap, so the two parameter lists are not interchangeable.
    const lange_coupler on_layers({3e9, 1, 3e9, 0.5e-3, 70e-6, 50e-6, 4, 1e-4, 1e-4, 90, 3e9}, layered,
                                  length_kind::electrical);

    // They differ only in the short lines that join the fingers.
    EXPECT_THAT(scattering_of(on_layers, 3e9), NetworkNear(scattering_of(coplanar(grounded, 4), 3e9), 0.005));
    const complex_matrix s = scattering_of(coplanar(suspended, 4), 3e9);
    EXPECT_THAT(s, AllOf(IsLossless(1e-9), IsReciprocal(1e-9)));
    // An even split would give 0.707; 0.75 is already 56% of the power.
    EXPECT_GT(std::abs(s(1, 0)), 0.75);  // with the ground away, more of the field couples

    // These counts give no error. The scattering matrix is the identity, so the ports are left
    // open: each reflects its whole wave and passes nothing on. A count of 21 throws instead.
    for (const double fingers : {1, 2, 13})
        EXPECT_THAT(scattering_of(coplanar(grounded, fingers), 3e9),
                    NetworkNear(complex_matrix::identity(4), 1e-12));
    EXPECT_THROW(network_of(coplanar(grounded, 21), 3e9), invalid_parameter);
}

}  // namespace
}  // namespace pellam
