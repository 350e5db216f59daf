#pragma once

#include "elements/lines/coplanar_ends.h"
#include "elements/lines/uniform_line.h"

#include <optional>

namespace pellam {

enum class end_kind { open = 1, shorted = 2 };

/// A one-port: a line that ends open or shorted. Its length may be negative, to take line away.
///
/// An electrical length already includes the end at the reference frequency, so only the change of the
/// end with frequency is added to it.
class stub : public CTrl {
public:
    void setup_static() override;

protected:
    /// Off the coplanar media every list is [W, P] or [W, E, F].
    stub(const parameter_list& parameters, length_kind length, end_kind end, Substrate& substrate);

private:
    complex_matrix network_at(double f) override;
    complex stub_input_admittance(double f) const;
    /// An admittance.
    complex open_end_effect(double f) const;
    complex microstrip_open_end(double f) const;
    complex stripline_open_end(double f) const;
    /// An impedance, relative to the line's.
    complex short_end_effect(double f) const;
    complex end_section(double extension, double f) const;
    complex open_end_admittance(double extension, double f) const;
    double coplanar_extension_at_reference() const;

    end_kind end_kind_;
    double physical_length_ = 0;
    std::optional<cpw_open_end> open_end_;
    double reference_extension_ = 0;
};

/// [W, G, GAP, P]
struct OpenStub final : stub {
    OpenStub(const parameter_list& p, Substrate& s) : stub(p, length_kind::physical, end_kind::open, s) {}
};

/// [W, G, GAP, E, F]
struct OpenStubE final : stub {
    OpenStubE(const parameter_list& p, Substrate& s) : stub(p, length_kind::electrical, end_kind::open, s) {}
};

/// [W, G, P]
struct short_stub final : stub {
    short_stub(const parameter_list& p, Substrate& s) : stub(p, length_kind::physical, end_kind::shorted, s)
    {}
};

/// [W, G, E, F]
struct short_stubE final : stub {
    short_stubE(const parameter_list& p, Substrate& s)
        : stub(p, length_kind::electrical, end_kind::shorted, s)
    {}
};

}  // namespace pellam
