/*
 * Checks how a batch hands out handles, gathers instances into runs and numbers them, first in
 * small fixed cases and then in long random sessions. A commit answers a handle, but the instance
 * stays pending until a flush, which is notify with 1, gives it an offset; until then it can share
 * a run with equal ones. A random session performs each operation on the batch, asserts the answer
 * that its own plain record predicts, and updates the record to match. After each step the two are
 * compared in full, so a wrong answer shows up close to its cause.
 */
#include "support/test_host.h"

#include <random>

namespace pellam {
namespace {

using namespace host;
using testing::ElementsAre;

class Bookkeeping : public testing::Test {
protected:
    // Flushes once, after the last commit, so that equal lengths within one call can share a run.
    std::vector<u32> add_flushed(std::initializer_list<double> lengths)
    {
        std::vector<u32> handles;
        for (const double length : lengths)
            handles.push_back(sim.commit("gcpwtrl", {{"P", length}}));
        batch(notify, 1, "");
        return handles;
    }

    std::vector<u32> offsets(const std::vector<u32>& handles) const
    {
        std::vector<u32> result;
        for (const u32 handle : handles)
            result.push_back(batch(instance_offset, handle));
        return result;
    }

    // Declared before batch, whose initializer calls it.
    test_host sim;
    object batch = sim.batch_of("gcpwtrl");
};

TEST_F(Bookkeeping, IdenticalInstancesStandTogetherUntilOneIsDetached)
{
    // The three instances of length 1 form one run at offsets 0 to 2, which pushes the single 2 to
    // offset 3.
    const std::vector<u32> handles = add_flushed({1, 2, 1, 1});
    EXPECT_THAT(offsets(handles), ElementsAre(0, 3, 1, 2));
    EXPECT_THAT(offsets(add_flushed({1})), ElementsAre(4));  // a flushed run is never joined

    // The 2 is alone in its run, so there is nothing to detach it from. Detaching handles[2]
    // shrinks the first run to offsets 0 and 1, moves the 2 to offset 2 and the later 1 to offset
    // 3, and puts the detached instance last, at 4.
    EXPECT_FALSE(batch(detach_inst_run, handles[1]));
    EXPECT_TRUE(batch(detach_inst_run, handles[2]));
    EXPECT_THAT(offsets(handles), ElementsAre(0, 2, 4, 1));
}

TEST_F(Bookkeeping, FreedHandlesAndEmptyRunsAtTheEndAreUsedAgain)
{
    add_flushed({1, 2, 3, 4});
    // Freed handles come back last in, first out: after 1, 3, 2 the next commits get 2 and then 3,
    // and 1 is left over.
    for (const u32 handle : {1, 3, 2})
        batch(remove_instance, handle);
    EXPECT_THAT(add_flushed({5, 5}), ElementsAre(2, 3));
    // Handle 0 keeps its run and the two 5s share another, so the runs emptied by the removals no
    // longer count.
    EXPECT_EQ(sim.texts().back(), "number of model entries = 1, number of inst runs = 2, total inst = 3");

    EXPECT_EQ(sim.commit("gcpwtrl", {{"W", 0.0}}), failed);
    EXPECT_THAT(add_flushed({6}), ElementsAre(4));  // 1 stays reserved
}

/// Drives a batch at random, beside a plain record of what the host may expect of it. With lines, the
/// edits change an instance parameter. With cards they derive a new card, and the instance moves there.
class random_session {
public:
    random_session(const std::string& model, unsigned seed)
        : cards_(model == "gcpw"), batch_(sim_.batch_of(model)), random_(seed)
    {}

    void act()
    {
        // Reaches past the highest handle given out, so that unknown handles are tried as well.
        const u32 handle = pick(next_unused_handle_ + 2);
        switch (pick(10)) {
        case 0: flush(); break;
        case 1: change_cards(); break;
        case 2: remove(handle); break;
        case 3:
        case 4: detach(handle); break;
        case 5:
        case 6: edit(handle); break;
        // Taken for three draws in ten. An entry equal to entries_ names no card and has to be
        // refused.
        default: create(pick(entries_ + 1));
        }
        sim_.forget_records();
    }

