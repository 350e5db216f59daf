#pragma once

#include "framework/model.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pellam {

/// A count and lists of indexes whose meaning is the host's. Its lists c and d are always empty. Each
/// stamp holds its own lists, and an empty one is given as null.
class stamp_descriptor {
public:
    stamp_descriptor(std::uint32_t count, std::span<const std::uint32_t> list_a)
        : count_(count), list_a_size_(static_cast<std::uint32_t>(list_a.size()))
    {
        std::ranges::copy(list_a, list_a_.begin());
    }

    std::uint32_t count() const { return count_; }
    std::uint32_t list_a_size() const { return list_a_size_; }
    const std::uint32_t* list_a_begin() const { return list_a_size_ == 0 ? nullptr : list_a_.data(); }
    const std::uint32_t* list_a_end() const { return list_a_begin() + list_a_size_; }
    const std::uint32_t* list_b_begin() const { return list_b_.data(); }
    const std::uint32_t* list_b_end() const { return list_b_begin() + list_b_.size(); }

private:
    std::uint32_t count_;
    std::array<std::uint32_t, 2> list_a_{};
    std::uint32_t list_a_size_;
    std::array<std::uint32_t, 1> list_b_{0};
};

/// What the host can ask about a model before it uses it. An index out of range answers null or -1.
class topology_base {
public:
    std::uint32_t category_count(std::uint32_t category) const;
    std::uint32_t num_terminals() const;
    std::uint32_t num_model_parameters() const;
    std::uint32_t num_instance_parameters() const;
    const char* terminal_name(std::uint32_t index) const;
    const char* model_parameter_name(std::uint32_t index) const;
    const char* instance_parameter_name(std::uint32_t index) const;
    const stamp_descriptor* get_stamp(std::uint32_t index) const;

protected:
    using name_list = std::vector<std::string>;

    topology_base(name_list terminals, name_list model_parameters, name_list instance_parameters);

    /// String parameters come last, and always in lower case.
    static name_list shown_names(std::span<const parameter_entry> numbers,
                                 std::span<const string_parameter_entry> strings, spelling shown);

private:
    name_list terminals_;
    name_list model_parameters_;
    name_list instance_parameters_;
    std::array<stamp_descriptor, 8> stamps_;
};

template <class T>
class topology final : public topology_base {
public:
    topology()
        : topology_base({T::terminals.begin(), T::terminals.end()},
                        shown_names(T::model_table, T::model_string_table, T::names_shown),
                        shown_names(T::instance_table, T::instance_string_table, T::names_shown))
    {}
};

}  // namespace pellam
