/*
 * Checks how the models turn down bad input: with which text, in which order of precedence, and
 * without harm to the host. Most tests are tables that change a few values from the defaults and
 * compare the single complaint with an exact text. The last test instead puts extreme values into
 * the parameters and the sweep of each device model. It accepts either finite numbers or a
 * refusal, and repeats an ordinary definition after each attempt to show that nothing has leaked
 * into it.
 */
#include "support/test_host.h"

#include <ctime>

namespace pellam {
namespace {

using testing::HasSubstr;

const std::string not_finite = "The result is not finite: the parameters are outside the range of the model";

// The order of the fields matters: the tables fill them by position and expect_refusals unpacks
// them the same way.
struct refusal_case {
    std::string model;
    settings card;
    settings parameters;
    std::string text;
};

// One host runs all cases, and each case replaces the card, so a bad card does not reach the next
// one. The text must match in full, including any line break at its end.
void expect_refusals(const std::vector<refusal_case>& cases, double f = 5e9)
{
    test_host sim;
    sim.frequencies = {f};
    for (const auto& [model, card, parameters, text] : cases) {
        sim.use_card(card);
        EXPECT_EQ(sim.refusal(model, parameters), text) << model;
    }
}

// Many rows break two rules at once, and the text shows which is checked first. For gcpwreci, ER
// below 1 wins over N=0, which a later row shows to be an error by itself. The order differs
// between models: gcpwtrl reports its width before the unknown substrate, while gcpwcross reports
// the substrate before its widths.
TEST(Refusals, AModelsOwnComplaintsComeFirstAndInTheirOrder)
{
    const std::string below_one = "Dielectric constant must be greater or equal to 1";
    const std::string too_thick = "Conductor thickness exceeds model limit [T<0.5H, T/B<=0.25, T<W].";
    const std::string no_line = "Model is implemented in GCPW only";
    const std::string no_room = "The size of the inductor cannot accommodate the number of turns.";
    const settings air{{"ER", 0.999}};
    const settings nowhere{{"SUBSTRATE", "none"}};
    expect_refusals({
        {"gcpwtrl",
         {},
         nowhere + settings{{"W", -1e-3}},
         "The physical width (w = -0.001) has to be positive"},
        {"gcpwtrl_e", {}, {{"G", 0.0}, {"F", 0.0}}, no_line},
        {"gcpwtrl", {{"H", 0.0}}, {}, "Input data: substrate height h < 0.0, or h = 0.0"},
        {"gcpwbridge", air, {{"LA", 1e-3}}, below_one},
        {"gcpwbridge",
         {},
         {{"LA", 2.99e-3}, {"HA", 0.0}},
         "Air bridge length should be larger or equal to W+2G"},
        {"gcpw_crossbridge",
         {},
         {{"G", -0.25e-3}},
         "akkd: Elliptic integral modulus K is out of range [0,1]"},
        {"gcpw_open_stub_e", air, {}, below_one},
        {"gcpw_open_stub_physical", {{"T1", 0.6e-3}}, {}, too_thick},
        {"gcpw_short_stub_physical", {{"T1", 20e-6}}, {{"W", 10e-6}}, too_thick},
        {"gcpw_tapered_line",
         {},
         nowhere + settings{{"TAPER", "exp"}},
         "Taper type (EXP) not found. Use taper types: LinWidth (default), ExpWidth"},
        {"gcpw_tapered_line", {}, {{"W2", 0.0}, {"P", 0.0}}, "Encountered negative line width value"},
        {"gcpw_tapered_line", {}, {{"P", 1e-10}}, "Physical length is below model limit"},
        {"gcpw_tapered_line", {}, {{"G1", -1e-3}}, no_line},
        {"gcpw_thinfilm_rb", {}, {{"T", 1e-38}, {"P", 0.0}}, "Parameter T too small in element"},
        {"gcpw_thinfilm_rb", {}, {{"W", 1e-38}}, "Width should be greater than zero"},
        {"gcpwreci", air, {{"N", 0.0}}, below_one},
        {"gcpwreci", {}, {{"N", 0.0}}, "Number of turns below model limit [>0.0]"},
        {"gcpwreci",
         {{"MET1", 1.72}},
         {{"N", 1.25}},
         "Encountered non-zero bulk resistivity and zero thickness value\n"},
        {"gcpwreci", {}, {{"N", 1.25}}, "Number of turns should be integer multiple of 0.5"},
        {"gcpwreci", {}, {{"N", 7.0}}, no_room},
        {"gcpwreci", {}, {{"N", 20000.0}}, no_room},
        {"gcpwcross", {}, nowhere + settings{{"W1", 3e-3}}, "Substrate (none) not found"},
        {"gcpwcross", air, {{"W3", 3e-3}}, "Y must be greater than both W1 and W3"},
        {"gcpwcross", air, {}, below_one},
        {"gcpwstep", air, {{"G1", 1.5e-3}}, "G2 has to be greater than G1"},
        {"gcpwstep", air, {}, below_one},
        {"gcpw_bend_ground_plane_distance", {}, {{"Y", 1e-3}}, no_line},
        {"gcpwlange_physical",
         {},
         {{"S", 0.0}},
         "Encountered an extraneous or zero gap between two given lines"},
        {"gcpwlange_physical", {{"ER", 1.0}}, {}, "Root not found due to machine numerical limitation"},
    });
}

// An infinite W1 fails the model's own comparison with Y and gets that text. An infinite Y
// satisfies the comparison, and a NaN does not trip it, so both reach the general check, which
// names the parameter. An empty or infinite sweep is reported later still.
TEST(Refusals, AModelsOwnComplaintComesBeforeThoseOfValuesThatAreNotFiniteAndOfTheSweep)
{
    const std::string wider = "Y must be greater than both W1 and W3";
    const std::string narrower = "G2 has to be greater than G1";
    test_host sim;
    for (const auto& [model, parameters, sweep, text] :
         std::vector<std::tuple<std::string, settings, std::vector<double>, std::string>>{
             {"gcpwcross", {{"W1", infinity}}, {5e9}, wider},
             {"gcpwcross", {{"Y", -infinity}}, {5e9}, wider},
             {"gcpwcross", {{"W3", 3e-3}}, {}, wider},
             {"gcpwcross", {{"W3", 3e-3}}, {infinity}, wider},
             {"gcpwcross", {{"Y", infinity}}, {5e9}, "Y=inf not valid"},
             {"gcpwcross", {{"W1", not_a_number}}, {5e9}, "W1=nan not valid"},
             {"gcpwstep", {{"G1", infinity}}, {5e9}, narrower},
             {"gcpwstep", {{"G2", -infinity}}, {5e9}, narrower},
             {"gcpwstep", {{"G2", 1e-3}}, {}, narrower},
             {"gcpwstep", {{"G2", infinity}}, {5e9}, "G2=inf not valid"},
             {"gcpwstep", {{"G1", not_a_number}}, {5e9}, "G1=nan not valid"}}) {
        sim.frequencies = sweep;
        EXPECT_EQ(sim.refusal(model, parameters), text) << model << ' ' << testing::PrintToString(parameters);
    }
}

// The count of 1 shows that the frequencies were requested before the refusal, and no more than
// once. The unknown substrate is not what gets reported.
TEST(Refusals, TheTaperLawIsCheckedOnceTheHostHasGivenItsFrequencies)
{
    test_host sim;
    EXPECT_EQ(sim.refusal("gcpw_tapered_line", {{"TAPER", "exp"}, {"SUBSTRATE", "none"}}),
              "Taper type (EXP) not found. Use taper types: LinWidth (default), ExpWidth");
    EXPECT_EQ(sim.frequency_requests, 1U);
}

TEST(Refusals, TheTeeAlsoPrintsItsComplaint)
{
    // Capturing has to begin before expect_refusals, which creates its own host and commits the
    // model inside.
    testing::internal::CaptureStdout();
    expect_refusals({{"gcpwtee", {{"ER", 0.5}}, {}, "Dielectric constant must be greater or equal to 1.0."}});
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                HasSubstr("  Exception: Dielectric constant must be"));
}

// Each name is tried alone with the other parameters at their defaults. Some limits have two
// sides: the tee refuses widths of 0 and of 4e-3. The Lange coupler refuses N=2.9 and N=7, which
// leaves whole counts from 3 to 6.
TEST(Refusals, AnImpossibleParameterIsNamed)
{
    test_host sim;
    for (const auto& [model, names, value] :
         std::vector<std::tuple<std::string, std::vector<std::string>, double>>{
             {"gcpwtrl_e", {"F"}, 0},
             {"gcpwbridge", {"W", "G", "HA"}, 0},
             {"gcpw_crossbridge", {"HA", "GAP"}, 0},
             {"gcpw_open_stub_physical", {"GAP"}, 0},
             {"gcpw_open_stub_e", {"GAP", "F"}, -1},
             {"gcpw_short_stub_electrical", {"F"}, 0},
             {"gcpw_viahole", {"D"}, 0},
             {"gcpw_thinfilm_rb", {"P"}, 0},
             {"gcpw_thinfilm_rb", {"RB"}, -1},
             {"gcpwreci", {"W", "S", "HA"}, 0},
             {"gcpwreci", {"WA", "SG", "T", "RB"}, -1},
             {"gcpwstep", {"W1", "G1", "W2"}, 0},
             {"gcpwcross", {"W1", "W3"}, 0},
             {"gcpwtee", {"W1", "W2", "W3", "Y"}, 0},
             {"gcpwtee", {"W1", "W2", "W3"}, 4e-3},
             {"gcpwlange_electrical", {"W", "WA", "F"}, 0},
             {"gcpwlange_physical", {"S", "SO"}, -1},
             {"gcpwlange_physical", {"N"}, 2.9},
             {"gcpwlange_electrical", {"N"}, 7}})
        for (const std::string& name : names)
            EXPECT_EQ(sim.refusal(model, {{name, value}}),
                      name + "=" + testing::PrintToString(value) + " not valid")
                << model;

    // Values on the card are named in the same way as those of the instance. In the last row D=100
    // makes room for the turns, so the upper limit on N is reached; with the default D, N=20000 is
    // refused for lack of room instead.
    expect_refusals({{"gcpwbridge", {{"H", 0.0}}, {}, "H=0 not valid"},
                     {"gcpw_viahole", {{"H", -1.0}}, {}, "H=-1 not valid"},
                     {"gcpw_tapered_line", {{"ER", -2.0}}, {}, "ER=-2 not valid"},
                     {"gcpwlange_physical", {{"H", 0.0}}, {}, "H=0 not valid"},
                     {"gcpwlange_physical", {{"ER", 0.0}}, {}, "ER=0 not valid"},
                     {"gcpwlange_physical", {{"HU", -1.0}}, {}, "HU=-1 not valid"},
                     {"gcpwreci", {}, {{"N", 10001.0}, {"D", 100.0}}, "N=10001 not valid"}});
}

TEST(Refusals, AResultThatIsNotFiniteIsNeverDelivered)
{
    // A Lange bridge of length 2 (W + S + HA) <= 0 has no inductance, and the coupler no admittance.
    const std::string no_admittance = "Encountered a singular matrix during conversion to Y matrix";
    // These values get past the checks of single parameters and fail only in the calculation. In
    // the row that gives W, S and HA, the sum is written out so that W + S + HA cancels to exactly
    // zero; a negative length is refused with the same text.
    expect_refusals(
        {{"gcpwbridge", {}, {{"WA", 0.0}}, not_finite},
         {"gcpwtrl", {{"T1", 70e-6}}, {{"G", 50e-6}}, not_finite},
         {"gcpwstep", {}, {{"W1", 0.2e-3}, {"G1", 0.1e-3}, {"W2", 1e-3}, {"G2", 0.2e-3}}, not_finite},
         {"gcpwstep", {}, {{"W1", 1e-3}, {"G2", 1.0001e-3}}, not_finite},
         {"gcpw_short_stub_physical", {{"T1", 70e-6}, {"MET1", 1.72}}, {{"G", 75e-6}}, not_finite},
         {"gcpwlange_physical", {}, {{"HA", -1.3e-3}}, no_admittance},
         {"gcpwlange_physical",
          {},
          {{"W", 0.75e-3}, {"S", 0.5e-3}, {"HA", -(0.75e-3 + 0.5e-3)}},
          no_admittance},
         {"gcpwlange_electrical", {}, {{"HA", -1.3e-3}}, no_admittance}},
        1e6);
}

// A final width of 2000 m would need sections without practical end at 5 GHz, so the limit has to
// stop the work and not merely its result.
TEST(Refusals, ATaperIsNotCutIntoEndlessSections)
{
    expect_refusals({{"gcpw_tapered_line",
                      {},
                      {{"W2", 2000.0}},
                      "The taper is too wide for this frequency: it needs more than 10000 sections"}});
}

#ifdef NDEBUG
constexpr std::clock_t longest_commit = CLOCKS_PER_SEC;
#else
constexpr std::clock_t longest_commit = 30 * CLOCKS_PER_SEC;  // unoptimised or instrumented
#endif

/// Commits, and expects either finite numbers or a clean refusal, and soon. Answers the refusal, if any.
std::string survive(test_host& sim, const std::string& model, const settings& parameters)
{
    // By the C standard std::clock counts processor time, so waiting for other programs does not
    // use up the limit.
    const std::clock_t start = std::clock();
    const bool accepted = sim.commit(model, parameters) != failed;
    EXPECT_LT(std::clock() - start, longest_commit);
    // A refused commit leaves no definition to inspect. Callers read an empty answer as
    // acceptance.
    if (!accepted)
        return sim.the_one_error();

    const auto finite = testing::Truly([](double x) { return std::isfinite(x); });
    for (const host::definition& defined : {sim.models.at(0), sim.instances.at(0)}) {
        EXPECT_TRUE(defined.committed);
        EXPECT_THAT(defined.data, testing::Each(finite));
        // Text values such as NONUNIFORM are counted as 0, so that only numbers can fail.
        for (const auto& [name, value] : defined.parameters)
            EXPECT_THAT(std::holds_alternative<double>(value) ? std::get<double>(value) : 0, finite) << name;
    }
    return "";
}

// Asks for names by rising index until the host object answers null. They are put in upper case to
// match the refusals, such as "W1=nan not valid", and the three parameters that take text are left
// out.
std::vector<std::string> numeric_parameters(host::object topology, host::method<const char*(u32)> name_at)
{
    std::vector<std::string> names;
    for (u32 i = 0; const char* shown = topology(name_at, i); ++i) {
        std::string name = shown;
        for (char& c : name)
            c = static_cast<char>(std::toupper(c));
        if (name != "SUBSTRATE" && name != "TAPER" && name != "TYPE")
            names.push_back(name);
    }
    return names;
}

TEST(BadInput, NoValueOfAnyParameterOrFrequencyHarmsTheHost)
{
    const std::vector<double> good_sweep{0, 1e6, 5e9};
    test_host sim;
    const auto card_parameters =
        numeric_parameters(sim.batch_of("gcpw")(host::get_topology, 0), host::model_parameter_name);
    for (const std::string& model : sim.device_models()) {
        // Restores the card and the sweep, then defines the model with its defaults. The name is
        // left out of the answer because it counts up with each definition and would differ every
        // time.
        const auto usual = [&] {
            sim.use_card(copper_board);
            sim.frequencies = good_sweep;
            const host::definition defined = sim.define(model);
            return std::pair(defined.data, defined.parameters);
        };
        // Taken before any bad value is tried, as the reference for all later comparisons.
        const auto expected = usual();
        const auto try_value = [&](const std::string& name, double value, const settings& parameters) {
            SCOPED_TRACE(testing::Message() << model << ' ' << name << '=' << value);
            const std::string text = survive(sim, model, parameters);
            // These infinities fail a comparison between two parameters before the general check
            // can name them.
            const bool too_wide = value == infinity && model == "gcpwcross" && (name == "W1" || name == "W3");
            const bool too_narrow = value == infinity && model == "gcpwstep" && name == "G1";
            if (too_wide || too_narrow) {
                EXPECT_THAT(text, testing::EndsWith(too_wide ? "W1 and W3" : "greater than G1"));
            } else if (std::isnan(value) || value == infinity) {
                // Only NaN and plus infinity must be refused by name. Minus infinity may meet a
                // model's own complaint first, and the finite extremes may be accepted.
                EXPECT_THAT(text,
                            testing::AllOf(testing::StartsWith(name + "="), testing::EndsWith(" not valid")));
            }
            // This also puts the ordinary card and sweep back for the next attempt.
            EXPECT_EQ(usual(), expected);
        };

        for (const double value : {0.0, -1e-3, 1e-300, 1e300, not_a_number, infinity, -infinity}) {
            for (const std::string& name : numeric_parameters(sim.batch_of(model)(host::get_topology, 0),
                                                              host::instance_parameter_name))
                try_value(name, value, {{name, value}});
            for (const std::string& name : card_parameters) {
                // The card has to be set anew for each name, since try_value ends by restoring the
                // ordinary one.
                sim.use_card(copper_board + settings{{name, value}});
                try_value(name, value, {});
            }
            for (const std::vector<double>& sweep : {std::vector{value}, {1e9, value}, {value, 1e9}, {}}) {
                SCOPED_TRACE(model + " at " + testing::PrintToString(sweep));
                sim.frequencies = sweep;
                // An empty sweep must be refused, except by the gcpwtrl models, whose constants do
                // not need one. For other sweeps both outcomes are allowed. The call to survive
                // stands first so that it runs whatever the other conditions say.
                EXPECT_TRUE(!survive(sim, model, {}).empty() || !sweep.empty() ||
                            model.starts_with("gcpwtrl"));
                EXPECT_EQ(usual(), expected);
            }
        }
    }
}

}  // namespace
}  // namespace pellam
