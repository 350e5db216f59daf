/*
 * Checks the scattering matrices of the two Lange coupler models, one given a physical length and
 * the other an electrical one. A test puts a card and often a sweep into a host, runs a model and
 * compares the result with fixed figures, with another run or with physical laws. Tolerance 0 is
 * used where two runs must solve the same problem and so agree exactly. The first column of a
 * matrix is the response to a wave entering port 1.
 */
#include "support/test_host.h"

#include <random>

namespace pellam {
namespace {

using testing::AllOf;
using testing::Each;

const settings alumina{{"H", 635e-6}, {"ER", 9.8}};
const settings classic{{"N", 4.0}, {"W", 70e-6}, {"S", 50e-6}, {"SO", 0.0}, {"E", 90.0}, {"F", 3e9}};
// Port 1 is joined to port 3 and port 2 to port 4, without reflection.
const complex_matrix two_throughs{{0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}};

void expect_magnitudes(const complex_matrix& s, std::array<double, 4> expected, double tolerance)
{
    for (std::size_t port = 0; port < 4; ++port)
        EXPECT_NEAR(std::abs(s(port, 0)), expected.at(port), tolerance) << "port " << port + 1;
}

TEST(Lange, TheDefaultsMatchAnIndependentImplementation)
{
    test_host sim(copper_board);
    for (const auto& [model, first_column] :
         std::map<std::string, complex_matrix>{{"gcpwlange_physical",
                                                {{{0.003067, -0.014482},
                                                  {0.261237, -0.093598},
                                                  {-0.133952, -0.941071},
                                                  {0.116766, -0.002451}}}},
                                               {"gcpwlange_electrical",
                                                {{{-0.260810, 0.133349},
                                                  {0.087912, -0.103756},
                                                  {-0.672359, -0.608362},
                                                  {-0.149717, 0.091619}}}}})
        EXPECT_THAT(sim.s_at(5e9, model).select({0, 1, 2, 3}, {0}), NetworkNear(first_column, 1e-5)) << model;
}

// The sweeps 1, 2, 5 and 5, 2, 1 and 2, 4 GHz share the midpoint 3 GHz, so their results at 2 GHz
// must be identical. In 2, 5, 1 the highest frequency is in the middle and does not count: the
// midpoint is 1.5 GHz, as for 1, 2.
TEST(Lange, SolvesItsLinesHalfwayBetweenTheFirstAndTheLastFrequencyAsTheHostGivesThem)
{
    test_host sim(copper_board);
    const auto at_2ghz = [&](const std::string& model, const std::vector<double>& sweep) {
        sim.frequencies = sweep;
        return sim.sweep(model).at(std::ranges::find(sweep, 2e9) - sweep.begin());
    };
    for (const char* model : {"gcpwlange_physical", "gcpwlange_electrical"}) {
        const complex_matrix at_3ghz = at_2ghz(model, {1e9, 2e9, 5e9});
        EXPECT_THAT(at_2ghz(model, {5e9, 2e9, 1e9}), NetworkNear(at_3ghz, 0)) << model;
        EXPECT_THAT(at_2ghz(model, {2e9, 4e9}), NetworkNear(at_3ghz, 0)) << model;
        EXPECT_THAT(at_2ghz(model, {2e9, 5e9, 1e9}), NetworkNear(at_2ghz(model, {1e9, 2e9}), 0)) << model;
        // Solved at 2 GHz the result must differ; otherwise a model that ignored the sweep would
        // pass the checks above.
        EXPECT_THAT(at_2ghz(model, {2e9}), testing::Not(NetworkNear(at_3ghz, 1e-6))) << model;
    }
}

// The phases differ by 89.511 degrees, and the squares of the four magnitudes add up to 1 because
// the card has no loss.
TEST(Lange, TheClassicDesignSplitsEvenlyInQuadrature)
{
    test_host sim(alumina);
    const complex_matrix s = sim.s_at(3e9, "gcpwlange_electrical", classic);
    expect_magnitudes(s, {0.027370, 0.708782, 0.704406, 0.026309}, 1e-6);
    EXPECT_NEAR(degrees(s(1, 0)), -1.507, 1e-3);
    EXPECT_NEAR(degrees(s(2, 0)), -91.018, 1e-3);
    // A fractional N is cut down, so 4.9 gives exactly the coupler with 4.
    EXPECT_THAT(sim.s_at(3e9, "gcpwlange_electrical", classic + settings{{"N", 4.9}}), NetworkNear(s, 0));
}

TEST(Lange, ModesThatLieCloseTogetherAreAllFound)
{
    test_host sim({{"H", 635e-6}, {"ER", 12.9}});
    expect_magnitudes(sim.s_at(1e9, "gcpwlange_electrical", {{"N", 6.0}, {"W", 10e-6}, {"S", 10e-6}}),
                      {0.04038, 0.84090, 0.53601, 0.06285}, 1e-5);
}

TEST(Lange, OneWhoseModesAreThoseOfItsBoxGetsNoInfiniteLength)
{
    test_host sim({{"H", 634e-6}, {"ER", 9.8}, {"TAND", 0.00295}, {"MET1", 2.98}});
    sim.frequencies = {99.2e9};
    const settings coupler{{"N", 6.0}, {"W", 177e-6}, {"S", 34.8e-6}, {"SO", 2.65e-3}, {"F", 99.2e9}};
    EXPECT_EQ(sim.refusal("gcpwlange_electrical", coupler),
              "Root not found due to machine numerical limitation");
}

TEST(Lange, ALosslessOneConductsAtDcAndWithoutLength)
{
    test_host sim;
    sim.frequencies = {0, 1, 99, 100, -5};
    for (const double length : {0.0, 1e-3, 2e-3, 3.3e-3, 5e-3, 20e-3})
        EXPECT_THAT(sim.sweep("gcpwlange_physical", {{"P", length}}), Each(NetworkNear(two_throughs, 3e-6)))
            << length;
    EXPECT_GT(std::abs(sim.s_at(1e9, "gcpwlange_physical", {{"P", 0.0}})(2, 0)), 0.99);
}

TEST(Lange, Below100HzItsFingersAreResistorsAndSaySo)
{
    test_host sim(copper_board);
    testing::internal::CaptureStdout();
    const complex_matrix s = sim.s_at(50, "gcpwlange_physical");
    const std::string printed = testing::internal::GetCapturedStdout();

    // One finger has 6.745e-3 ohm, whose inverse is the 148.256 printed. Two in parallel have
    // 3.37e-3 ohm, and a series R between 50 ohm ports reflects R / (100 + R), about 3.4e-5.
    const double two_fingers = 1.72e-8 * 5e-3 / (0.75e-3 * 17e-6) / 2;
    EXPECT_THAT(s(0, 0).real(), Near(two_fingers / (100 + two_fingers), 1e-4));
    EXPECT_THAT(printed, AllOf(testing::StartsWith("result[ 9]= 148.256"),
                               testing::HasSubstr("result[ 36]= 148.256")));
}

// By MET / T the first layer has about a thousand times the sheet resistance of the second. Used
// alone it would pull the transmission well below the lossless 0.704.
TEST(Lange, AThinAdhesionLayerDoesNotTakeThePlaceOfTheGold)
{
    test_host sim(alumina + settings{{"MET1", 42.0}, {"T1", 50e-9}, {"MET2", 2.44}, {"T2", 3e-6}});
    EXPECT_NEAR(std::abs(sim.s_at(3e9, "gcpwlange_electrical", classic)(2, 0)), 0.70, 0.01);
}

TEST(Lange, IsSolvedWhenTheFirstSearchMeetsAModeOfTheBox)
{
    // Near 20 GHz on 1.4 mm of a high permittivity, a mode of the shielding box lies among the fingers'
    // four. The first search takes it for one of them, whose currents then depend on the others'.
    test_host sim({{"H", 1.4088761854039681e-3}, {"ER", 10.799607537422464}});
    sim.frequencies = {19.877647997810169e9};
    const settings coupler{{"N", 4.0},
                           {"W", 5.6343637971360384e-05},
                           {"S", 7.8915182996869515e-05},
                           {"SO", 2.9860516413835222e-3},
                           {"F", 19.877647997810169e9}};
    EXPECT_THAT(sim.s_at(19.877647997810169e9, "gcpwlange_electrical", coupler),
                AllOf(IsReciprocal(1e-9), IsLossless(1e-7)));
}

TEST(Lange, RandomCouplersOnBoardsAndChipsAreSolvedAndObeyThePhysics)
{
    std::mt19937 random(1);
    // Spreads values evenly on a logarithmic scale: a draw of one half between 100e-6 and 1.6e-3
    // gives 400e-6. The seed is fixed, so an extra draw anywhere changes the couplers that follow.
    const auto between = [&](double low, double high) {
        return low * std::pow(high / low, static_cast<double>(random()) / 0x1p32);
    };
    test_host sim;
    for (int trial = 0; trial < 120; ++trial) {
        const double h = between(100e-6, 1.6e-3);
        const double f = between(1e-5, 2e-2) * c0 / h;
        // Four lossless trials alternate with four lossy ones while N runs from 3 to 6, so both
        // kinds meet each N. SO is zero in every third trial, which reaches all combinations
        // within 24 trials.
        const bool lossy = trial / 4 % 2 == 1;
        const settings slab{{"H", h}, {"ER", between(2.2, 12.9)}};
        const settings coupler{{"N", 3.0 + trial % 4},
                               {"W", h * between(0.02, 0.3)},
                               {"S", h * between(0.02, 0.3)},
                               {"SO", trial % 3 == 0 ? 0 : h * between(0.2, 2)},
                               {"WA", h / 20},
                               {"HA", h / 20},
                               {"F", f}};
        SCOPED_TRACE(testing::PrintToString(slab + coupler));
        sim.use_card(lossy ? slab + settings{{"TAND", 0.002}, {"MET1", 2.44}, {"T1", 3e-6}} : slab);
        // The midpoint of this sweep is f, so the lines are solved at the coupler's own F.
        sim.frequencies = {0.5 * f, f, 1.5 * f};
        const std::vector<complex_matrix> networks = sim.sweep("gcpwlange_electrical", coupler);
        EXPECT_THAT(networks, Each(AllOf(IsReciprocal(1e-9), IsPassive(1e-7))));
        if (!lossy) {
            EXPECT_THAT(networks, Each(IsLossless(1e-7)));
        }
    }
}

}  // namespace
}  // namespace pellam
