// What the framework offers and no model of the library uses.

#include "framework/device_batch.h"
#include "support/linked_library.h"
#include "support/test_host.h"

namespace pellam {
namespace {

using namespace host;
using testing::ElementsAre;

// A bound at an integer edge that includes the edge itself. The direction is +1 for values from
// the edge upwards and -1 for values down from it: with edge 5 and -1, 5.5 gives -0.5 and is
// rejected, while 5 gives 0 and is accepted.
class half_line final : public parameter_bound {
public:
    half_line(int edge, int direction) : edge_(edge), direction_(direction) {}
    std::string text() const override { return std::to_string(edge_); }
    bool accepts(double value) const override { return (value - edge_) * direction_ >= 0; }

private:
    int edge_;
    int direction_;
};

const half_line from_two(2, +1);
const half_line up_to_five(5, -1);
// Refers to the two bounds, so they have to live as long as the range does.
constexpr parameter_range two_to_five{from_two, up_to_five};

/// Fails in the way that its parameter FAIL names, on the card or on the instance.
struct custom : model_defaults {
    static constexpr const char* model_name = "Custom";
    static constexpr std::array terminals{"n1"};
    static constexpr auto instance_table = std::to_array<parameter_entry>({
        {.name = "RANGED", .default_value = 3, .range = &two_to_five},
        {.name = "INT8", .default_value = 0, .type = parameter_type::int8},
        {.name = "UINT8", .default_value = 0, .type = parameter_type::uint8},
        {.name = "INT32", .default_value = 0, .type = parameter_type::int32},
    });
    static constexpr std::array instance_string_table{string_parameter_entry{"FAIL", ""}};
    // The card has a FAIL of its own, so that its commit and the instance's can be made to fail
    // separately.
    static constexpr std::array model_string_table = instance_string_table;

    // Covers a standard exception with a message, a failed allocation, a thrown value that is no
    // std::exception, and a plain refusal. Other texts, the empty default among them, are
    // accepted.
    static verdict fail_as_told(const std::string& how)
    {
        if (how == "domain")
            throw std::domain_error("out of bounds");
        if (how == "memory")
            throw std::bad_alloc();
        if (how == "odd")
            throw 42;
        return how == "refuse" ? verdict::refused : verdict::accepted;
    }

    static verdict setup_model(model_parameters<custom>& card, host_interface& /*host*/)
    {
        return fail_as_told(card.text("FAIL"));
    }

    static verdict evaluate(evaluation<custom> instance)
    {
        return fail_as_told(instance.parameters.text("FAIL"));
    }
};

// Registers the model during static initialization, before any test asks for it by name.
const static_model_registration<custom> registration;

class CustomModel : public testing::Test {
protected:
    // The model is registered in this program, so the host has to use the library linked into it.
    test_host sim{{}, linked_library()};
    object batch = sim.batch_of("custom");
};

TEST_F(CustomModel, AValueOutOfRangeIsTakenWithAWarning)
{
    const object modifier = batch(new_instance, 0);
    // 5 lies on the edge and gives no warning. The three settings after it do, and true counts as
    // 1, yet each is still answered with 1 for taken.
    EXPECT_EQ(modifier(set_real, "RANGED", 5.0), 1);
    EXPECT_EQ(modifier(set_bool, "RANGED", true), 1);
    EXPECT_EQ(modifier(set_integer, "RANGED", 12345678), 1);
    EXPECT_EQ(modifier(set_real, "RANGED", 5.5), 1);
    EXPECT_THAT(sim.texts(), ElementsAre("parameter RANGED (=1) is outside the range 2,5.",
                                         "parameter RANGED (=12345678) is outside the range 2,5.",
                                         "parameter RANGED (=5.5) is outside the range 2,5."));
    EXPECT_EQ(read_real(batch(read_instance, modifier(commit_instance)), "RANGED"), 5.5);
}

TEST_F(CustomModel, AValueIsCutToItsParametersType)
{
    const object reader =
        batch(read_instance, sim.place("custom", "x", {{"INT8", 200.9}, {"UINT8", -56.9}, {"INT32", -7.9}}));
    // The fraction is dropped first and the rest wraps around at 256: 200.9 becomes 200 and then
    // -56, and -56.9 becomes -56 and then 200.
    EXPECT_EQ(read_real(reader, "INT8"), -56);
    EXPECT_EQ(read_real(reader, "UINT8"), 200);
    EXPECT_EQ(read_real(reader, "INT32"), -7);
}

TEST_F(CustomModel, NoExceptionLeavesACommit)
{
    using texts = std::vector<std::string>;
    // Each row holds the way to fail, then the messages expected from the card and from the
    // instance. A domain error keeps its own text only on an instance, and a refusal sends no
    // message from the framework.
    for (const auto& [how, from_card, from_instance] : std::vector<std::tuple<std::string, texts, texts>>{
             {"domain", {"x - unknown error"}, {"x - out of bounds"}},
             {"memory", {"x - memory allocation failed"}, {"x - memory allocation failed"}},
             {"odd", {"x - unknown error"}, {"x - unknown error"}},
             {"refuse", {}, {}}}) {
        sim.forget_records();
        const object card = batch(new_model);
        card(set_name, "x");
        set_parameters(card, {{"FAIL", how}});
        EXPECT_EQ(card(commit_model), failed);
        EXPECT_EQ(sim.texts(), from_card);
        // Entry 1 would be the first after the host's own card, so this shows that the failed
        // commit filed nothing.
        EXPECT_FALSE(batch(read_model, 1));

        sim.forget_records();
        EXPECT_EQ(sim.place("custom", "x", {{"FAIL", how}}), failed);
        EXPECT_EQ(sim.texts(), from_instance);
    }
}

TEST_F(CustomModel, ALaterRegistrationOfANameReplacesTheEarlier)
{
    const u32 count = sim.lib.num_models_supported();
    // The upper-case name replaces the model without adding to the count, so names are registered
    // regardless of case.
    register_model("CUSTOM", model_registry().at("gcpwtee"));
    EXPECT_EQ(sim.lib.num_models_supported(), count);
    EXPECT_STREQ(sim.open_batch("custom")(get_model_name), "gcpwtee");
    // The registry outlasts this test, so the model is put back for the others.
    register_model("custom", create_device_batch<custom>);
}

}  // namespace
}  // namespace pellam
