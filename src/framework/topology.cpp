#include "framework/topology.h"

#include <utility>

namespace pellam {

namespace {

std::array<stamp_descriptor, 8> stamps_for(std::uint32_t terminals)
{
    static constexpr std::array<std::uint32_t, 1> zero{0};
    static constexpr std::array<std::uint32_t, 2> one_two{1, 2};
    static constexpr std::array<std::uint32_t, 1> three{3};
    return {{{1, {}},
             {1, {}},
             {0, one_two},
             {terminals, zero},
             {0, one_two},
             {terminals, zero},
             {0, three},
             {0, three}}};
}

const char* name_at(const std::vector<std::string>& names, std::uint32_t index)
{
    return index < names.size() ? names[index].c_str() : nullptr;
}

}  // namespace

topology_base::topology_base(name_list terminals, name_list model_parameters, name_list instance_parameters)
    : terminals_(std::move(terminals)), model_parameters_(std::move(model_parameters)),
      instance_parameters_(std::move(instance_parameters)), stamps_(stamps_for(num_terminals()))
{}

topology_base::name_list topology_base::shown_names(std::span<const parameter_entry> numbers,
                                                    std::span<const string_parameter_entry> strings,
                                                    spelling shown)
{
    name_list names;
    for (const parameter_entry& entry : numbers)
        names.push_back(shown == spelling::lower_case ? to_lower(entry.name) : entry.name);
    for (const string_parameter_entry& entry : strings)
        names.push_back(to_lower(entry.name));
    return names;
}

std::uint32_t topology_base::category_count(std::uint32_t category) const
{
    const std::array<std::uint32_t, 8> counts{num_terminals(),           0, 0, 0, num_model_parameters(),
                                              num_instance_parameters(), 0, 0};
    return category < counts.size() ? counts[category] : no_index;
}

std::uint32_t topology_base::num_terminals() const
{
    return static_cast<std::uint32_t>(terminals_.size());
}

std::uint32_t topology_base::num_model_parameters() const
{
    return static_cast<std::uint32_t>(model_parameters_.size());
}

std::uint32_t topology_base::num_instance_parameters() const
{
    return static_cast<std::uint32_t>(instance_parameters_.size());
}

const char* topology_base::terminal_name(std::uint32_t index) const
{
    return name_at(terminals_, index);
}

const char* topology_base::model_parameter_name(std::uint32_t index) const
{
    return name_at(model_parameters_, index);
}

const char* topology_base::instance_parameter_name(std::uint32_t index) const
{
    return name_at(instance_parameters_, index);
}

const stamp_descriptor* topology_base::get_stamp(std::uint32_t index) const
{
    return index < stamps_.size() ? &stamps_[index] : nullptr;
}

}  // namespace pellam
