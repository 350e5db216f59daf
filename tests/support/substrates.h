#pragma once

#include "elements/core/element.h"
#include "elements/core/gcpw_substrate.h"

// Stand-ins for the media that the library has no substrate for, with textbook formulas behind them.

namespace pellam {

inline metal_stack gold(double thickness)
{
    return {{{{2.44e-8, thickness}}}};
}

/// The dimensions alone, which is all that the layered media need. Like the library's own substrate, it
/// has no formulas for any other medium.
class plain_substrate : public GCPWSubstrate {
public:
    plain_substrate(pellam::medium kind, const dielectric& slab, const metal_stack& metal = {})
        : GCPWSubstrate(slab, metal), kind_(kind)
    {}

    pellam::medium medium() const override { return kind_; }
    double lower_height() const override { return air_below; }
    double strip_offset() const override { return offset; }

    double air_below = 0;
    double offset = 0;

protected:
    /// Fills the blocks of a line, with the loss of a current spread evenly over its width.
    void fill(loss_mode mode, double width, quasi_static_line statics, quasi_static_line at_f,
              line_blocks& blocks) const;

private:
    pellam::medium kind_;
};

/// Hammerstad and Jensen's static line, with Getsinger's dispersion. A cover is ignored.
class microstrip_substrate : public plain_substrate {
public:
    explicit microstrip_substrate(const dielectric& slab = {635e-6, 9.8}, const metal_stack& metal = {})
        : plain_substrate(medium::microstrip, slab, metal)
    {}

    static constexpr double open_end_extension = 2e-4;

    void microstrip_line(loss_mode mode, double width, line_blocks& blocks) const override;
    microstrip_statics microstrip_quasi_static(const normalised_microstrip& strip) const override;
    quasi_static_line aux_routine_50(const normalised_microstrip& s) const override
    {
        return microstrip_quasi_static(s);
    }
    quasi_static_line aux_routine_51(const normalised_microstrip& s) const override
    {
        return microstrip_quasi_static(s);
    }
    width_corrections strip_width_correction(double u, double er, double tn) const override;
    double microstrip_dispersion(double f, double u, double eeff) const override;
    double aux_routine_19(double f, double u, quasi_static_line statics, double eeff_f) const override;
    quasi_static_line microstrip_analysis(double f, const microstrip& strip) const override;
    double aux_routine_18(const normalised_microstrip& strip) const override { return 1 / strip.u; }
    double unit_factor(double, double, double, double) const override { return open_end_extension; }
    double aux_routine_7(double, const microstrip&, const line_blocks&) const override { return radiation; }
    double microstrip_resistance(double, double) const override { return radiation; }
    taper_section_line aux_routine_23(strip section, double f) const override;

    double radiation = 0;  ///< of an open end in siemens, and of a via in ohm
};

/// The lines on 0.635 mm of alumina at 10 GHz for which there are independent junction values.
class tabulated_microstrip final : public microstrip_substrate {
public:
    void microstrip_line(loss_mode mode, double width, line_blocks& blocks) const override;
};

/// Centred, or at `offset` from one ground.
class stripline_substrate final : public plain_substrate {
public:
    explicit stripline_substrate(const dielectric& slab = {1e-3, 2.2}, const metal_stack& metal = {},
                                 pellam::medium kind = medium::stripline)
        : plain_substrate(kind, slab, metal)
    {}

    void stripline_line(loss_mode mode, double width, line_blocks& blocks) const override;
    void offset_stripline_line(loss_mode mode, double width, line_blocks& blocks) const override
    {
        stripline_line(mode, width, blocks);
    }
    double aux_value_5(double, double b, double) const override { return b * std::numbers::ln2 / pi; }
    double aux_value_6(double width, double) const override { return width + 2 * std::numbers::ln2 / pi; }
};

class cpw_substrate final : public plain_substrate {
public:
    explicit cpw_substrate(const dielectric& slab = {635e-6, 9.8}, const metal_stack& metal = {})
        : plain_substrate(medium::cpw, slab, metal)
    {}

    void cpw_line(loss_mode mode, strip line, line_blocks& blocks) const override;
    double aux_value_40(double k) const override { return std::comp_ellint_1(k); }
};

inline line_blocks blocks_on(Substrate& substrate, strip section, double f)
{
    line_blocks blocks;
    substrate.static_line_parameters(section, blocks);
    substrate.line_parameters_at(f, section, blocks);
    return blocks;
}

inline element_vector_set line_on(Substrate& substrate, strip section, double f)
{
    return blocks_on(substrate, section, f).second;
}

/// What an element stores at f: its admittance matrix, or the via's impedance.
template <class AnElement>
complex_matrix network_of(AnElement element, double f)
{
    element.setup_static();
    element.compute_at_frequency(f);
    return element.result(0).matrix;
}

/// At 50 ohm.
template <class AnElement>
complex_matrix scattering_of(AnElement element, double f)
{
    element.sweep(std::array{f});
    element.convert_to_s(50);
    return element.result(0).matrix;
}

}  // namespace pellam
