#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

namespace pellam {

/// Where an instance is filed: its card, its parameter set, and its place among those who share the set.
struct instance_handle {
    std::uint32_t entry;
    std::uint32_t run;
    std::uint32_t index;

    auto operator<=>(const instance_handle&) const = default;
};

/// The host names an instance by the position of its handle. A position is reserved, then live once the
/// instance is committed, and free again after its removal. One whose commit failed stays reserved.
class handle_table {
public:
    /// The position freed last, or else a new one.
    std::uint32_t reserve();
    void store(std::uint32_t position, instance_handle handle) { handles_[position] = handle; }
    void release(std::uint32_t position);

    /// Nothing unless the position is live.
    std::optional<instance_handle> find(std::uint32_t position) const;

    /// Renumbers the instances behind one that has left its run, in which `remaining` instances stay.
    void close_gap(instance_handle left, std::uint32_t remaining);
    /// Renumbers the runs of an entry from `run` on, as a run has been inserted there.
    void make_room(std::uint32_t entry, std::uint32_t run);

private:
    std::vector<std::optional<instance_handle>> handles_;
    std::vector<std::uint32_t> free_positions_;
};

}  // namespace pellam
