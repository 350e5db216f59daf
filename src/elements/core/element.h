#pragma once

#include "elements/core/errors.h"
#include "elements/core/matrix.h"
#include "elements/core/substrate.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace pellam {

enum class matrix_kind { impedance = 1, admittance = 2, scattering = 3 };

/// A length in metres, or in degrees at a reference frequency.
enum class length_kind { physical = 1, electrical = 4 };

/// An element's dimensions. Which ones, and in what order, depends on the medium.
using parameter_list = std::vector<double>;

inline constexpr const char* wrong_parameter_count = "Wrong number of parameters for this type of substrate";

/// Gives the positions of a list their names: `const auto [W, G, P] = unpack<3>(parameters);`
template <std::size_t Count>
std::array<double, Count> unpack(const parameter_list& parameters)
{
    require(parameters.size() == Count, wrong_parameter_count);
    std::array<double, Count> values{};
    std::ranges::copy(parameters, values.begin());
    return values;
}

/// A count that was given as a real number: truncated toward zero, and held within a safe range.
int truncated_count(double value);

struct freq_result {
    double frequency;  ///< Hz
    complex_matrix matrix;
};

/// A network that is computed frequency by frequency, and keeps its results in the order computed.
class Element {
public:
    Element(std::size_t port_count, matrix_kind kind) : port_count_(port_count), matrix_kind_(kind) {}
    virtual ~Element() = default;

    /// Checks the geometry and computes whatever does not depend on frequency. Called once, first.
    virtual void setup_static() = 0;
    /// Computes the network at f and stores it.
    void compute_at_frequency(double f) { store_result(f, network_at(f)); }
    /// Both of the above, for a whole list of frequencies.
    void sweep(std::span<const double> frequencies);

    /// Turns the stored admittances or impedances into scattering parameters at z0 ohm.
    void convert_to_s(double z0);

    std::size_t port_count() const { return port_count_; }
    freq_result result(std::size_t index) const;
    double first_frequency() const { return frequencies_.at(0); }
    double last_frequency() const { return frequencies_.at(frequencies_.size() - 1); }

    /// The number of frequencies; then for each the frequency, and its matrix row by row as pairs of real
    /// and imaginary part. At 0 Hz the imaginary parts are 0.
    std::vector<double> result_table() const;

private:
    virtual complex_matrix network_at(double f) = 0;
    void store_result(double f, const complex_matrix& network);
    std::size_t matrix_size() const { return port_count_ * port_count_; }

    std::size_t port_count_;
    matrix_kind matrix_kind_;
    std::vector<double> frequencies_;
    std::vector<complex> entries_;  ///< all the matrices, end to end
};

/// An element on a substrate. It moves the substrate to each frequency that it computes, so two elements
/// on one substrate take turns.
class distElement : public Element {
protected:
    distElement(Substrate& substrate, std::size_t port_count, matrix_kind kind = matrix_kind::admittance)
        : Element(port_count, kind), substrate_(substrate), medium_(substrate.medium())
    {}

    Substrate& substrate_;
    const medium medium_;
};

}  // namespace pellam
