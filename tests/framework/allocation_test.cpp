// Makes each allocation of a commit fail in turn. Under the sanitizers this also finds what would leak.

#include "support/linked_library.h"
#include "support/test_host.h"

#include <cstdlib>
#include <new>

namespace {

struct {
    long allowed = -1;     ///< allocations until one fails; negative for no limit
    bool lasting = false;  ///< every later one fails too
    bool struck = false;
} shortage;

}  // namespace

// Not inlined, or the compiler would see malloc paired with delete.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    if (shortage.allowed >= 0 && shortage.allowed-- == 0) {
        shortage.struck = true;
        shortage.allowed = shortage.lasting ? 0 : -1;
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t /*size*/) noexcept
{
    std::free(block);
}

namespace pellam {
namespace {

using namespace host;

constexpr const char* long_name = "a_name.too_long.to_be_kept_without_allocating";

int complaints = 0;

/// The simulator's own report function needs memory.
int count_complaint(u32 /*context*/, u32 severity, const char* text, const char* /*format*/)
{
    complaints += severity == 4 && std::string_view(text).ends_with("memory allocation failed") ? 1 : 0;
    return 0;
}

/// Runs `work` with its n-th allocation failing, and answers whether it got that far.
template <class Work>
bool runs_short(long n, bool lasting, Work work)
{
    complaints = 0;
    shortage = {n, lasting, false};
    work();
    shortage.allowed = -1;
    return shortage.struck;
}

/// Commits the modifier that `prepare` answers, again and again, until memory lasts. Answers the result.
template <class Prepare>
u32 commit_despite_shortage(object batch, method<u32()> commit, bool lasting, Prepare prepare)
{
    batch(set_hook, 30, reinterpret_cast<void*>(count_complaint));
    for (long n = 0;; ++n) {
        const object modifier = prepare();
        modifier(set_string, "SUBSTRATE", long_name);
        modifier(set_inherited, nullptr, "a first message, to have the simulator register its contexts");
        modifier(set_name, long_name);
        u32 result = failed;
        if (!runs_short(n, lasting, [&] { result = modifier(commit); }))
            return result;
        EXPECT_EQ(result, failed) << "allocation " << n;
        EXPECT_EQ(complaints, 1) << "allocation " << n;
    }
}

class OutOfMemory : public testing::TestWithParam<bool> {
protected:
    OutOfMemory()
    {
        sim.least_severity = 4;
        sim.define_substrate(long_name, copper_board);
    }

    test_host sim{{}, linked_library()};
};

TEST_P(OutOfMemory, ACommitOfAnyModelSaysSoAndFilesNothing)
{
    for (const std::string& model : sim.device_models()) {
        SCOPED_TRACE(model);
        const object batch = sim.batch_of(model);
        const u32 handle = commit_despite_shortage(batch, commit_instance, GetParam(),
                                                   [&] { return batch(new_instance, 0); });
        EXPECT_EQ(commit_despite_shortage(batch, commit_instance, GetParam(),
                                          [&] { return batch(edit_instance, handle); }),
                  handle);
        batch(notify, 1, "");
        EXPECT_EQ(batch(total_instance_count), 1U);
        EXPECT_EQ(batch(instance_offset, handle), 0U);
    }
}

TEST_P(OutOfMemory, SoDoesThatOfACardOrOfAnInstanceThatDerivesOne)
{
    const object cards = sim.batch_of("gcpw");
    EXPECT_EQ(commit_despite_shortage(cards, commit_model, GetParam(), [&] { return cards(new_model); }), 2U);

    const u32 handle = sim.place("gcpw", "c", {});
    cards(notify, 1, "");
    const auto derive = [&] {
        const object modifier = cards(edit_instance, handle);
        modifier(set_real, "ER", 9.8);
        return modifier;
    };
    EXPECT_EQ(commit_despite_shortage(cards, commit_instance, GetParam(), derive), handle);
    cards(notify, 1, "");
    EXPECT_EQ(cards(total_instance_count), 1U);
}

TEST_P(OutOfMemory, OtherOperationsAnswerTheirFailureValue)
{
    void* batch = &sim;
    EXPECT_TRUE(runs_short(0, GetParam(), [&] { batch = sim.lib.get_device_batch("gcpwtee"); }));
    EXPECT_EQ(batch, nullptr);

    const object modifier = sim.batch_of("gcpwtee")(new_instance, 0);
    int result = 0;
    EXPECT_TRUE(runs_short(0, GetParam(), [&] { result = modifier(set_string, "SUBSTRATE", long_name); }));
    EXPECT_EQ(result, -1);
}

INSTANTIATE_TEST_SUITE_P(OnceAndForGood, OutOfMemory, testing::Bool());

}  // namespace
}  // namespace pellam
