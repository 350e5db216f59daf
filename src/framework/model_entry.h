#pragma once

#include "framework/model.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace pellam {

/// One set of instance parameters, and how many instances share it.
template <class T>
struct inst_run {
    instance_parameters<T> params;
    std::uint32_t use_count;
};

/// Where an instance stands among those of its card.
struct run_position {
    std::uint32_t run;
    std::uint32_t index;

    auto operator<=>(const run_position&) const = default;
};

/// A committed card and the parameter sets of its instances. The flushed runs come first. Behind them
/// stand the sets committed since the last flush, which an identical new instance still joins.
///
/// An operation that runs out of memory leaves every instance as it was.
template <class T>
class model_entry {
public:
    explicit model_entry(const model_parameters<T>& card) : params(card) {}

    model_parameters<T> params;
    std::set<run_position> instance_marks;

    std::uint32_t flushed_run_count() const { return flushed_; }
    bool is_flushed(std::uint32_t run) const { return run < flushed_; }
    const inst_run<T>& find_inst_run(std::uint32_t run) const { return runs_[run]; }

    std::uint32_t instances_before(std::uint32_t run) const
    {
        std::uint32_t count = 0;
        for (std::uint32_t r = 0; r < run; ++r)
            count += runs_[r].use_count;
        return count;
    }

    std::uint32_t flushed_instance_count() const { return instances_before(flushed_); }

    run_position find_or_add_parameter_set(const instance_parameters<T>& block)
    {
        drop_unused_trailing_runs();
        const auto [set, is_new] = pending_runs_.try_emplace(block, static_cast<std::uint32_t>(runs_.size()));
        if (is_new) {
            try {
                runs_.push_back({block, 0});
            } catch (...) {
                pending_runs_.erase(set);
                throw;
            }
        }
        return {set->second, runs_[set->second].use_count++};
    }

    /// Adds a flushed run for one instance. Every pending set moves up by one to make room.
    run_position add_flushed_run(instance_parameters<T> block)
    {
        runs_.insert(runs_.begin() + flushed_, {std::move(block), 1});
        for (auto& pending : pending_runs_)
            ++pending.second;
        return {flushed_++, 0};
    }

    /// Changes the parameters of every instance in the run. Runs that become equal are not merged.
    void replace_parameter_set(std::uint32_t run, instance_parameters<T> block)
    {
        if (!is_flushed(run)) {
            const auto updated = pending_runs_.try_emplace(block, run).first;
            const auto outdated = pending_runs_.find(runs_[run].params);
            if (outdated != updated && outdated != pending_runs_.end() && outdated->second == run)
                pending_runs_.erase(outdated);
        }
        runs_[run].params = std::move(block);
    }

    /// Takes one instance out of a run, and answers how many stay.
    std::uint32_t leave_run(std::uint32_t run) { return --runs_[run].use_count; }

    void flush_inst_runs()
    {
        flushed_ = static_cast<std::uint32_t>(runs_.size());
        pending_runs_.clear();
    }

private:
    void drop_unused_trailing_runs()
    {
        for (; flushed_ == runs_.size() && flushed_ > 0 && runs_.back().use_count == 0; --flushed_)
            runs_.pop_back();
    }

    std::vector<inst_run<T>> runs_;
    std::uint32_t flushed_ = 0;
    std::map<instance_parameters<T>, std::uint32_t> pending_runs_;  ///< the run of each pending set
};

}  // namespace pellam
