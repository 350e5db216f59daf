/*
 * Runs a network over its frequencies and keeps the matrices in one flat array. A sweep does the
 * static setup first, then computes and appends each point; matrix k starts at k * matrix_size(),
 * which reading, conversion and export all rely on.
 */
#include "elements/core/element.h"

#include "elements/core/network_conversions.h"

#include <cmath>

namespace pellam {

int truncated_count(double value)
{
    // Casting a NaN or an out-of-range double to int is undefined, hence the test and the clamp.
    // 2.9 gives 2, and -2.9 gives -2.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -1e9, 1e9));
}

void Element::sweep(std::span<const double> frequencies)
{
    setup_static();
    frequencies_.reserve(frequencies.size());
    entries_.reserve(frequencies.size() * matrix_size());
    for (const double f : frequencies)
        compute_at_frequency(f);
}

void Element::store_result(double f, const complex_matrix& network)
{
    // The network must hold exactly matrix_size() entries, or all later offsets shift.
    entries_.insert(entries_.end(), network.entries().begin(), network.entries().end());
    frequencies_.push_back(f);
}

freq_result Element::result(std::size_t index) const
{
    freq_result stored{frequencies_.at(index), complex_matrix(port_count_, port_count_)};
    std::copy_n(&entries_[index * matrix_size()], matrix_size(), stored.matrix.entries().begin());
    return stored;
}

void Element::convert_to_s(double z0)
{
    // A repeated call changes nothing, even with another z0.
    if (matrix_kind_ == matrix_kind::scattering)
        return;
    const auto convert = matrix_kind_ == matrix_kind::impedance ? z_to_s : y_to_s;
    for (std::size_t k = 0; k < frequencies_.size(); ++k)
        std::ranges::copy(convert(result(k).matrix, z0).entries(), &entries_[k * matrix_size()]);
    matrix_kind_ = matrix_kind::scattering;
}

std::vector<double> Element::result_table() const
{
    std::vector<double> table;
    // Two frequencies of a two-port take 1 + 2 + 2 * 8 = 19 numbers.
    table.reserve(1 + frequencies_.size() + 2 * entries_.size());
    table.push_back(static_cast<double>(frequencies_.size()));
    auto entry = entries_.begin();
    for (const double f : frequencies_) {
        table.push_back(f);
        for (std::size_t k = 0; k < matrix_size(); ++k, ++entry) {
            table.push_back(entry->real());
            table.push_back(f == 0 ? 0.0 : entry->imag());
        }
    }
    return table;
}

}  // namespace pellam
