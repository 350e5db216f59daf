/*
 * Binds the host's numbered requests to the cards and instances of one model T. A request for a
 * new or existing item checks the number, loads one of two member editors and hands out its
 * address; the editor writes to the shared store when it commits. Because the editors are reused,
 * starting another edit of the same kind discards what was set but not committed. Instances wait
 * in pending sets until `flush`, and counts, offsets, marks, detaching and removal work on flushed
 * ones.
 */
#pragma once

#include "framework/device_batch_base.h"
#include "framework/instance_parameter_modifier.h"
#include "framework/instance_store.h"
#include "framework/model_parameter_modifier.h"
#include "framework/model_registry.h"

#include <array>
#include <memory>

namespace pellam {

template <class T>
class device_batch final : public device_batch_base {
public:
    device_batch() : device_batch_base(T::model_name) {}

    const topology_base* get_topology(std::uint32_t number) const override
    {
        // Built at the first call and shared by the batches of the same T. Numbers 0 and 1 are
        // valid; from 2 on the answer is null.
        static const std::array<topology<T>, 2> topologies;
        return number < topologies.size() ? &topologies[number] : nullptr;
    }

    parameter_modifier_base* new_model() override
    {
        model_modifier_.begin_new({});
        return &model_modifier_;
    }

    parameter_modifier_base* edit_model(std::uint32_t entry) override
    {
        if (!store_.find_entry(entry))
            return nullptr;
        model_modifier_.begin_edit(entry);
        return &model_modifier_;
    }

    parameter_modifier_base* new_instance(std::uint32_t entry) override
    {
        // `begin_new` indexes the list of cards without a check of its own, so a bad entry has to
        // be turned away here. It also reserves a handle, which a refused request must not use up.
        if (!store_.find_entry(entry))
            return nullptr;
        instance_modifier_.begin_new(entry);
        return &instance_modifier_;
    }

    parameter_modifier_base* edit_instance(std::uint32_t handle) override
    {
        // `begin_edit` takes the handle's value outright and would throw for a position that is
        // not live.
        if (!store_.handles.find(handle))
            return nullptr;
        instance_modifier_.begin_edit(handle);
        return &instance_modifier_;
    }

    parameter_reader_base* read_model(std::uint32_t entry) override { return model_reader_.point_at(entry); }
    parameter_reader_base* read_instance(std::uint32_t h) override { return instance_reader_.point_at(h); }
    bool release_model_entry(std::uint32_t entry) override { return store_.release_card(entry); }
    std::uint32_t total_instance_count() override { return store_.flushed_instance_count(); }
    std::uint32_t instance_offset(std::uint32_t h) const override { return store_.instance_offset(h); }
    bool detach_inst_run(std::uint32_t handle) override { return store_.detach_instance(handle); }
    bool remove_instance(std::uint32_t handle) override { return store_.remove_instance(handle); }

    bool instance_less(std::uint32_t a, std::uint32_t b) const override
    {
        // Ordered by entry, then run, then index, so {0, 2, 5} comes before {1, 0, 0}. If either
        // handle is not live the answer is false both ways round, which does not mean that the two
        // are equal.
        const auto first = store_.handles.find(a);
        const auto second = store_.handles.find(b);
        return first && second && *first < *second;
    }

    answer dump_instance(std::uint32_t handle) override
    {
        // Looks among pending instances too, unlike the marks below.
        const auto found = store_.handles.find(handle);
        if (!found) {
            report_text(host_, severity::information, "\nNOT FOUND");
            return answer::no;
        }
        report_text(host_, severity::information, "\nmodel parameters");
        store_.model_entries[found->entry].params.list_parameters(host_);
        report_text(host_, severity::information, "\ninstance parameters");
        store_.find_parameters(handle)->list_parameters(host_);
        return answer::yes;
    }

    answer mark_instance(std::uint32_t handle) override
    {
        // A mark is kept on the card under the run and index, not under the handle. A pending
        // instance gets no mark and the answer no.
        const auto found = store_.find_flushed(handle);
        if (found)
            store_.model_entries[found->entry].instance_marks.insert({found->run, found->index});
        return yes_if(found.has_value());
    }

    answer unmark_instance(std::uint32_t handle) override
    {
        const auto found = store_.find_flushed(handle);
        if (found)
            store_.model_entries[found->entry].instance_marks.erase({found->run, found->index});
        // Tells whether the instance was found, not whether it had been marked.
        return yes_if(found.has_value());
    }

    answer clear_instance_marks() override
    {
        for (model_entry<T>& entry : store_.model_entries)
            entry.instance_marks.clear();
        return answer::yes;
    }

private:
    // The entry count includes released entries, which stay in the list until a new card takes
    // them over.
    break_down flush() override { return {store_.model_entries.size(), store_.flush()}; }

    // Declared ahead of the editors and readers that refer to it, so that it is built before them
    // and destroyed after them.
    instance_store<T> store_;
    model_parameter_modifier<T> model_modifier_{host_, store_};
    instance_parameter_modifier<T> instance_modifier_{host_, store_, model_modifier_};
    // Holds `this`, which stays valid because the base class forbids copying a batch.
    parameter_reader<model_parameters<T>> model_reader_{[this](std::uint32_t entry) {
        const model_entry<T>* found = store_.find_entry(entry);
        return found ? &found->params : nullptr;
    }};
    parameter_reader<instance_parameters<T>> instance_reader_{
        [this](std::uint32_t handle) { return store_.find_parameters(handle); }};
};

template <class T>
std::unique_ptr<device_batch_base> create_device_batch()
{
    return std::make_unique<device_batch<T>>();
}

/// One of these in a model's source file enters the model while the library is being loaded.
template <class T>
struct static_model_registration {
    // Hands over the factory function rather than a batch, so registering constructs none.
    static_model_registration() { register_model(T::model_name, create_device_batch<T>); }
};

}  // namespace pellam
