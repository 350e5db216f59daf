#pragma once

#include "interface/host/parameter_map.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pellam {

enum class store_result { not_declared, stored, out_of_range };

/// The values of one card or one instance. Its layout, its defaults and its access by name all follow
/// from the model's two tables.
template <const auto& Numbers, const auto& Strings>
class parameter_block {
    /// The row of a name written in the source. A name that the table lacks does not compile.
    template <const auto& Table>
    struct declared_name {
        consteval declared_name(const char* name)
        {
            while (std::string_view(Table.at(slot).name) != name)
                ++slot;
        }
        parameter_slot slot = 0;
    };

public:
    static constexpr std::span<const parameter_entry> table{Numbers};
    static constexpr std::span<const string_parameter_entry> string_table{Strings};

    parameter_block()
    {
        for (parameter_slot slot = 0; const parameter_entry& entry : table)
            values_[slot++] = entry.default_value;
        for (parameter_slot slot = 0; const string_parameter_entry& entry : string_table)
            texts_[slot++] = entry.default_value;
    }

    // For the model: p["W"], p.text("SUBSTRATE").
    double operator[](declared_name<Numbers> name) const { return values_[name.slot]; }
    double& operator[](declared_name<Numbers> name) { return values_[name.slot]; }
    std::string& text(declared_name<Strings> name) { return texts_[name.slot]; }
    std::span<const double> values() const { return values_; }

    // For the host, whose names come at run time and, unless said, in any case.
    static bool is_parameter(std::string_view name)
    {
        return slot_of(to_upper(name)) || string_slot_of(name);
    }

    store_result set_parameter(std::string_view name, double value)
    {
        const auto slot = slot_of(to_upper(name));
        if (!slot)
            return store_result::not_declared;
        const parameter_entry& entry = table[*slot];
        values_.at(*slot) = stored_value(entry.type, value);
        return entry.range && !entry.range->accepts(value) ? store_result::out_of_range
                                                           : store_result::stored;
    }

    /// Only for a name spelled as the table spells it.
    std::optional<double> get_parameter(std::string_view name) const
    {
        const auto slot = slot_of(name);
        return slot ? std::optional(values_.at(*slot)) : std::nullopt;
    }

    /// Only for a name spelled as the table spells it.
    static std::string range_text(std::string_view name)
    {
        const auto slot = slot_of(name);
        return slot && table[*slot].range ? range_to_text(*table[*slot].range) : "";
    }

    bool set_string_parameter(std::string_view name, std::string_view text)
    {
        const auto slot = string_slot_of(name);
        if (slot)
            texts_.at(*slot) = text;
        return slot.has_value();
    }

    std::string get_string_parameter(std::string_view name) const
    {
        const auto slot = string_slot_of(name);
        return slot ? texts_.at(*slot) : "";
    }

    void list_parameters(host_interface& host) const { print_parameter_map(names(), values_, host); }

    /// Orders by bit pattern, so that 0.0 and -0.0 differ and a NaN equals itself.
    friend bool operator<(const parameter_block& a, const parameter_block& b)
    {
        for (parameter_slot slot = 0; const double value : a.values_) {
            const auto left = std::bit_cast<std::uint64_t>(value);
            const auto right = std::bit_cast<std::uint64_t>(b.values_[slot++]);
            if (left != right)
                return left < right;
        }
        return a.texts_ < b.texts_;
    }

private:
    static const parameter_map& names()
    {
        static const parameter_map map = fill_parameter_map(table);
        return map;
    }

    static std::optional<parameter_slot> slot_of(std::string_view name)
    {
        const auto found = names().find(name);
        return found == names().end() ? std::nullopt : std::optional(found->second);
    }

    static std::optional<parameter_slot> string_slot_of(std::string_view name)
    {
        const std::string upper = to_upper(name);
        for (parameter_slot slot = 0; slot != string_table.size(); ++slot)
            if (upper == string_table[slot].name)
                return slot;
        return std::nullopt;
    }

    std::array<double, Numbers.size()> values_{};
    std::array<std::string, Strings.size()> texts_{};
};

}  // namespace pellam
