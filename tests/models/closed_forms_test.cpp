/*
 * Checks the models' scattering matrices and line constants against reference numbers and against
 * what physics demands: reciprocity, passivity, limits at zero frequency and zero length, and
 * symmetry when ports are exchanged. A test_host is given a substrate card, s_at returns the
 * matrix at one frequency and sweep one matrix for each entry in frequencies. Parameters that a
 * test leaves out take the model's defaults, so several expected values depend on those defaults.
 * Sizes are in metres and frequencies in hertz.
 */
#include "support/test_host.h"

namespace pellam {
namespace {

// MET1 is a resistivity in units of 1e-8 ohm metres: the test of the 17 micrometre line below sets
// 1.72 and expects 1.72e-8.
const settings lossy_chip{{"H", 100e-6},  {"ER", 12.9}, {"TAND", 1e-3},
                          {"MET1", 2.44}, {"T1", 2e-6}, {"RGH", 0.1e-6}};

/// Every swept closed-form model, at the size it would have on a chip.
const std::map<std::string, settings> on_a_chip = [] {
    // The width and gap shared by the models that have one line cross-section. The + adds the
    // settings a model needs besides.
    const settings line{{"W", 20e-6}, {"G", 15e-6}};
    return std::map<std::string, settings>{
        {"gcpwbridge", line + settings{{"LA", 60e-6}}},
        {"gcpw_crossbridge", line + settings{{"HA", 3e-6}, {"GAP", 5e-6}, {"D", 40e-6}}},
        {"gcpw_open_stub_physical", line + settings{{"GAP", 5e-6}, {"P", 300e-6}}},
        {"gcpw_open_stub_e", line + settings{{"GAP", 5e-6}, {"F", 20e9}}},
        {"gcpw_short_stub_physical", line + settings{{"P", 300e-6}}},
        {"gcpw_short_stub_electrical", line + settings{{"F", 20e9}}},
        {"gcpw_viahole", {{"D", 40e-6}}},
        {"gcpw_tapered_line", {{"W1", 20e-6}, {"W2", 60e-6}, {"G1", 15e-6}, {"G2", 40e-6}, {"P", 200e-6}}},
        {"gcpw_thinfilm_rb", {{"W", 30e-6}, {"G", 20e-6}, {"P", 50e-6}}},
        {"gcpwreci", {{"N", 2.5}, {"D", 200e-6}, {"W", 10e-6}, {"S", 10e-6}, {"SG", 30e-6}}},
        {"gcpwstep", {{"W1", 30e-6}, {"G1", 15e-6}, {"W2", 20e-6}, {"G2", 25e-6}}},
        {"gcpwtee", {{"W1", 20e-6}, {"W2", 25e-6}, {"W3", 15e-6}, {"Y", 60e-6}}},
        {"gcpwcross", {{"W1", 20e-6}, {"W3", 15e-6}, {"Y", 60e-6}}},
        {"gcpw_unmitered_bend", line},
        {"gcpw_mitered_bend", line},
        {"gcpw_bend_ground_plane_distance", {{"W", 20e-6}, {"Y", 50e-6}}}};
}();

TEST(ClosedForms, MatchAnIndependentImplementation)
{
    // Both bends that are not mitered are expected to give this same column at their default
    // sizes.
    const std::vector<complex> square_bend{{0.042872, 0.056918}, {0.796732, -0.600116}};
    test_host sim(copper_board);
    // Each row lists S11, S21 and so on, the response at all ports to a wave into port 1. Its
    // length is therefore also the expected number of ports.
    for (const auto& [model, first_column] : std::map<std::string, std::vector<complex>>{
             {"gcpwbridge", {{-0.000005, -0.002199}, {0.999994, -0.002491}}},
             {"gcpw_crossbridge", {{0.761435, 0.111450}, {0.092484, -0.631857}}},
             {"gcpw_open_stub_physical", {{-0.258568, -0.962125}}},
             {"gcpw_open_stub_e", {{0.277110, -0.947534}}},
             {"gcpw_short_stub_physical", {{-0.786278, 0.616340}}},
             {"gcpw_short_stub_electrical", {{0.276904, 0.947594}}},
             {"gcpw_viahole", {{-0.994685, 0.100662}}},
             {"gcpw_tapered_line", {{0.056051, 0.102479}, {-0.258656, -0.955654}}},
             {"gcpw_thinfilm_rb", {{0.333334, -0.001004}, {0.666530, -0.013057}}},
             {"gcpwreci", {{-0.972004, -0.234366}, {0.006520, -0.015409}}},
             {"gcpwstep", {{0.000009, 0.000889}, {0.999975, -0.007059}}},
             {"gcpwtee", {{0.032952, 0.444595}, {0.401601, -0.484973}, {0.553378, -0.313910}}},
             {"gcpwcross",
              {{-0.303882, 0.422397}, {0.350158, -0.334063}, {0.440697, -0.230867}, {0.440697, -0.230867}}},
             {"gcpw_unmitered_bend", square_bend},
             {"gcpw_bend_ground_plane_distance", square_bend},
             {"gcpw_mitered_bend", {{0.072339, 0.109071}, {0.826200, -0.547964}}}}) {
        const complex_matrix s = sim.s_at(5e9, model);
        // This has to stop the test, because the loop below indexes the list by the matrix's rows.
        ASSERT_EQ(s.rows(), first_column.size());
        // The relative tolerance is 0 and the absolute one 1e-6, in keeping with the six decimals
        // of the table.
        for (std::size_t port = 0; port < s.rows(); ++port)
            EXPECT_THAT(s(port, 0), Near(first_column[port], 0, 1e-6)) << model << " port " << port + 1;
    }
}

TEST(ClosedForms, AreReciprocalAndPassiveOnBoardsAndChips)
{
    test_host sim;
    sim.frequencies = {1e6, 1e7, 1e8, 1e9, 3e9, 1e10, 2e10, 4e10};
    for (const auto& [model, small] : on_a_chip) {
        // Board sizes are the defaults and need no settings. The chip card is only 100 micrometres
        // thick, so it is paired with the small sizes.
        for (const auto& [card, parameters] : {std::pair{copper_board, settings{}}, {lossy_chip, small}}) {
            sim.use_card(card);
            EXPECT_THAT(sim.sweep(model, parameters),
                        testing::Each(testing::AllOf(IsReciprocal(1e-9), IsPassive(1e-7))))
                << model;
        }
    }
}

TEST(ClosedForms, AreIdealAtDcWithLosslessMetal)
{
    const auto ideal = [](const std::string& model, std::size_t ports) -> complex_matrix {
        if (model == "gcpw_thinfilm_rb")
            return {{1. / 3, 2. / 3}, {2. / 3, 1. / 3}};  // 50 ohm in series
        // At zero frequency what remains is a plain connection of the ports, or an open end for
        // the open stubs. The other one-port models end in a short and reflect -1.
        return ports > 1 || model.starts_with("gcpw_open") ? ideal_star(ports) : complex_matrix{{-1}};
    };
    test_host sim;
    for (const auto& [model, small] : on_a_chip) {
        // Neither card sets MET1, which leaves the metal without resistance.
        for (const auto& [card, parameters] :
             {std::pair{settings{}, settings{}}, {{{"H", 100e-6}, {"ER", 12.9}}, small}}) {
            sim.use_card(card);
            const complex_matrix s = sim.s_at(0, model, parameters);
            EXPECT_THAT(s, NetworkNear(ideal(model, s.rows()), 1.5e-5)) << model;
        }
    }
}

TEST(ClosedForms, DoNotDependOnWhatWasComputedBefore)
{
    const settings layered{{"MET1", 1.7}, {"T1", 5e-6},  {"MET2", 1.7},
                           {"T2", 5e-6},  {"MET3", 7.0}, {"T3", 1e-6}};
    test_host sim(layered);
    for (const auto& [model, small] : on_a_chip) {
        // The sweep jumps up and down and passes through 0 before it ends at 5 GHz, so a value
        // kept from an earlier frequency would show in the last matrix.
        sim.frequencies = {20e9, 1e3, 7e9, 0, 5e9};
        const complex_matrix last = sim.sweep(model).back();
        // Committing the card again gives the second run a fresh start. The tolerance of 0 then
        // demands the identical result, not a close one.
        sim.use_card(layered);
        EXPECT_THAT(sim.s_at(5e9, model), NetworkNear(last, 0)) << model;
    }
}

TEST(Line, HasTheConstantsOfAnIndependentImplementation)
{
    test_host sim(copper_board);
    // The two lines differ in how their length is given, not in their cross-section, so their
    // constants per metre must agree.
    for (const char* model : {"gcpwtrl", "gcpwtrl_e"}) {
        const host::definition line = sim.define(model);
        for (const auto& [name, value] : {std::pair{"Ro", 1.01176},
                                          {"Lo", 3.8751e-7},
                                          {"Go", 0},
                                          {"Co", 8.70625e-11},
                                          {"Rs", 4.27427e-4},
                                          {"Gd", 1.09406e-12}})
            EXPECT_THAT(line.real(name), Near(value, 5e-6)) << model << ' ' << name;
    }
    // The last instance is the one of gcpwtrl_e, whose length is worked out from its electrical
    // length. 0.0215205 m times sqrt(3.8751e-7 * 8.70625e-11) s/m is a delay of 0.125 ns.
    EXPECT_THAT(sim.instances.back().real("l"), Near(0.0215205, 5e-6));
}

TEST(Line, WithoutAThicknessHasTheResistanceOf17Micrometres)
{
    test_host sim({{"MET1", 1.72}});
    const host::definition line = sim.define("gcpwtrl");
    // Resistivity over width times thickness, with the default width of 1 mm: 1.72e-8 / (1e-3 *
    // 17e-6) is about 1.012 ohm per metre.
    EXPECT_THAT(line.real("Ro"), Near(1.72e-8 / (1e-3 * 17e-6), 1e-12));
    // Rs is the skin-effect resistance without its factor of the square root of frequency, spread
    // over twice the 1 mm width.
    EXPECT_THAT(line.real("Rs"), Near(std::sqrt(pi * mu0 * 1.72e-8) / 2e-3, 1e-12));
}

TEST(Line, OverASecondLayerCountsThose17MicrometresFromTheStart)
{
    test_host sim({{"MET1", 1.7}, {"MET2", 2.4}, {"T2", 5e-6}});
    // The second round must repeat the first one's numbers although the via has used the same card
    // in between.
    for (int use = 0; use < 2; ++use) {
        const host::definition line = sim.define("gcpwtrl");
        EXPECT_THAT(line.real("Ro"), Near(0.835861, 2e-6));
        EXPECT_THAT(line.real("Lo"), Near(3.85740e-7, 2e-6));
        EXPECT_THAT(line.real("Rs"), Near(2.70696e-4, 2e-6));
        sim.define("gcpw_viahole");
    }
}

TEST(Stub, OfThickPerfectMetalIsLossless)
{
    // A thickness without MET1 describes perfect metal. The stub must then reflect everything, and
    // Rs must be exactly zero.
    test_host sim({{"T1", 17e-6}});
    EXPECT_THAT(sim.s_at(5e9, "gcpw_open_stub_physical"), IsLossless(1e-12));
    EXPECT_EQ(sim.define("gcpwtrl").real("Rs"), 0);
}

TEST(Stub, OfNoLengthIsItsEndAloneWhicheverWayTheLengthGoesToZero)
{
    test_host sim({{"TAND", 0.02}});
    for (const char* model : {"gcpw_open_stub_physical", "gcpw_short_stub_physical"}) {
        const complex_matrix end = sim.s_at(10e9, model, {{"P", 0.0}});
        EXPECT_THAT(end, IsPassive(0)) << model;
        // Lengths just above and just below zero must both come close to the result at zero, so a
        // division by the length or a special case for zero would show up as a jump. Negative
        // lengths are accepted for this reason.
        for (const double length : {1e-12, -1e-12})
            EXPECT_THAT(sim.s_at(10e9, model, {{"P", length}}), NetworkNear(end, 1e-8)) << model;
    }
}

TEST(Stub, OfAQuarterWaveIncludesItsEndAndInvertsIt)
{
    test_host sim;
    // E is the electrical length in degrees at the frequency F. The stubs are evaluated at that
    // same frequency, where a quarter wave turns an open end into a short, -1, and a short into an
    // open, +1.
    const settings quarter_wave{{"E", 90.0}, {"F", 8e9}};
    EXPECT_THAT(sim.s_at(8e9, "gcpw_open_stub_e", quarter_wave + settings{{"GAP", 0.1e-3}})(0, 0),
                Near(-1.0, 1e-9));
    EXPECT_THAT(sim.s_at(8e9, "gcpw_short_stub_electrical", quarter_wave)(0, 0), Near(1.0, 1e-9));
}

TEST(Via, HasItsInternalReactanceUnlessTheHostsOptionSaysOtherwise)
{
    test_host sim(copper_board);
    const auto impedance = [&](const settings& parameters) {
        const complex s = sim.s_at(1e9, "gcpw_viahole", parameters)(0, 0);
        // Turns the reflection of the single port back into an impedance, with 50 ohm as the
        // reference.
        return 50.0 * (1.0 + s) / (1.0 - s);
    };
    const complex with = impedance({{"D", 0.2e-3}});
    // The skin-effect resistance of a cylinder 1 mm long, its surface being the circumference pi *
    // D wide. At 1 GHz and D = 0.2 mm this is about 0.013 ohm.
    EXPECT_THAT(with.real(), Near(std::sqrt(pi * 1e9 * mu0 * 1.72e-8) * 1e-3 / (pi * 0.2e-3), 1e-5));
    // A DG of 0 counts as not given, so D holds for both ends. Otherwise the mean of the two
    // counts, and 0.1 mm with 0.3 mm equals 0.2 mm throughout.
    EXPECT_THAT(impedance({{"D", 0.2e-3}, {"DG", 0.0}}), Near(with, 1e-12));
    EXPECT_THAT(impedance({{"D", 0.1e-3}, {"DG", 0.3e-3}}), Near(with, 1e-12));

    // The option takes away the internal reactance and leaves that of the 0.32136 nH inductance.
    // The part removed is as large as the resistance, as the skin effect has it for a thick
    // conductor.
    sim.options["KORV"] = 1;
    const complex without = impedance({{"D", 0.2e-3}});
    EXPECT_THAT(without.imag(), Near(two_pi * 1e9 * 3.2136e-10, 1e-5));
    EXPECT_THAT(with - without, Near(1i * with.real(), 1e-9));
}

TEST(Taper, TurnedAroundExchangesItsPortsUnderEitherLaw)
{
    test_host sim(copper_board);
    // These are the default end sizes in the opposite order, so the first ports trade places with
    // the second.
    const settings reversed{{"W1", 2e-3}, {"G1", 0.75e-3}, {"W2", 1e-3}, {"G2", 0.5e-3}};
    const complex_matrix linear = sim.s_at(9e9, "gcpw_tapered_line");
    EXPECT_THAT(sim.s_at(9e9, "gcpw_tapered_line", reversed), NetworkNear(linear.reordered({1, 0}), 1e-12));

    const settings law{{"TAPER", "ExpWidth"}};
    const complex_matrix exponential = sim.s_at(9e9, "gcpw_tapered_line", law);
    EXPECT_THAT(sim.s_at(9e9, "gcpw_tapered_line", law + reversed),
                NetworkNear(exponential.reordered({1, 0}), 1e-12));
    // The two bounds show that TAPER has an effect at all, more than 1e-3, and that the
    // exponential law still stays close to the linear one.
    EXPECT_THAT(exponential,
                testing::AllOf(NetworkNear(linear, 0.05), testing::Not(NetworkNear(linear, 1e-3))));
}

TEST(Film, ThatIsLongAndLossyLetsNothingThrough)
{
    test_host sim;
    const complex_matrix s = sim.s_at(20e9, "gcpw_thinfilm_rb", {{"P", 0.1}});
    // Exactly zero, which a result that is not a number would fail as well. The reflection is then
    // that of an endless line, so 0.1 m and 0.02 m must agree.
    EXPECT_EQ(s(1, 0), 0.0);
    EXPECT_THAT(s(0, 0), Near(sim.s_at(20e9, "gcpw_thinfilm_rb", {{"P", 0.02}})(0, 0), 1e-12));
    // Without resistance the film is a plain connection at zero frequency.
    EXPECT_THAT(sim.s_at(0, "gcpw_thinfilm_rb", {{"RB", 0.0}}), NetworkNear(ideal_star(2), 1e-9));
}

TEST(Spiral, KeepsASensibleInductanceWhenItsTurnsAreFarApart)
{
    test_host sim({{"H", 100e-6}});
    for (const auto& [spacing, inductance] : {std::pair{10e-6, 3.3e-9}, {18e-6, 2.63e-9}}) {
        const settings spiral{{"N", 3.0}, {"D", 300e-6}, {"W", 10e-6}, {"S", spacing}};
        const complex_matrix s = sim.s_at(10e6, "gcpwreci", spiral);
        // The series element of the two-port, its B in chain parameters. Squaring S21 stands for
        // S12 * S21, which holds because the model is reciprocal. At 10 MHz its imaginary part
        // over the angular frequency gives the inductance.
        const complex series = 50.0 * ((1.0 + s(0, 0)) * (1.0 + s(1, 1)) - square(s(1, 0))) / (2.0 * s(1, 0));
        EXPECT_THAT(series.imag() / (two_pi * 10e6), Near(inductance, 0.01));
    }
}

TEST(Spiral, MayBeThickerThanItIsWide)
{
    test_host sim;
    // The 6 micrometre thickness exceeds the 5 micrometre width. The resistance must stay positive
    // there, so the result has to be passive and to show a clear loss.
    const settings spiral{{"N", 2.5}, {"D", 200e-6}, {"W", 5e-6}, {"S", 5e-6}, {"T", 6e-6}, {"RB", 1.72}};
    EXPECT_THAT(sim.s_at(2e9, "gcpwreci", spiral),
                testing::AllOf(IsPassive(0), testing::Not(IsLossless(1e-3))));
}

TEST(Tee, WithItsThroughArmsExchangedExchangesTheirPorts)
{
    test_host sim({{"HU", 2e-3}});
    // One through arm is set and the other keeps its default, which is the same for both. Setting
    // W2 instead therefore gives the mirrored tee, with ports 1 and 2 exchanged and the side arm
    // left in place.
    const complex_matrix s = sim.s_at(5e9, "gcpwtee", {{"W1", 2e-3}, {"W3", 0.5e-3}});
    EXPECT_THAT(sim.s_at(5e9, "gcpwtee", {{"W2", 2e-3}, {"W3", 0.5e-3}}),
                NetworkNear(s.reordered({1, 0, 2}), 1e-12));
    EXPECT_THAT(s, IsLossless(1e-12));
}

}  // namespace
}  // namespace pellam
