/*
 * Calls the library through its exported functions and through the hook server, which turns a kind
 * and a method number into a function pointer. An object pairs a library with an address, and
 * calling it with a method runs that function on the address. Batches hand out topologies and
 * topologies hand out stamps, so the tests walk down that chain and compare names, counts and
 * lists. Indices one past the end are asked for as well, since a host may rely on null or the
 * failure value to stop.
 */
#include "support/test_host.h"

#include <set>

namespace pellam {
namespace {

using namespace host;
using testing::ElementsAre;

TEST(Exports, DescribeTheLibraryAndListItsModelsInByteOrder)
{
    const library lib = load_library();
    EXPECT_EQ(lib.get_version(), 0x60000U);
    EXPECT_STREQ(lib.get_build_type(), "Release");
    EXPECT_STRNE(lib.get_compiler_name(), "");
    ASSERT_EQ(lib.num_models_supported(), 21U);
    // In byte order the underscore comes before the lower-case letters. The eleven gcpw_ names
    // therefore fill indices 1 to 11, and gcpwbridge follows at 12.
    EXPECT_STREQ(lib.model_name(0), "gcpw");
    EXPECT_STREQ(lib.model_name(1), "gcpw_bend_ground_plane_distance");
    EXPECT_STREQ(lib.model_name(12), "gcpwbridge");
    EXPECT_STREQ(lib.model_name(20), "gcpwtrl_e");
    EXPECT_EQ(lib.model_name(21), nullptr);
}

TEST(Exports, ABatchIsFoundByItsNameInAnyCaseAndIsDestroyedOnce)
{
    const library lib = load_library();
    // A name has to match in full apart from its case: a trailing space, a missing prefix, an
    // empty name and null all find nothing.
    for (const char* name : {"gcpwtee ", "", "tee", static_cast<const char*>(nullptr)})
        EXPECT_EQ(lib.get_device_batch(name), nullptr);

    const object first(lib, lib.get_device_batch("GcpwTEE"));
    const object second(lib, lib.get_device_batch("gcpwtee"));
    ASSERT_TRUE(first && second);
    // Each request makes a new batch, so destroying one must leave the other usable.
    EXPECT_NE(first.address(), second.address());
    const char* name = first(get_model_name);
    lib.destroy_device_batch(first.address());
    // Destroying the same address again, or null, has no effect. The reads below show that the
    // second batch still works and that the name's text outlives the batch it was read from.
    lib.destroy_device_batch(first.address());
    lib.destroy_device_batch(nullptr);
    EXPECT_STREQ(name, "gcpwtee");
    EXPECT_EQ(second(get_model_name), name);
    lib.destroy_device_batch(second.address());
}

TEST(Exports, TheLibraryUnloadsAndStartsAfreshWhenLoadedAgain)
{
    for (int load = 0; load < 3; ++load) {
        test_host sim;
        // The number at the end of the generated name starts from 0 in each pass, which shows that
        // the count does not survive an unload.
        EXPECT_EQ(sim.define("gcpwstep").name, "gcpwstep_sp_model_0");
        EXPECT_EQ(sim.refusal("gcpwbridge", {{"SUBSTRATE", "left_behind"}}),
                  "Substrate (left_behind) not found");
        EXPECT_NE(sim.refusal("gcpwbridge", {{"LA", 0.0}}), "(accepted)");  // an exception in the library
        // Defined last, so that a card surviving the unload would make the refusal above fail in
        // the next pass.
        sim.define_substrate("left_behind");
    }
}

TEST(HookServer, ServesEachKindUpToItsCount)
{
    const library lib = load_library();
    for (u32 kind = 0; const u32 count : {12, 35, 25, 17, 7, 0}) {
        // The loop runs one step past the count. Kind 0 must serve methods 0 to 11 and refuse 12,
        // and the last kind, with a count of 0, must refuse method 0 already.
        for (u32 method = 0; method <= count; ++method)
            EXPECT_EQ(lib.get_library_hook_server(kind, method) != nullptr, method < count)
                << kind << ' ' << method;
        // The kind advances in this last call, after the inner loop has used it for its checks and
        // failure messages.
        EXPECT_EQ(lib.get_library_hook_server(kind++, failed), nullptr);
    }
    EXPECT_EQ(lib.get_library_hook_server(failed, 0), nullptr);
}

TEST(HookServer, TheConstantMethodsAnswerTheirConstants)
{
    simulator sim;
    const object batch = sim.open_batch("gcpwtee");
    const object topology = batch(get_topology, 0);
    // The first number of a method is its kind: 1 for topologies, 2 for batches and 0 for stamps.
    // These methods take no part in the model's description and give the same neutral answer, null
    // here and the failure value in the next loop.
    for (const u32 number : {1, 2, 4, 5, 8, 9, 10, 11, 12, 14, 18, 20, 21, 22, 23, 26, 28, 29, 30, 32})
        EXPECT_EQ(topology(method<void*()>{1, number}), nullptr) << number;
    for (const u32 number : {24, 25, 27, 31, 33, 34})
        EXPECT_EQ(topology(method<u32()>{1, number}), failed) << number;
    EXPECT_EQ(topology(method<u32()>{1, 17}), 1U);
    for (const u32 number : {17, 18, 24})
        EXPECT_EQ(batch(method<void*()>{2, number}), nullptr) << number;

    // Index 15 is still accepted and 16 is refused, both here and by handler_for below. The
    // handler for 15 is called as well, to show that the pointer can be used.
    EXPECT_EQ(batch(pick_preferred, 3, 15), 16U);
    EXPECT_EQ(batch(pick_preferred, 3, 16), failed);
    batch(handler_for, 15)();
    EXPECT_EQ(batch(handler_for, 16), nullptr);
}

TEST(HookServer, NullArgumentsGetTheFailureValue)
{
    test_host sim;
    const u32 handle = sim.commit("gcpwbridge");
    const object batch = sim.batch_of("gcpwbridge");
    const object modifier = batch(edit_instance, handle);
    double value = 0;
    // The answer to null depends on the method: setters give -1, the question whether a parameter
    // exists gives 0, and getters give false.
    EXPECT_EQ(modifier(set_real, nullptr, 1.0), -1);
    EXPECT_EQ(modifier(set_string, "SUBSTRATE", nullptr), -1);
    EXPECT_EQ(modifier(is_parameter, nullptr), 0);
    // This returns nothing to compare, so the check is that the call comes back at all.
    modifier(set_name, nullptr);
    EXPECT_FALSE(batch(read_instance, handle)(get_real, nullptr, &value));
    EXPECT_FALSE(batch(read_instance, handle)(get_real, "W", nullptr));
    // The method is rebuilt with a pointer parameter but the same kind and number, because
    // new_instance as declared is given a number and could not be passed null.
    EXPECT_EQ(batch(method<void*(const u32*)>{new_instance.kind, new_instance.number}, nullptr), nullptr);
    EXPECT_FALSE(batch(new_instance, 1));  // no card has been committed there
    // Here the object itself is null, not one of its arguments.
    EXPECT_EQ(object(sim.lib, nullptr)(commit_instance), failed);
}

std::string names_of(object topology, method<const char*(u32)> name, method<u32()> count)
{
    std::string names;
    for (u32 i = 0; i < topology(count); ++i)
        names.append(i == 0 ? "" : " ").append(topology(name, i));
    // The count is also the first invalid index. For a topology without names this asks for index
    // 0, which must give null too.
    EXPECT_EQ(topology(name, topology(count)), nullptr);
    return names;
}

TEST(Topology, NamesEveryModelsTerminalsAndParameters)
{
    // Each row holds a model, its terminals and its instance parameters, joined by spaces. Upper
    // and lower case must match as written, although a parameter is found in either: w1 of gcpwtee
    // is set as W1 elsewhere.
    const std::vector<std::array<std::string, 3>> declarations{
        {"gcpw", "ignore", ""},
        {"gcpwbridge", "n1 n2", "W G HA WA LA substrate"},
        {"gcpwcross", "n1 n2 n3 n4", "w1 w3 y substrate"},
        {"gcpwlange_electrical", "n1 n2 n3 n4", "N W S WF GF WA HA SO E F substrate"},
        {"gcpwlange_physical", "n1 n2 n3 n4", "N W S P WF GF WA HA SO substrate"},
        {"gcpwreci", "n1 n2", "N D W S HA WA SG T RB substrate"},
        {"gcpwstep", "n1 n2", "W1 G1 W2 G2 substrate"},
        {"gcpwtee", "n1 n2 n3", "w1 w2 w3 y substrate"},
        {"gcpwtrl", "n1 n2 n3 n4", "w g p substrate"},
        {"gcpwtrl_e", "n1 n2 n3 n4", "w g e f substrate"},
        {"gcpw_bend_ground_plane_distance", "n1 n2", "W Y substrate"},
        {"gcpw_crossbridge", "n1 n2", "W G HA GAP D substrate"},
        {"gcpw_mitered_bend", "n1 n2", "W G substrate"},
        {"gcpw_open_stub_e", "n1 n2", "w g gap e f substrate"},
        {"gcpw_open_stub_physical", "n1 n2", "w g gap p substrate"},
        {"gcpw_short_stub_electrical", "n1 n2", "w g e f substrate"},
        {"gcpw_short_stub_physical", "n1 n2", "w g p substrate"},
        {"gcpw_tapered_line", "n1 n2", "w1 w2 g1 g2 p taper substrate"},
        {"gcpw_thinfilm_rb", "n1 n2", "W G P RB T substrate"},
        {"gcpw_unmitered_bend", "n1 n2", "W G substrate"},
        {"gcpw_viahole", "n1", "d dg substrate"}};

    simulator sim;
    for (const auto& [model, terminals, parameters] : declarations) {
        const object batch = sim.open_batch(model);
        for (const u32 number : {0, 1}) {
            const object topology = batch(get_topology, number);
            EXPECT_EQ(names_of(topology, terminal_name, num_terminals), terminals) << model;
            EXPECT_EQ(names_of(topology, instance_parameter_name, num_instance_parameters), parameters)
                << model;
            // The substrate card gcpw is the reverse of the others, with parameters on the model
            // and none on the instance.
            EXPECT_EQ(names_of(topology, model_parameter_name, num_model_parameters),
                      model == "gcpw" ? "type h er tand hu met1 t1 met2 t2 met3 t3 rgh msat mrem tanm" : "");
        }
        // A model has two topologies with equal names but separate addresses, and index 2 yields
        // none.
        EXPECT_NE(batch(get_topology, 0).address(), batch(get_topology, 1).address());
        EXPECT_FALSE(batch(get_topology, 2));
    }
}

TEST(Topology, CountsByCategoryAndHasEightStamps)
{
    simulator sim;
    const auto categories = [&](const char* model) {
        std::vector<u32> counts;
        for (u32 i = 0; i <= 8; ++i)
            counts.push_back(sim.batch_of(model)(get_topology, 0)(category_count, i));
        return counts;
    };
    // Category 0 counts terminals, 4 model parameters and 5 instance parameters. The bridge has n1
    // and n2 and six parameters, and the card has one terminal and fifteen. Category 8 is past the
    // end and fails.
    EXPECT_THAT(categories("gcpwbridge"), ElementsAre(2, 0, 0, 0, 0, 6, 0, 0, failed));
    EXPECT_THAT(categories("gcpw"), ElementsAre(1, 0, 0, 0, 15, 0, 0, 0, failed));

    const object tee = sim.batch_of("gcpwtee")(get_topology, 1);
    // Each pair is a stamp's count and its first list, in stamp order. The second list is {0}
    // throughout, so it is checked in the loop instead.
    const std::vector<std::pair<u32, std::vector<u32>>> stamps{{1, {}},     {1, {}},  {0, {1, 2}}, {3, {0}},
                                                               {0, {1, 2}}, {3, {0}}, {0, {3}},    {0, {3}}};
    for (u32 i = 0; const auto& [count, list_a] : stamps) {
        const object stamp = tee(get_stamp, i++);
        EXPECT_EQ(stamp(stamp_count), count);
        EXPECT_EQ(stamp(list_a_size), list_a.size());
        // An empty list is given as null bounds, not as two equal pointers into some array.
        EXPECT_EQ(stamp(list_a_begin) == nullptr, list_a.empty());
        EXPECT_EQ(std::vector(stamp(list_a_begin), stamp(list_a_end)), list_a);
        EXPECT_THAT(std::vector(stamp(list_b_begin), stamp(list_b_end)), ElementsAre(0));
        for (const u32 empty_list_bound : {8, 9, 10, 11})
            EXPECT_EQ(stamp(method<void*()>{0, empty_list_bound}), nullptr);
    }
    EXPECT_FALSE(tee(get_stamp, 8));

    std::set<const u32*> lists;  // every stamp of each topology has lists of its own
    for (const u32 number : {0, 1}) {
        for (u32 i = 0; i < 8; ++i) {
            const object stamp = sim.batch_of("gcpwtee")(get_topology, number)(get_stamp, i);
            // Six of the eight stamps have a first list and all eight have a second, which makes
            // 14 pointers for each topology and 28 in the set. Null is let through because it
            // stands for an empty list.
            for (const u32* list : {stamp(list_a_begin), stamp(list_b_begin)})
                EXPECT_TRUE(list == nullptr || lists.insert(list).second) << number << ' ' << i;
        }
    }
    EXPECT_EQ(lists.size(), 2U * (8 + 6));
}

}  // namespace
}  // namespace pellam