    void check() const
    {
        std::vector<u32> flushed;
        for (u32 handle = 0; handle < next_unused_handle_ + 2; ++handle) {
            check_handle(handle);
            if (is_flushed(handle))
                flushed.push_back(handle);
        }
        ASSERT_EQ(batch_(total_instance_count), flushed.size());

        // The order numbers the flushed instances from 0, card by card, and keeps each run together.
        std::ranges::sort(flushed, [&](u32 a, u32 b) { return batch_(instance_less, a, b); });
        std::set<int> runs;
        for (u32 k = 0; k < flushed.size(); ++k) {
            ASSERT_EQ(batch_(instance_offset, flushed[k]), k);
            const record& here = live_.at(flushed[k]);
            const record& before = live_.at(flushed[k == 0 ? 0 : k - 1]);
            ASSERT_LE(before.entry, here.entry);
            // A run number seen before is allowed only if the preceding instance has it too, or
            // the run would be split. The first instance is compared with itself.
            ASSERT_TRUE(runs.insert(here.run).second || before.run == here.run);
        }
    }

private:
    // What is expected of one live instance. Run numbers are the session's own and serve only to
    // tell runs apart; the length stays 0 with cards.
    struct record {
        u32 entry;
        int run;
        double length;
        bool flushed;
    };

    // Takes a plain remainder, because mt19937 yields the same numbers for a seed everywhere while
    // the standard distributions may differ between libraries.
    u32 pick(u32 below) { return static_cast<u32>(random_() % below); }
    bool is_flushed(u32 handle) const { return live_.contains(handle) && live_.at(handle).flushed; }

    void check_handle(u32 handle) const
    {
        const object reader = batch_(read_instance, handle);
        ASSERT_EQ(static_cast<bool>(reader), live_.contains(handle));
        if (reader && !cards_) {
            ASSERT_EQ(read_real(reader, "P"), live_.at(handle).length);
        }
        // A pending instance can be read but not yet marked or located. The mark is taken back at
        // once, so a check leaves none behind.
        ASSERT_EQ(batch_(mark_instance, handle), is_flushed(handle));
        ASSERT_EQ(batch_(unmark_instance, handle), is_flushed(handle));
        ASSERT_EQ(batch_(instance_offset, handle) != failed, is_flushed(handle));
    }

    // Finds the pending run for this card and length or opens one. A number is used up even when
    // the run exists, so the numbers have gaps.
    int pending_run(u32 entry, double length)
    {
        return pending_.try_emplace({entry, length}, ++last_run_).first->second;
    }

    // Predicts the entry of the next card: the one released last, or else a new one at the end. It
    // changes the record, so it must be called exactly once for each card the batch makes.
    u32 next_entry()
    {
        if (released_.empty())
            return entries_++;
        const u32 entry = released_.back();
        released_.pop_back();
        return entry;
    }

    void create(u32 entry)
    {
        const object modifier = batch_(new_instance, entry);
        ASSERT_EQ(static_cast<bool>(modifier), entry < entries_);
        if (!modifier)
            return;
        const double length = cards_ ? 0 : pick(4);
        const bool good = cards_ || pick(8) != 0;
        if (!cards_)
            set_parameters(modifier, {{"SUBSTRATE", good ? "sub" : "missing"}, {"P", length}});
        const u32 handle = modifier(commit_instance);
        ASSERT_EQ(handle != failed, good);
        if (good) {
            // The insertion fails if the batch hands out a handle that is still live.
            ASSERT_TRUE(
                live_.emplace(handle, record{entry, pending_run(entry, length), length, false}).second);
            next_unused_handle_ = std::max(next_unused_handle_, handle + 1);
        }
    }

