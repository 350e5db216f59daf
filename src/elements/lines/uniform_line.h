#pragma once

#include "elements/core/element.h"

namespace pellam {

enum class sign_code { none = 0, positive = 1, not_positive = 2 };

struct line_dimensions {
    strip section;
    double length;                   ///< metres, or degrees at the reference frequency
    double reference_frequency = 0;  ///< Hz
    double end_gap = 0;              ///< m, from an open end to the coplanar ground
    double auxiliary = 0;            ///< for the line model of a microstrip or stripline
};

/// What the transmission lines and the stubs share: one uniform line.
class CTrl : public distElement {
public:
    /// Of the second dimension: the gap on the coplanar media, and the length on those that have none.
    sign_code gap_sign() const
    {
        return sign_of(is_coplanar(medium_) ? dimensions_.section.gap : dimensions_.length);
    }

    /// Only a stub has one.
    sign_code length_sign() const
    {
        return port_count() == 1 ? sign_of(dimensions_.length) : sign_code::none;
    }

protected:
    CTrl(const line_dimensions& dimensions, length_kind kind, Substrate& substrate, std::size_t ports)
        : distElement(substrate, ports), dimensions_(dimensions), length_kind_(kind)
    {}

    double width() const { return dimensions_.section.width; }
    bool is_electrical() const { return length_kind_ == length_kind::electrical; }

    /// The line formulas hold for metal that is thin against the strip and the substrate.
    void require_thin_metal(const char* complaint) const
    {
        const double t = substrate_.metal_thickness();
        reject_if(t > width() || t > 0.5 * substrate_.h(), complaint);
    }

    const line_dimensions dimensions_;
    line_blocks line_;

private:
    static sign_code sign_of(double value)
    {
        return value > 0 ? sign_code::positive : sign_code::not_positive;
    }

    length_kind length_kind_;
};

}  // namespace pellam
