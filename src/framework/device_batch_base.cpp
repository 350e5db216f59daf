/*
 * Holds the part of a batch that does not depend on the model type: the handler table, whose
 * entries do nothing, and the reaction to host events. When the definitions are complete, `notify`
 * has the derived class flush its instances and then reports the counts.
 */
#include "framework/device_batch_base.h"

#include "interface/host/messages.h"

namespace pellam {

namespace {

constexpr std::uint32_t handler_count = 16;

void no_op_handler() {}

}  // namespace

std::uint32_t device_batch_base::pick_preferred(std::uint32_t a, std::uint32_t b) const
{
    // One past the last handler index, so 16 means no preference, while `no_index` means that a or
    // b was out of range.
    constexpr std::uint32_t neither = handler_count;
    return a < handler_count && b < handler_count ? neither : no_index;
}

device_batch_base::handler device_batch_base::handler_for(std::uint32_t index) const
{
    return index < handler_count ? no_op_handler : nullptr;
}

void device_batch_base::notify(std::int32_t event, const void* /*text*/)
{
    constexpr std::int32_t definitions_complete = 1;
    if (event != definitions_complete)
        return;

    // Must precede the report, since the total covers flushed instances and would miss those still
    // pending.
    const break_down counts = flush();
    error_manager& manager = current_error_manager();
    const message_context context = manager.register_context("device_batch", root_context);
    locked_report(manager, context, severity::information, "$1 batch break down...", get_model_name());
    locked_report(manager, context, severity::information,
                  "number of model entries = $1, number of inst runs = $2, total inst = $3", counts.entries,
                  counts.runs, total_instance_count());
}

}  // namespace pellam
