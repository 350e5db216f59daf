/*
 * Checks what setters, readers, commits, card edits and reports answer, and which messages they
 * send to the host. Values are set on a modifier, a commit files them in the batch under a handle
 * or card entry, and a reader fetches them from there. The tests compare both the return values
 * and the recorded messages, because a refusal may be silent. Card entries and instance handles
 * are predicted as exact numbers, so the order of the commits within a test matters.
 */
#include "support/test_host.h"

namespace pellam {
namespace {

using namespace host;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

/// The answers of the real, integer, bool, string, real element and string element setters and of resize.
std::vector<int> answers(object modifier, const char* name)
{
    // The order of the calls is the order of the expected columns below. A 1 means taken, -1
    // refused, and -2 a text offered for a number.
    return {modifier(set_real, name, 2.0),
            modifier(set_integer, name, 2),
            modifier(set_bool, name, true),
            modifier(set_string, name, "abc"),
            modifier(set_real_element, name, 2.0, 0),
            modifier(set_string_element, name, "abc", 0),
            modifier(resize_vector, name, 3)};
}

std::string read_string(object reader, const char* name)
{
    // Stays in place if the getter writes nothing, which lets a test tell a missing text from an
    // empty one.
    const char* text = "(none)";
    reader(get_string, name, &text);
    return text;
}

TEST(Setters, AnswerAndComplainByTheKindOfName)
{
    struct row {
        const char* model;
        bool on_instance;
        const char* name;
        std::vector<int> answers;
        std::vector<std::string> texts;
    };
    // A name that is not recognized is refused by all seven calls, yet it leaves only one or two
    // messages.
    const std::vector<int> unknown(7, -1);
    // A number takes reals, integers and bools alike. It refuses text with -2 and the three vector
    // calls with -1.
    const std::vector<int> number{1, 1, 1, -2, -1, -1, -1};
    for (const row& r : std::vector<row>{
             {"gcpw", false, "er", number, {"er=abc not valid", "er is not a vector."}},
             {"gcpw",
              false,
              "substrate",
              unknown,
              {"parameter substrate not recognized", "substrate is not a vector."}},
             {"gcpwbridge", false, "w", std::vector(7, 0), {}},
             {"gcpwbridge", false, "Substrate", std::vector(7, 0), {}},
             {"gcpwbridge", true, "w", number, {"w=abc not valid", "parameter w is not a vector."}},
             {"gcpwbridge",
              true,
              "substrate",
              {1, -1, -1, 1, -1, -1, -1},
              {"parameter substrate is not a vector."}},
             {"gcpwbridge", true, "taper", unknown, {"parameter taper is not a vector."}},
             {"gcpwbridge", true, "value_", unknown, {"positional parameter is not a vector."}},
             {"gcpwbridge", true, "VALUE_", unknown, {"parameter VALUE_ is not a vector."}},
             {"gcpwbridge", true, "", unknown, {"parameter  is not a vector."}},
             {"gcpw", true, "er", number, {"er=abc not valid", "er is not a vector."}}}) {
        SCOPED_TRACE(std::string(r.model) + " " + r.name);
        test_host sim;
        const object batch = sim.batch_of(r.model);
        const object modifier = r.on_instance ? batch(new_instance, 0) : batch(new_model);
        EXPECT_EQ(answers(modifier, r.name), r.answers);
        EXPECT_EQ(sim.texts(), r.texts);
        // Only a bad value has severity 4; an unknown name or a misused vector call has 3.
        for (const message& m : sim.messages)
            EXPECT_EQ(m.severity, m.text.ends_with("not valid") ? 4U : 3U);
        // A card modifier answers no even for a name it has just taken. On an instance the answer
        // agrees with the first setter, so card parameters such as er count there too.
        EXPECT_EQ(modifier(is_parameter, r.name), r.on_instance && r.answers.front() == 1);
    }
}

TEST(Modifiers, KnowTheirKindAndRefuseEachOthersWork)
{
    test_host sim;
    const object batch = sim.batch_of("gcpwbridge");
    const object card = batch(new_model);
    const object instance = batch(new_instance, 0);
    EXPECT_EQ(card(is_instance_modifier), 0);
    EXPECT_EQ(instance(is_instance_modifier), 1);
    EXPECT_EQ(card(commit_instance), failed);
    EXPECT_EQ(instance(commit_model), failed);
    EXPECT_FALSE(card(set_terminal_count, 2));
    EXPECT_TRUE(instance(set_terminal_count, 2));
    EXPECT_FALSE(card(is_edit));
    EXPECT_TRUE(batch(edit_model, 0)(is_edit));

    // The refusals above were silent, so this message is the only one recorded.
    EXPECT_EQ(instance(set_inherited, nullptr, "temp"), -1);
    EXPECT_THAT(sim.texts(), ElementsAre("inherited parameter type temp not recognized"));
}

TEST(Readers, GiveBackWhatWasCommittedAsTheModelLeftIt)
{
    test_host sim;
    // A number given for a text parameter becomes text with up to 17 significant digits. 0.1 turns
    // into exactly this name, and the commit finds the substrate only if the two agree.
    sim.define_substrate("0.10000000000000001");
    const u32 handle = sim.commit("gcpw_tapered_line", {{"w1", 1.1e-3}, {"SUBSTRATE", 0.1}});
    const object reader = sim.batch_of("gcpw_tapered_line")(read_instance, handle);
    EXPECT_EQ(read_real(reader, "W1"), 1.1e-3);
    // Setters take w1 for W1, but numbers are read back only under the exact spelling. Texts are
    // found in any case, as the lines below show.
    EXPECT_TRUE(std::isnan(read_real(reader, "w1")));
    EXPECT_TRUE(std::isnan(read_real(reader, "SUBSTRATE")));
    EXPECT_EQ(read_string(reader, "substrate"), "0.10000000000000001");
    EXPECT_EQ(read_string(reader, "Taper"), "LINWIDTH");
    EXPECT_EQ(read_string(reader, "W1"), "(none)");
    double element = 0;
    EXPECT_FALSE(reader(get_real_element, "W1", &element, 0));

    const u32 via = sim.commit("gcpw_viahole", {{"D", 0.3e-3}});
    // DG was never set: the commit filled it in from D, and the reader shows the completed value.
    EXPECT_EQ(read_real(sim.batch_of("gcpw_viahole")(read_instance, via), "DG"), 0.3e-3);
    const u32 card = sim.define_substrate("a", {{"TYPE", 1.0}});
    // The card was given 1 for TYPE and holds 7 after its commit.
    EXPECT_EQ(read_real(sim.batch_of("gcpw")(read_model, card), "TYPE"), 7);

    // A whole number becomes text without a decimal point, so 1.0 names the substrate 1.
    sim.define_substrate("1");
    const u32 on_one = sim.commit("gcpwbridge", {{"SUBSTRATE", 1.0}});
    EXPECT_EQ(read_string(sim.batch_of("gcpwbridge")(read_instance, on_one), "SUBSTRATE"), "1");
}

TEST(Readers, AndModifiersOutliveTheGrowthOfWhatTheyPointInto)
{
    test_host sim({{"ER", 9.8}});
    const object cards = sim.batch_of("gcpw");
    const object card = cards(read_model, 0);
    const object on_card = cards(new_instance, 0);
    const object lines = sim.batch_of("gcpwtrl");
    const u32 handle = sim.commit("gcpwtrl", {{"P", 1.0}});
    const object line = lines(read_instance, handle);
    // Each pass adds a card and a line of a new length, from 2 to 101, so no line joins the run of
    // the first. The readers and the modifier obtained before must still reach their own card and
    // instance.
    for (int i = 0; i < 100; ++i) {
        sim.define_substrate("other");
        sim.commit("gcpwtrl", {{"P", 2.0 + i}});
        lines(notify, 1, "");
    }
    EXPECT_EQ(read_real(card, "ER"), 9.8);
    EXPECT_EQ(read_real(line, "P"), 1.0);
    EXPECT_EQ(on_card(set_real, "ER", 9.8), 1);
    EXPECT_EQ(on_card(commit_instance), 0U);

    // The flushes in the loop have made the instance removable. The old reader must then find
    // nothing instead of stale values.
    lines(remove_instance, handle);
    EXPECT_TRUE(std::isnan(read_real(line, "P")));
    EXPECT_EQ(read_string(line, "SUBSTRATE"), "(none)");
}

TEST(Cards, AnEditReplacesTheSubstrateAndAReleasedEntryIsTakenAgain)
{
    test_host sim;
    const object cards = sim.batch_of("gcpw");
    // Measured before the edit, while the substrate still has an ER of 4.5. Raising it to 9 must
    // show in lines defined afterwards.
    const double before = sim.define("gcpwtrl").real("Co");
    const object edit = cards(edit_model, 0);
    edit(set_name, "sub");
    edit(set_integer, "ER", 9);
    EXPECT_EQ(edit(commit_model), 0U);
    EXPECT_GT(sim.define("gcpwtrl").real("Co"), 1.5 * before);

    const object twice = cards(new_model);
    // A modifier for a new card files another card at each commit, so one modifier yields entries
    // 1 and 2.
    EXPECT_EQ(twice(commit_model), 1U);
    EXPECT_EQ(twice(commit_model), 2U);
    EXPECT_EQ(cards(new_model)(commit_model), 3U);
    EXPECT_TRUE(cards(release_model_entry, 1));
    EXPECT_TRUE(cards(release_model_entry, 3));
    EXPECT_FALSE(cards(release_model_entry, 1));
    // Entries come back last in, first out: 3 was released after 1, and once both are used up a
    // new entry 4 is added.
    for (const u32 entry : {3, 1, 4})
        EXPECT_EQ(cards(new_model)(commit_model), entry);
}

TEST(DerivedCards, AnInstanceThatChangesItsCardGetsACopy)
{
    test_host sim({{"H", 2e-3}});
    const object cards = sim.batch_of("gcpw");
    // H equals the value on the card, so nothing differs and no card is derived.
    sim.place("gcpw", "same", {{"H", 2e-3}});
    EXPECT_FALSE(cards(read_model, 1));

    sim.place("gcpw", "c", {{"ER", 9.8}, {"TAND", 0.01}});
    // The original keeps its ER of 4.5. The copy takes over H from it and adds the two values
    // given on the instance.
    EXPECT_EQ(read_real(cards(read_model, 0), "ER"), 4.5);
    for (const auto& [name, value] : {std::pair{"H", 2e-3}, {"ER", 9.8}, {"TAND", 0.01}})
        EXPECT_EQ(read_real(cards(read_model, 1), name), value);
    EXPECT_THAT(sim.models, IsEmpty());
    // The derived card serves as a substrate under the name of the instance, c, even with more
    // text after it.
    EXPECT_NE(sim.commit("gcpwtrl", {{"SUBSTRATE", "c . ."}}), failed);

    sim.place("gcpw", "lower_case", {{"h", 2e-3}});  // compared only as the table spells it
    EXPECT_TRUE(cards(read_model, 2));

    // The derived card is made in the batch's one card modifier, so a card still being made takes its values.
    const object card = cards(new_model);
    card(set_real, "ER", 2.2);
    const object instance = cards(new_instance, 0);
    instance(set_real, "TAND", 0.02);
    // The instance is never committed. Setting TAND alone copied card 0 into the shared modifier,
    // which replaced the 2.2 with 4.5.
    const u32 entry = card(commit_model);
    EXPECT_EQ(read_real(cards(read_model, entry), "ER"), 4.5);
    EXPECT_EQ(read_real(cards(read_model, entry), "TAND"), 0.02);
}

TEST(InstanceCommit, AFailedEditChangesNothingAndEveryCommitUsesUpTheName)
{
    test_host sim;
    const object batch = sim.batch_of("gcpwcross");
    const u32 handle = sim.commit("gcpwcross");
    const object edit = batch(edit_instance, handle);
    EXPECT_TRUE(edit(is_edit));
    // The status is 1 while the modifier stands on an instance. The failed commit below takes it
    // back to 0 and ends the edit, but the stored W1 stays at 1e-3.
    EXPECT_EQ(edit(status), 1U);
    edit(set_name, "x2");
    edit(set_real, "W1", 1.0);
    EXPECT_EQ(edit(commit_instance), failed);
    EXPECT_EQ(edit(status), 0U);
    EXPECT_FALSE(edit(is_edit));
    EXPECT_EQ(read_real(batch(read_instance, handle), "W1"), 1e-3);

    sim.forget_records();
    edit(set_real, "W1", 1.1e-3);
    EXPECT_EQ(edit(commit_instance), failed);  // it stands on no instance now
    edit(set_string, "W1", "abc");
    // The message has no "x2 - " in front, since the failed commit used up the name. The second
    // failed commit sent no message of its own.
    EXPECT_THAT(sim.texts(), ElementsAre("W1=abc not valid"));
    EXPECT_THAT(sim.models, IsEmpty());

    // Any text for a number is refused at once, and the commit goes on with the value held before.
    const object fresh = batch(new_instance, 0);
    fresh(set_name, "x3");
    set_parameters(fresh, {{"SUBSTRATE", "sub"}, {"W1", 2e-3}});
    // Even text that spells a valid number is refused.
    EXPECT_EQ(fresh(set_string, "W1", "2e-3"), -2);
    EXPECT_THAT(sim.messages.back(),
                FieldsAre(4, "x3 - W1=2e-3 not valid", "$1=$2 not valid", "models/gcpwcross"));
    const u32 second = fresh(commit_instance);
    EXPECT_NE(second, failed);
    EXPECT_EQ(read_real(batch(read_instance, second), "W1"), 2e-3);
}

TEST(InstanceCommit, AnIdleModifierEditsTheInstanceItLastCommittedUnlessThatIsGone)
{
    test_host sim;
    const object batch = sim.batch_of("gcpwtrl");
    const u32 handle = sim.commit("gcpwtrl", {}, 2);
    const object modifier = batch(edit_instance, handle);
    // The second pass commits without a new edit_instance call, so it relies on the modifier still
    // standing on the handle.
    for (const double length : {1.0, 2.0}) {
        modifier(set_real, "P", length);
        EXPECT_EQ(modifier(commit_instance), handle);
        EXPECT_EQ(read_real(batch(read_instance, handle), "P"), length);
    }
    // Each commit defines anew, and wires with the count last given to the modifier.
    ASSERT_EQ(sim.models.size(), 3U);
    EXPECT_NE(sim.models[1].name, sim.models[2].name);
    // This modifier was given no terminal count; the 2 comes from the first commit, and the other
    // two nodes are wired to ground, 0.
    EXPECT_EQ(sim.instances[2].nodes, (std::vector<std::string>{"T0", "0", "T1", "0"}));
    // Only flushed instances can be removed, so the flush has to come first.
    batch(notify, 1, "");
    batch(remove_instance, handle);
    EXPECT_EQ(modifier(commit_instance), failed);
}

TEST(Reports, TheBreakDownCountsCardsRunsAndInstances)
{
    test_host sim;
    // -0.0 equals 0.0 as a number but gets a run of its own, which makes two runs for three
    // instances.
    for (const double length : {0.0, 0.0, -0.0})
        sim.commit("gcpwtrl", {{"P", length}});
    const object batch = sim.batch_of("gcpwtrl");
    // Any effect of this notification would show: the instances must stay pending, and the message
    // list below has room for one flush only.
    batch(notify, 7, "text");
    EXPECT_EQ(batch(total_instance_count), 0U);
    batch(notify, 1, nullptr);
    EXPECT_THAT(
        sim.messages,
        ElementsAre(FieldsAre(0, "gcpwtrl batch break down...", "$1 batch break down...", "device_batch"),
                    FieldsAre(0, "number of model entries = 1, number of inst runs = 2, total inst = 3",
                              testing::_, "device_batch")));
}

TEST(Reports, ADumpListsTheNumbersInByteOrderOfTheirNames)
{
    test_host sim;
    const u32 handle = sim.commit("gcpwbridge");
    EXPECT_EQ(sim.batch_of("gcpwbridge")(dump_instance, handle), 1U);
    // Only numbers are listed, so the substrate's name does not appear.
    EXPECT_THAT(sim.texts(), ElementsAre("\nmodel parameters", "\ninstance parameters", "G = 0.001",
                                         "HA = 3e-06", "LA = 0.0035", "W = 0.001", "WA = 1e-05"));
    EXPECT_THAT(sim.messages.back(), FieldsAre(0, "WA = 1e-05", "WA = $1", "models/gcpwbridge"));
    sim.batch_of("gcpwbridge")(set_hook, 88, nullptr);
    sim.batch_of("gcpwbridge")(dump_instance, handle);
    EXPECT_THAT(sim.messages.back(), FieldsAre(0, "WA = 1e-05", "", "models/gcpwbridge"));  // no format

    sim.forget_records();
    EXPECT_EQ(sim.batch_of("gcpw")(dump_instance, sim.place("gcpw", "c", {})), 1U);
    // The card's 15 numbers stand at positions 1 to 15, between the two headings.
    ASSERT_EQ(sim.messages.size(), 17U);
    EXPECT_EQ(sim.messages[1].text, "ER = 4.5");
    EXPECT_EQ(sim.messages[15].text, "TYPE = 7");

    sim.forget_records();
    // An unknown handle is answered with 0 and a single line in place of the headings.
    EXPECT_EQ(sim.batch_of("gcpw")(dump_instance, 5), 0U);
    EXPECT_THAT(sim.texts(), ElementsAre("\nNOT FOUND"));
}

}  // namespace
}  // namespace pellam
