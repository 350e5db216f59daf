/*
 * Plays the simulator against the library and checks what passes between them: the callbacks a
 * host installs by number, the messages it receives and the scoped search for a substrate card. A
 * test_host records definitions, instances, references, contexts and messages, so a test first
 * commits or places a model and then reads those records. Callbacks go in through a batch with
 * set_hook, and passing null takes one out again.
 */
#include "support/test_host.h"

namespace pellam {
namespace {

using namespace host;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Pair;

TEST(Callbacks, AModelFallsBackToTheOuterScopeAndAnInstanceDoesNot)
{
    test_host sim;
    int outer = 0;
    int inner = 0;
    const object batch = sim.batch_of("gcpwbridge");
    // Id 1 carries the outer scope and id 2 the inner one. With id 1 alone the definition gets
    // &outer, but the instance gets null, because an instance takes its scope from id 2 and has no
    // fallback.
    EXPECT_EQ(batch(set_hook, 1, &outer), nullptr);
    EXPECT_EQ(sim.define("gcpwbridge").scope, &outer);
    EXPECT_EQ(sim.instances.back().scope, nullptr);

    EXPECT_EQ(batch(set_hook, 2, &inner), nullptr);
    EXPECT_EQ(sim.define("gcpwbridge").scope, &inner);
    EXPECT_EQ(sim.instances.back().scope, &inner);
    // Id 2 hands back the pointer it replaces. Id 1 answers null even though &outer was installed
    // there earlier.
    EXPECT_EQ(batch(set_hook, 2, nullptr), &inner);
    EXPECT_EQ(batch(set_hook, 1, nullptr), nullptr);
    EXPECT_EQ(batch(set_hook, 92, &inner), nullptr);
}

TEST(Callbacks, AMissingOneThatIsNeededFailsTheCommitBeforeAnythingIsDefined)
{
    for (const u32 id : {3, 5, 8, 9, 13, 14, 16, 17, 18, 19, 38}) {
        // A fresh host for each id leaves exactly one callback missing, so the number in the
        // refusal can come from nowhere else.
        test_host sim;
        sim.batch_of("gcpwbridge")(set_hook, id, nullptr);
        EXPECT_EQ(sim.refusal("gcpwbridge"), "The host has not installed callback " + std::to_string(id));
    }
}

TEST(Callbacks, TheOptionalOnesAndThoseAModelDoesNotUseCanBeLeftOut)
{
    test_host sim;
    // The callbacks are taken from the card's batch and the model's batch before use_card, so both
    // commits have to manage without them.
    for (const u32 id : {36, 70, 90})
        for (const char* model : {"gcpw", "gcpw_viahole"})
            sim.batch_of(model)(set_hook, id, nullptr);
    sim.use_card(copper_board);
    EXPECT_NE(sim.commit("gcpw_viahole"), failed);

    // With all four terminals connected the line never names a node itself. Callback 8, the one
    // connect_named_node calls, is then not needed.
    for (const u32 id : {8, 18, 38})
        sim.batch_of("gcpwtrl")(set_hook, id, nullptr);
    EXPECT_NE(sim.commit("gcpwtrl", {}, 4), failed);
    EXPECT_EQ(sim.commit("gcpwtrl", {}, 2), failed);  // which needs the ground node
}

TEST(Callbacks, AHostThatDeclinesADefinitionHearsOfEachCallThatHadNoHandle)
{
    test_host sim;
    sim.accepts_definitions = false;
    // A threshold of 5 silences a message of severity 4 in the next test, yet these arrive with
    // severity 4, so they are sent whatever the threshold is.
    sim.least_severity = 5;
    EXPECT_NE(sim.commit("gcpwbridge"), failed);

    // Nine messages in call order: six for the model's parameters, one for its commit, then one
    // parameter and one commit for the instance.
    std::vector<std::string> expected(6, "Trying to set parameter on non-existing model");
    expected.insert(expected.end(), {"Trying to commit modifications on non-existing model",
                                     "Trying to set parameter on non-existing instance",
                                     "Trying to commit modifications on non-existing instance"});
    EXPECT_EQ(sim.texts(), expected);
    EXPECT_THAT(sim.messages.front(), FieldsAre(4, expected[0], expected[0], "models"));
}

TEST(Messages, CarryThePathTheFormatAndTheBatchsContextWhichIsRegisteredOnce)
{
    test_host sim;
    sim.commit("gcpwtee", {{"SUBSTRATE", "other"}});
    sim.commit("gcpwtee", {{"W1", -1e-5}});
    // The format is sent unfilled beside the finished text. Here $1 is W1 and $2 is -1e-5, and the
    // instance name x1 is put in front.
    EXPECT_THAT(sim.messages,
                ElementsAre(FieldsAre(4, "x1 - W1=-1e-05 not valid", "$1=$2 not valid", "models/gcpwtee")));
    EXPECT_THAT(sim.contexts, ElementsAre("models", "models/gcpwtee"));

    sim.least_severity = 5;
    EXPECT_EQ(sim.commit("gcpwtee", {{"W1", -1e-5}}), failed);
    EXPECT_THAT(sim.messages, IsEmpty());
}

TEST(Messages, CallbacksInstalledThroughOneBatchServeThemAll)
{
    simulator sim;
    const object without = sim.open_batch("gcpwtee", {28, 29, 30, 88});
    without(notify, 1, nullptr);
    EXPECT_THAT(sim.messages, IsEmpty());

    // The second batch brings the callbacks the first was opened without, and they stay in use
    // after that batch is destroyed.
    sim.lib.destroy_device_batch(sim.open_batch("gcpwstep").address());
    without(notify, 1, nullptr);
    EXPECT_EQ(sim.messages.size(), 2U);
}

TEST(SubstrateLookup, TakesTheInnermostDefinitionAndSaysWhichItWas)
{
    test_host sim;
    for (const char* card : {"s", "a.s", "a.b.s", ".s", "a."})
        sim.define_substrate(card);

    // The last part of the path is dropped and the remaining scopes are tried from the inside out.
    // For a.b.c.d that means a.b.c.s, which does not exist, and then a.b.s. An empty scope adds no
    // dot, so .x finds s and not .s.
    for (const auto& [path, name, key] : std::vector<std::array<std::string, 3>>{{"a.b.c", "s", "a.b.s"},
                                                                                 {"a.b.c.d", "s", "a.b.s"},
                                                                                 {"a.x.c", "s", "a.s"},
                                                                                 {"a..b", "s", "a.s"},
                                                                                 {".x", "s", "s"},
                                                                                 {"ab", "s", "s"},
                                                                                 {"", "s", "s"},
                                                                                 {"a.x", "b.s", "a.b.s"},
                                                                                 {"a.x", "", "a."}}) {
        sim.forget_records();
        EXPECT_NE(sim.place("gcpwtrl", path, {{"SUBSTRATE", name}}), failed);
        EXPECT_THAT(sim.references, ElementsAre(Pair(path, key)));
    }
    // Card names are compared with their case, unlike batch names. The instance x1 lies in no
    // scope, so the empty name does not reach the card "a." here.
    EXPECT_EQ(sim.refusal("gcpwtrl", {{"SUBSTRATE", "S"}}), "Substrate (S) not found");
    EXPECT_EQ(sim.refusal("gcpwtrl", {{"SUBSTRATE", ""}}), "Substrate () not found");
    EXPECT_THAT(sim.references, IsEmpty());

    sim.define_substrate("");  // a card without a name, which the empty name finds
    EXPECT_NE(sim.commit("gcpwtrl", {{"SUBSTRATE", ""}}), failed);
    EXPECT_THAT(sim.references, ElementsAre(Pair("x1", "")));
}

TEST(SubstrateLookup, PassesTheHostsFlagOnFromTheCardToItsInstances)
{
    test_host sim;
    sim.flag = 0b001;
    sim.use_card({});
    sim.flag = 0b100;
    sim.commit("gcpwtrl");
    // The card keeps the flag it was committed with, and the instance combines it with the current
    // one: 0b001 | 0b100 = 0b101.
    EXPECT_EQ(sim.flag, 0b101);
}

}  // namespace
}  // namespace pellam
