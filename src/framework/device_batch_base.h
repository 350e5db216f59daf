#pragma once

#include "framework/answers.h"
#include "framework/parameter_modifier_base.h"
#include "framework/parameter_reader.h"
#include "framework/topology.h"
#include "interface/host/host_interface.h"

#include <cstdint>

namespace pellam {

/// All the cards and instances of one model that the host works on together.
///
/// A card is named by its entry index and an instance by its handle. One that names nothing gets null,
/// `no_index` or no, and changes nothing.
class device_batch_base {
public:
    using handler = void (*)();

    explicit device_batch_base(const char* model_name) : host_(model_name), model_name_(model_name) {}
    device_batch_base(const device_batch_base&) = delete;
    device_batch_base& operator=(const device_batch_base&) = delete;
    virtual ~device_batch_base() = default;

    const char* get_model_name() const { return model_name_; }
    virtual const topology_base* get_topology(std::uint32_t number) const = 0;
    void* set_hook(std::uint32_t id, void* value) { return host_.set_hook(id, value); }

    /// The host has sixteen handlers to choose from. No model prefers one, and none does anything.
    std::uint32_t pick_preferred(std::uint32_t a, std::uint32_t b) const;
    handler handler_for(std::uint32_t index) const;

    virtual parameter_modifier_base* new_model() = 0;
    virtual parameter_modifier_base* edit_model(std::uint32_t entry) = 0;
    virtual parameter_reader_base* read_model(std::uint32_t entry) = 0;
    /// Lets the next new card take the entry. The entry's instances stay.
    virtual bool release_model_entry(std::uint32_t entry) = 0;

    virtual parameter_modifier_base* new_instance(std::uint32_t entry) = 0;
    /// The edit reaches every instance that shares the run: detach first to change one alone.
    virtual parameter_modifier_base* edit_instance(std::uint32_t handle) = 0;
    virtual parameter_reader_base* read_instance(std::uint32_t handle) = 0;
    virtual bool instance_less(std::uint32_t a, std::uint32_t b) const = 0;
    virtual answer dump_instance(std::uint32_t handle) = 0;

    /// Event 1 flushes the pending instances and reports the batch's break-down. No other event acts.
    void notify(std::int32_t event, const void* text);

    // These know flushed instances only.
    virtual std::uint32_t total_instance_count() = 0;
    virtual std::uint32_t instance_offset(std::uint32_t handle) const = 0;
    virtual bool detach_inst_run(std::uint32_t handle) = 0;
    virtual bool remove_instance(std::uint32_t handle) = 0;
    virtual answer mark_instance(std::uint32_t handle) = 0;
    virtual answer unmark_instance(std::uint32_t handle) = 0;
    virtual answer clear_instance_marks() = 0;

protected:
    struct break_down {
        std::size_t entries;
        std::uint32_t runs;
    };

    virtual break_down flush() = 0;

    host_interface host_;

private:
    const char* model_name_;
};

}  // namespace pellam
