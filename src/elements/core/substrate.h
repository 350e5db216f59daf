#pragma once

#include "elements/core/line_block.h"
#include "elements/core/metal_stack.h"

#include <boost/container/static_vector.hpp>

namespace pellam {

struct strip_description;

enum class medium {
    microstrip = 1,
    stripline = 2,
    offset_stripline = 3,
    layered = 4,       ///< strips on a dielectric that is suspended above the ground
    layered_slot = 5,  ///< slots in a metal plane on such a dielectric
    cpw = 6,
    grounded_cpw = 7,
    layered_variant = 9,  ///< known to the mode-matching junction solver alone
};

constexpr bool is_coplanar(medium m)
{
    return m == medium::cpw || m == medium::grounded_cpw;
}

constexpr bool is_stripline(medium m)
{
    return m == medium::stripline || m == medium::offset_stripline;
}

/// One microstrip. Lengths in metres.
struct microstrip {
    double width;
    double er;
    double h;
    double hu;  ///< height of the cover
    double t;
};

/// The same with its lengths in units of the substrate height.
struct normalised_microstrip {
    double u;
    double huh;
    double er;
    double tn;
};

struct microstrip_statics : quasi_static_line {
    double width_correction = 0;  ///< for the metal thickness, in units of the substrate height
};

/// How much wider a strip is for being thick, in units of the substrate height.
struct width_corrections {
    double in_air = 0;
    double on_dielectric = 0;
};

struct wave_parameters {
    complex zc;     ///< ohm
    complex gamma;  ///< 1/m
};

enum class taper_profile { linear_width = 1, linear_gap = 2, exponential_width = 3, exponential_gap = 4 };

struct stepped_taper {
    strip from;
    strip to;
    taper_profile profile;
    int sections;
};

struct taper_section_line : quasi_static_line {
    double dispersion = 0;  ///< the factor on eeff at the frequency in question
};

struct taper_section {
    double z0;    ///< ohm
    double beta;  ///< rad/m
};

/// What an element stands on: a dielectric, the metal on it, and the line formulas of its medium.
/// The substrate stands at one frequency at a time, and its conductor state belongs to that frequency.
class Substrate {
public:
    explicit Substrate(const metal_stack& metal);
    virtual ~Substrate() = default;

    virtual pellam::medium medium() const = 0;
    virtual double er() const = 0;
    /// For a stripline, the spacing of the ground planes.
    virtual double h() const = 0;
    virtual double tand() const = 0;
    /// Height of the cover; 0 when there is none.
    virtual double hu() const { return 0; }
    virtual double lower_height() const { return 0; }
    virtual double strip_offset() const { return 0; }
    virtual double msat() const { return 0; }
    virtual double mrem() const { return 0; }
    virtual double tanm() const { return 0; }

    /// The cover's height or, where there is none, so many substrate heights.
    double cover_height_or(double heights) const { return hu() > 0 ? hu() : heights * h(); }

    // The metal.

    /// Finds the layers, and puts the conductor state at DC. Until then the metal is lossless.
    void setup_metal_dc();
    void set_frequency(double f);

    const metal_stack& metal() const { return metal_; }
    /// The layers that `setup_metal_dc` found: those before the first that has no thickness.
    std::span<const metal_layer> metal_layers() const { return {layers_.data(), layers_.size()}; }
    /// 0 when the card gives none, although the resistance is then that of the default thickness.
    double metal_thickness() const { return metal_thickness_; }
    double frequency() const { return frequency_; }
    /// Roughness included.
    double surface_resistance() const { return conductor_.surface_resistance; }
    double skin_depth() const { return conductor_.skin_depth; }

    // Lines. An element asks for the static parameters once, then for those at each frequency.

    void static_line_parameters(strip line, line_blocks& blocks);
    void line_parameters_at(double f, strip line, line_blocks& blocks);
    /// The same, but `frequency()` keeps its value.
    void line_parameters_at_reference(double f, strip line, line_blocks& blocks);
    void compute_line_by_medium(loss_mode mode, strip line, line_blocks& blocks) const;

    /// Coupled slots. On any other medium these only bring the metal up to date.
    void static_line_parameters(const strip_description& lines, coupled_blocks& blocks);
    void line_parameters_at(double f, const strip_description& lines, coupled_blocks& blocks);

