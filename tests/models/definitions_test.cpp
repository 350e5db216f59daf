// What the models define in the host: names, parameters and wiring.

#include "support/test_host.h"

namespace pellam {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

// The separator depends on whether anything has been collected yet, so T0, T1 and 0 give "T0 T1 0"
// and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& nodes)
{
    std::string all;
    for (const std::string& node : nodes)
        all.append(all.empty() ? "" : " ").append(node);
    return all;
}

// One host serves the whole table, yet the numbering must begin at 0 again in each row. The
// refusal comes before the first definition, so a number spent on it would show.
TEST(Definitions, EachModelCountsItsOwnNamesAndIsWiredToItsTerminals)
{
    test_host sim;
    // Prefixes are spelled out because they do not follow from the model's name, as with
    // gcpw_tapered_line and gcpw_viahole. The stubs end in T1 where the other S elements end in
    // the ground 0.
    for (const auto& [model, prefix, nodes] : std::vector<std::array<std::string, 3>>{
             {"gcpwbridge", "gcpwbridge_sp_model_", "T0 T1 0"},
             {"gcpwcross", "gcpwcross_sp_model_", "T0 T1 T2 T3 0"},
             {"gcpwlange_electrical", "gcpwlange_electrical_sp_model_", "T0 T1 T2 T3 0"},
             {"gcpwlange_physical", "gcpwlange_sp_model_", "T0 T1 T2 T3 0"},
             {"gcpwreci", "gcpwreci_sp_model_", "T0 T1 0"},
             {"gcpwstep", "gcpwstep_sp_model_", "T0 T1 0"},
             {"gcpwtrl", "gcpwtrl_we_model_", "T0 T2 T1 T3"},
             {"gcpwtrl_e", "gcpwtrl_e_we_model_", "T0 T2 T1 T3"},
             {"gcpw_bend_ground_plane_distance", "gcpw_bend_ground_plane_distance_sp_model_", "T0 T1 0"},
             {"gcpw_crossbridge", "gcpw_crossbridge_sp_model_", "T0 T1 0"},
             {"gcpw_open_stub_e", "gcpw_open_stub_e_sp_model_", "T0 T1"},
             {"gcpw_open_stub_physical", "gcpw_open_stub_physical_sp_model_", "T0 T1"},
             {"gcpw_short_stub_electrical", "gcpw_short_stub_e_sp_model_", "T0 T1"},
             {"gcpw_short_stub_physical", "gcpw_short_stub_physical__model_", "T0 T1"},
             {"gcpw_tapered_line", "gcpw_taper_korv_sp_model_", "T0 T1 0"},
             {"gcpw_thinfilm_rb", "gcpwthinfilm_rb_sp_model_", "T0 T1 0"},
             {"gcpw_unmitered_bend", "gcpw_unmitered_bend_sp_model_", "T0 T1 0"},
             {"gcpw_viahole", "viahole_sp_model_", "T0 0"}}) {
        sim.use_card({{"TAND", -1e-3}});
        EXPECT_EQ(sim.refusal(model), "TAND=-0.001 not valid");  // which uses up no number
        // A card stays in force until it is replaced; with the negative TAND left in place the
        // definitions below would be refused.
        sim.use_card({});
        EXPECT_EQ(sim.define(model).name, prefix + "0");
        EXPECT_EQ(sim.define(model).name, prefix + "1");
        EXPECT_EQ(sim.instances.back().type, prefix + "1");
        EXPECT_EQ(joined(sim.instances.back().nodes), nodes);
        EXPECT_TRUE(sim.models.back().committed && sim.instances.back().committed);
    }
}

// The tee's six numbers are indices of values met so far, not counts of definitions. The defaults
// take 0, and W2=2e-3 gets 1 rather than 2 because the refused -1e-3 was not recorded. Going back
// to the default W2 gives 0 again, and a new ER raises the fifth number alone.
TEST(Definitions, TheTeeIsNamedByItsValuesAndTheMitredBendByItsPath)
{
    test_host sim;
    EXPECT_EQ(sim.define("gcpwtee").name, "gcpwtee_sp_model_0_0_0_0_0_0");
    EXPECT_EQ(joined(sim.instances.back().nodes), "T0 T1 T2 0");
    sim.refusal("gcpwtee", {{"W2", -1e-3}});
    EXPECT_EQ(sim.define("gcpwtee", {{"W2", 2e-3}}).name, "gcpwtee_sp_model_0_1_0_0_0_0");
    EXPECT_EQ(sim.define("gcpwtee", {{"Y", 5e-3}}).name, "gcpwtee_sp_model_0_0_0_0_0_0");
    sim.use_card({{"ER", 9.8}});
    EXPECT_EQ(sim.define("gcpwtee").name, "gcpwtee_sp_model_0_0_0_0_1_0");

    EXPECT_EQ(sim.define("gcpw_mitered_bend").name, "gcpw_mitered_bend_sp_model_x1");
}

// A line takes its nodes in the order T0 T2 T1 T3. With two terminals, both T2 and T3 become 0;
// with three, T2 stands in for T3 as well. Counts that do not fit, such as 1 or 5, give the full
// wiring.
TEST(Definitions, TerminalsThatAreLeftOutBecomeTheGround)
{
    test_host sim;
    for (const auto& [model, terminals, nodes] :
         std::vector<std::tuple<std::string, u32, std::string>>{{"gcpwtrl", 2, "T0 0 T1 0"},
                                                                {"gcpwtrl_e", 3, "T0 T2 T1 T2"},
                                                                {"gcpwtrl", 1, "T0 T2 T1 T3"},
                                                                {"gcpwtrl", 5, "T0 T2 T1 T3"},
                                                                {"gcpw_open_stub_e", 3, "T0 T1"},
                                                                {"gcpw_viahole", 2, "T0 0"},
                                                                {"gcpwtee", 1, "T0 T1 T2 0"},
                                                                {"gcpw_open_stub_e", 1, "T0 0"},
                                                                {"gcpw_open_stub_physical", 1, "T0 0"},
                                                                {"gcpw_short_stub_electrical", 1, "T0 0"},
                                                                {"gcpw_short_stub_physical", 1, "T0 0"}}) {
        sim.commit(model, {}, terminals);
        // Index 0 is this row's instance only if commit starts with an empty list.
        EXPECT_EQ(joined(sim.instances.at(0).nodes), nodes) << model;
    }
}

// Two ports take 1 + 2 * 4 = 9 numbers per frequency, so three frequencies and the leading count
// make 28. The frequencies therefore stand at 1, 10 and 19. They are left unsorted: fstart is the
// first one given, even though it is above fstop.
TEST(Definitions, AnSElementHoldsTheSweepInTheHostsOrder)
{
    test_host sim;
    sim.frequencies = {2e9, 0, 1e9};
    const host::definition model = sim.define("gcpwbridge");
    settings expected{{"n", 2.0},
                      {"fstart", 2e9},
                      {"fstop", 1e9},
                      {"spacing", "NONUNIFORM"},
                      {"matrix", "NONSYMMETRIC"},
                      {"data", 28.0},
                      {"n_negative", 1.0}};
    EXPECT_EQ(model.type, "s_element");
    EXPECT_EQ(model.parameters, expected);
    EXPECT_THAT((std::array{model.data[0], model.data[1], model.data[10], model.data[19]}),
                ElementsAre(3, 2e9, 0, 1e9));
    EXPECT_EQ(model.s(1, 1, 0).imag(), 0);
    EXPECT_EQ(sim.instances.back().name, "s");
    EXPECT_EQ(sim.instances.back().parameters, (settings{{"zo", 50.0}}));

    // This relies on n_negative being the last entry: the taper carries it on the instance instead
    // of the model.
    expected.pop_back();
    EXPECT_EQ(sim.define("gcpw_tapered_line").parameters, expected);
    EXPECT_EQ(sim.instances.back().parameters, (settings{{"zo", 50.0}, {"n_negative", 1.0}}));
}

// The sweep is empty on purpose: the line constants do not depend on it, so the definition must
// still succeed.
TEST(Definitions, AWElementHoldsSixConstantsWhateverTheSweep)
{
    test_host sim(copper_board);
    sim.frequencies = {};
    const host::definition model = sim.define("gcpwtrl_e");
    std::vector<std::string> names;
    for (const auto& [name, value] : model.parameters)
        names.push_back(name);
    EXPECT_EQ(model.type, "w_element");
    EXPECT_EQ(joined(names), "modeltype N Ro Lo Go Co Rs Gd");
    EXPECT_EQ(model.parameters[0].second, host::value("RLGC"));
    EXPECT_EQ(model.real("N"), 1);
    EXPECT_THAT(sim.messages, ElementsAre(FieldsAre(0, "x1 - Equivalent physical length = 0.0215205",
                                                    "Equivalent physical length = $1", "models/gcpwtrl_e")));

    sim.commit("gcpwtrl", {{"P", 0.25}});
    EXPECT_EQ(sim.instances.back().name, "w");
    EXPECT_EQ(sim.instances.back().parameters, (settings{{"n", 1.0}, {"l", 0.25}}));
    // Being empty here also shows that a commit discards the messages of the one before.
    EXPECT_THAT(sim.messages, testing::IsEmpty());
}

}  // namespace
}  // namespace pellam
