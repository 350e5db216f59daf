#pragma once

#include "elements/core/constants.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <span>

namespace pellam {

/// A short list that a sweep can make at every frequency without allocating.
template <class T>
using small_vector = boost::container::small_vector<T, 12>;

using index_list = small_vector<std::size_t>;

/// A dense matrix, stored row by row. It does not allocate up to order 12, that of a six-finger coupler.
template <class T>
class matrix {
public:
    matrix() = default;
    matrix(std::size_t rows, std::size_t columns) : rows_(rows), columns_(columns), entries_(rows * columns)
    {}

    matrix(std::initializer_list<std::initializer_list<T>> rows) : matrix(rows.size(), rows.begin()->size())
    {
        auto next = entries_.begin();
        for (const auto& row : rows)
            next = std::copy(row.begin(), row.end(), next);
    }

    /// The matrix whose entry (i, j) is `entry(i, j)`.
    template <class Entry>
    static matrix generate(std::size_t rows, std::size_t columns, Entry entry)
    {
        matrix m(rows, columns);
        for (std::size_t i = 0; i < rows; ++i)
            for (std::size_t j = 0; j < columns; ++j)
                m(i, j) = entry(i, j);
        return m;
    }

    static matrix identity(std::size_t order)
    {
        return generate(order, order, [](std::size_t i, std::size_t j) { return i == j ? 1.0 : 0.0; });
    }

    std::size_t rows() const { return rows_; }
    std::size_t columns() const { return columns_; }
    T& operator()(std::size_t i, std::size_t j) { return entries_[i * columns_ + j]; }
    const T& operator()(std::size_t i, std::size_t j) const { return entries_[i * columns_ + j]; }
    std::span<T> entries() { return {entries_.data(), entries_.size()}; }
    std::span<const T> entries() const { return {entries_.data(), entries_.size()}; }
    std::span<T> row(std::size_t i) { return entries().subspan(i * columns_, columns_); }
    std::span<const T> row(std::size_t i) const { return entries().subspan(i * columns_, columns_); }

    void swap_rows(std::size_t a, std::size_t b)
    {
        if (a != b)
            std::ranges::swap_ranges(row(a), row(b));
    }

    matrix transposed() const
    {
        return generate(columns_, rows_, [&](std::size_t i, std::size_t j) { return (*this)(j, i); });
    }

    /// The given rows and columns, in the order given.
    matrix select(const index_list& rows, const index_list& columns) const
    {
        return generate(rows.size(), columns.size(),
                        [&](std::size_t i, std::size_t j) { return (*this)(rows[i], columns[j]); });
    }

    /// A network whose port k is port `order[k]` of this one.
    matrix reordered(const index_list& order) const { return select(order, order); }

    friend matrix operator+(const matrix& a, const matrix& b)
    {
        return generate(a.rows_, a.columns_, [&](std::size_t i, std::size_t j) { return a(i, j) + b(i, j); });
    }

    friend matrix operator-(const matrix& a, const matrix& b)
    {
        return generate(a.rows_, a.columns_, [&](std::size_t i, std::size_t j) { return a(i, j) - b(i, j); });
    }

    friend matrix operator*(T factor, const matrix& a)
    {
        return generate(a.rows_, a.columns_, [&](std::size_t i, std::size_t j) { return factor * a(i, j); });
    }

    friend matrix operator*(const matrix& a, const matrix& b)
    {
        return generate(a.rows_, b.columns_, [&](std::size_t i, std::size_t j) {
            T sum{};
            for (std::size_t k = 0; k < a.columns_; ++k)
                sum += a(i, k) * b(k, j);
            return sum;
        });
    }

private:
    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    boost::container::small_vector<T, 144> entries_;
};

using real_matrix = matrix<double>;
using complex_matrix = matrix<complex>;

/// `first`, `first` + 1, ..., `count` numbers in all.
inline index_list index_range(std::size_t first, std::size_t count)
{
    index_list indexes(count);
    for (std::size_t& index : indexes)
        index = first++;
    return indexes;
}

/// The signed cofactor of entry (i, j) of a 3 x 3 matrix.
template <class T>
T cofactor(const matrix<T>& a, std::size_t i, std::size_t j)
{
    const auto at = [&](std::size_t down, std::size_t right) { return a((i + down) % 3, (j + right) % 3); };
    return at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1);
}

/// The determinant of a 3 x 3 matrix.
template <class T>
T determinant_by_cofactors(const matrix<T>& a)
{
    return a(0, 0) * cofactor(a, 0, 0) + a(0, 1) * cofactor(a, 0, 1) + a(0, 2) * cofactor(a, 0, 2);
}

}  // namespace pellam
