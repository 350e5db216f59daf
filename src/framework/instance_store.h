#pragma once

#include "framework/answers.h"
#include "framework/handle_table.h"
#include "framework/model_entry.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace pellam {

/// The books of one batch: its cards, and which instance stands where. Everything is addressed by number,
/// never by pointer, so that nothing handed to the host dangles when a list grows.
template <class T>
class instance_store {
public:
    std::vector<model_entry<T>> model_entries;
    handle_table handles;

    model_entry<T>* find_entry(std::uint32_t entry)
    {
        return entry < model_entries.size() ? &model_entries[entry] : nullptr;
    }

    /// Files a card under the entry released last, whose instances stay, or else under a new one.
    std::uint32_t add_card(const model_parameters<T>& card)
    {
        if (free_model_entries_.empty()) {
            model_entries.emplace_back(card);
            return static_cast<std::uint32_t>(model_entries.size() - 1);
        }
        const std::uint32_t entry = free_model_entries_.back();
        model_entries[entry].params = card;
        free_model_entries_.pop_back();
        return entry;
    }

    bool release_card(std::uint32_t entry)
    {
        if (!find_entry(entry) || std::ranges::count(free_model_entries_, entry) != 0)
            return false;
        free_model_entries_.push_back(entry);
        return true;
    }

    const instance_parameters<T>* find_parameters(std::uint32_t position) const
    {
        const auto handle = handles.find(position);
        return handle ? &run_of(*handle).params : nullptr;
    }

    std::optional<instance_handle> find_flushed(std::uint32_t position) const
    {
        const auto handle = handles.find(position);
        return handle && is_flushed(*handle) ? handle : std::nullopt;
    }

    /// Files an instance, under a position that is reserved for it, with the pending sets of its card.
    void add_instance(std::uint32_t position, std::uint32_t entry, const instance_parameters<T>& block)
    {
        const auto [run, index] = model_entries[entry].find_or_add_parameter_set(block);
        handles.store(position, {entry, run, index});
    }

    /// On its own card an edit changes the instance's whole run. Onto another card the instance goes alone.
    void edit_instance(std::uint32_t position, std::uint32_t entry, const instance_parameters<T>& block)
    {
        const instance_handle old = handles.find(position).value();
        if (entry == old.entry) {
            model_entries[entry].replace_parameter_set(old.run, block);
            return;
        }
        if (is_flushed(old))
            give_own_run(position, entry, block);
        else
            add_instance(position, entry, block);
        leave_run(old);
    }

    bool detach_instance(std::uint32_t position)
    {
        const auto handle = find_flushed(position);
        if (!handle || run_of(*handle).use_count == 1)
            return false;
        give_own_run(position, handle->entry, run_of(*handle).params);
        leave_run(*handle);
        return true;
    }

    bool remove_instance(std::uint32_t position)
    {
        const auto handle = find_flushed(position);
        if (!handle)
            return false;
        handles.release(position);
        leave_run(*handle);
        cached_instance_count_.reset();
        return true;
    }

    /// Turns every pending set into a run, and answers how many runs there are.
    std::uint32_t flush()
    {
        std::uint32_t runs = 0;
        for (model_entry<T>& entry : model_entries) {
            entry.flush_inst_runs();
            runs += entry.flushed_run_count();
        }
        cached_instance_count_.reset();
        return runs;
    }

    std::uint32_t flushed_instance_count()
    {
        if (!cached_instance_count_)
            cached_instance_count_ = instances_before(model_entries.size());
        return *cached_instance_count_;
    }

    /// The instance's number among the flushed instances of all cards.
    std::uint32_t instance_offset(std::uint32_t position) const
    {
        const auto handle = find_flushed(position);
        if (!handle)
            return no_index;
        return instances_before(handle->entry) + model_entries[handle->entry].instances_before(handle->run) +
               handle->index;
    }

private:
    const inst_run<T>& run_of(instance_handle h) const { return model_entries[h.entry].find_inst_run(h.run); }
    bool is_flushed(instance_handle h) const { return model_entries[h.entry].is_flushed(h.run); }
    void leave_run(instance_handle h) { handles.close_gap(h, model_entries[h.entry].leave_run(h.run)); }

    void give_own_run(std::uint32_t position, std::uint32_t entry, const instance_parameters<T>& block)
    {
        const auto [run, index] = model_entries[entry].add_flushed_run(block);
        handles.make_room(entry, run);
        handles.store(position, {entry, run, index});
    }

    std::uint32_t instances_before(std::size_t entry) const
    {
        std::uint32_t count = 0;
        for (std::size_t e = 0; e < entry; ++e)
            count += model_entries[e].flushed_instance_count();
        return count;
    }

    std::vector<std::uint32_t> free_model_entries_;
    std::optional<std::uint32_t> cached_instance_count_;
};

}  // namespace pellam
