/*
 * Keeps the host's instance numbers steady while the instances behind them move. Positions are
 * reused, and when a run shrinks or is inserted the stored places are renumbered, not the
 * positions.
 */
#include "framework/handle_table.h"

namespace pellam {

std::uint32_t handle_table::reserve()
{
    if (free_positions_.empty()) {
        // Left empty, so `find` gives nothing for the position until `store` fills it.
        handles_.emplace_back();
        return static_cast<std::uint32_t>(handles_.size() - 1);
    }
    const std::uint32_t position = free_positions_.back();
    free_positions_.pop_back();
    return position;
}

void handle_table::release(std::uint32_t position)
{
    free_positions_.push_back(position);
    handles_[position].reset();
}

std::optional<instance_handle> handle_table::find(std::uint32_t position) const
{
    return position < handles_.size() ? handles_[position] : std::nullopt;
}

void handle_table::close_gap(instance_handle left, std::uint32_t remaining)
{
    // How many indexes must drop by one, which lets the scan stop early. If index 1 leaves a run
    // of five, four remain and 4 - 1 = 3 are behind it.
    std::uint32_t behind = remaining - left.index;
    for (auto& handle : handles_) {
        if (behind == 0)
            return;
        if (handle && handle->entry == left.entry && handle->run == left.run && handle->index > left.index) {
            --handle->index;
            --behind;
        }
    }
}

void handle_table::make_room(std::uint32_t entry, std::uint32_t run)
{
    // Has to run before the handle of the inserted run is stored, or that one would be moved up as
    // well.
    for (auto& handle : handles_)
        if (handle && handle->entry == entry && handle->run >= run)
            ++handle->run;
}

}  // namespace pellam