    /// L, G and C of a line. The coplanar media take them from `line`; the others work them out from the
    /// geometry. A centred stripline has `geometry.h` between the strip and each ground.
    line_constants line_z0_to_lc(const microstrip& geometry, quasi_static_line line, double tand) const;
    /// Blends the two descriptions of a line, at the current frequency.
    wave_parameters rlgc_to_zc_gamma(const element_vector_set& line) const;
    /// Section `index`, counted from 1, at f.
    taper_section taper_section_geometry(const stepped_taper& taper, int index, double f) const;

    // The formulas of each medium. A substrate supplies those of its own, and the rest stay empty.

    virtual void gcpw_line(loss_mode, strip, line_blocks&) const {}
    virtual void cpw_line(loss_mode, strip, line_blocks&) const {}
    virtual void microstrip_line(loss_mode, double /*width*/, line_blocks&) const {}
    virtual void stripline_line(loss_mode, double /*width*/, line_blocks&) const {}
    virtual void offset_stripline_line(loss_mode, double /*width*/, line_blocks&) const {}

    /// The complete elliptic integral of the first kind.
    virtual double aux_value_40(double /*k*/) const { return 0; }

    virtual microstrip_statics microstrip_quasi_static(const normalised_microstrip&) const { return {}; }
    /// The static line without a cover, and under a close one.
    virtual quasi_static_line aux_routine_50(const normalised_microstrip&) const { return {}; }
    virtual quasi_static_line aux_routine_51(const normalised_microstrip&) const { return {}; }
    virtual width_corrections strip_width_correction(double /*u*/, double /*er*/, double /*tn*/) const
    {
        return {};
    }
    /// The effective permittivity at f, from its static value.
    virtual double microstrip_dispersion(double /*f*/, double /*u*/, double /*eeff*/) const { return 0; }
    /// The impedance at f, from the static line and the effective permittivity at f.
    virtual double aux_routine_19(double /*f*/, double /*u*/, quasi_static_line, double /*eeff_f*/) const
    {
        return 0;
    }
    /// The line at f.
    virtual quasi_static_line microstrip_analysis(double /*f*/, const microstrip&) const { return {}; }
    /// The geometry's factor K in the conductor attenuation, sqrt(eeff) K Rs / (h z0).
    virtual double aux_routine_18(const normalised_microstrip&) const { return 0; }
    /// The length in metres by which an open end extends a microstrip.
    virtual double unit_factor(double /*width*/, double /*h*/, double /*er*/, double /*eeff*/) const
    {
        return 1;
    }
    /// The radiation conductance of that open end, in siemens.
    virtual double aux_routine_7(double /*f*/, const microstrip&, const line_blocks&) const { return 0; }
    /// The radiation resistance of a via, in ohm.
    virtual double microstrip_resistance(double /*f*/, double /*eeff*/) const { return 0; }

    /// The length in metres by which an open end extends a stripline.
    virtual double aux_value_5(double /*width*/, double /*b*/, double /*er*/) const { return 0; }
    /// A stripline's effective width. All three lengths are in units of the ground spacing.
    virtual double aux_value_6(double /*width*/, double /*t*/) const { return 0; }

    /// A section of a taper in width and in gap: on microstrip, then on any other medium.
    virtual taper_section_line aux_routine_23(strip, double /*f*/) const { return {}; }
    virtual taper_section_line aux_routine_24(strip, double /*f*/) const { return {}; }
    virtual taper_section_line aux_routine_27(strip, double /*f*/) const { return {}; }
    virtual taper_section_line aux_routine_28(strip, double /*f*/) const { return {}; }

private:
    conductor_state conductor_at(double f) const;
    double offset_stripline_z0(const microstrip& geometry) const;

    metal_stack metal_;
    boost::container::static_vector<metal_layer, 3> layers_;
    double metal_thickness_ = 0;
    double frequency_ = 0;
    conductor_state conductor_;
};

/// A centred stripline between grounds b apart: Cohn's exact form when it is thin, else Wheeler's.
double stripline_z0(double width, double b, double t, double er);

/// Of a dimension that goes from a to b in n steps: the mean of its values at the two ends of step i,
/// counted from 0.
double linear_step_mean(double a, double b, int i, int n);
double exponential_step_mean(double a, double b, int i, int n);

}  // namespace pellam