    void edit(u32 handle)
    {
        const object modifier = batch_(edit_instance, handle);
        ASSERT_EQ(static_cast<bool>(modifier), live_.contains(handle));
        if (!modifier)
            return;
        const double length = pick(4);
        modifier(set_integer, cards_ ? "ER" : "P", static_cast<int>(length));
        // If the run is shared, the detached instance has its own run by the time of the commit,
        // and the new length reaches it alone.
        if (pick(2) == 0)
            detach(handle);  // under the modifier's feet
        ASSERT_EQ(modifier(commit_instance), handle);
        if (cards_)
            move_to_card(live_.at(handle), next_entry());
        else
            change_run(live_.at(handle), length);
    }

    void move_to_card(record& moved, u32 entry)
    {
        // The entries are equal if the instance's own card was released and its entry is the next
        // one taken; the instance then keeps its run.
        if (entry != moved.entry)
            moved = {entry, moved.flushed ? ++last_run_ : pending_run(entry, 0), 0, moved.flushed};
    }

    void change_run(record edited, double length)
    {
        // The instances of a run share their parameters, so an edit of one changes them all.
        for (auto& [handle, instance] : live_)
            if (instance.run == edited.run)
                instance.length = length;
        // The run moves to the key of its new length unless another run holds that. With pending
        // runs A of length 1 and B of length 2, editing A to 2 leaves the key with B, and later
        // instances of length 2 join B.
        if (!edited.flushed) {
            std::erase_if(pending_, [&](const auto& set) { return set.second == edited.run; });
            pending_.try_emplace({edited.entry, length}, edited.run);
        }
    }

    void detach(u32 handle)
    {
        const auto in_same_run = [&](const auto& other) { return other.second.run == live_.at(handle).run; };
        // Whether it is flushed is asked first, since the lambda's lookup would throw for a handle
        // that is not live.
        const bool shared = is_flushed(handle) && std::ranges::count_if(live_, in_same_run) > 1;
        ASSERT_EQ(batch_(detach_inst_run, handle), shared);
        if (shared)
            live_.at(handle).run = ++last_run_;
    }

    void remove(u32 handle)
    {
        ASSERT_EQ(batch_(remove_instance, handle), is_flushed(handle));
        if (is_flushed(handle))
            live_.erase(handle);
    }

    void flush()
    {
        batch_(notify, 1, "");
        ASSERT_EQ(batch_(clear_instance_marks), 1U);
        pending_.clear();
        for (auto& [handle, instance] : live_)
            instance.flushed = true;
    }

    void change_cards()
    {
        if (pick(3) == 0) {
            ASSERT_EQ(batch_(new_model)(commit_model), next_entry());
            return;
        }
        const u32 entry = pick(entries_ + 1);
        // A released entry can still be edited and given instances, but it cannot be released
        // twice.
        const bool in_use = entry < entries_ && std::ranges::count(released_, entry) == 0;
        ASSERT_EQ(static_cast<bool>(batch_(edit_model, entry)), entry < entries_);
        ASSERT_EQ(batch_(release_model_entry, entry), in_use);
        if (in_use)
            released_.push_back(entry);
    }

    test_host sim_;
    bool cards_;
    object batch_;
    std::mt19937 random_;
    std::map<u32, record> live_;
    std::map<std::pair<u32, double>, int> pending_;
    std::vector<u32> released_;
    u32 entries_ = 1;
    u32 next_unused_handle_ = 0;
    int last_run_ = 0;
};

TEST(RandomSessions, KeepTheBooksStraight)
{
    for (const char* model : {"gcpwtrl", "gcpw"}) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            random_session session(model, seed);
            for (int step = 0; step < 300; ++step) {
                session.act();
                session.check();
                // An ASSERT in a helper leaves only that helper, so the loop has to look for
                // failures itself. Model, seed and step are enough to repeat one.
                ASSERT_FALSE(HasFailure()) << model << ", seed " << seed << ", step " << step;
            }
        }
    }
}

}  // namespace
}  // namespace pellam
