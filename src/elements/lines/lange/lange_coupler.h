#pragma once

#include "elements/core/element.h"
#include "elements/lines/lange/lange_ms_network.h"
#include "elements/lines/lange/lange_network.h"

#include <optional>

namespace pellam {

/// An interdigitated four-port coupler. Each list ends in a length: P, or else E and F.
///
///     coplanar    [first f, 1, middle f, WF, GF, N, W, S, SO, WA, HA, length]
///     layered     [first f, 1, middle f, WF, W, S, N, WA, HA, length]
///     microstrip  [N, W, S, WF, wires, wire diameter, wire pitch, mitre 1, mitre 2, length]
///
/// On the first two the fingers' modes are solved once, at the middle frequency of the sweep.
class lange_coupler final : public distElement {
public:
    lange_coupler(parameter_list parameters, Substrate& substrate, length_kind length_mode);

    void setup_static() override;

private:
    complex_matrix network_at(double f) override;
    complex_matrix microstrip_network(const microstrip_lange& coupler, double f);
    void set_up_coplanar();
    void set_up_layered();
    void set_up_microstrip();
    mtl_section solve_section(double count, strip finger, double wall, double middle_frequency) const;

    parameter_list geometry_;
    double length_ = 0;                          ///< metres, or degrees at
    std::optional<double> reference_frequency_;  ///< Hz

    std::optional<tied_fingers> fingers_;
    std::optional<feed_line> feed_;

    std::optional<microstrip_lange> microstrip_;
    even_odd_lines static_modes_;
    double whole_width_ = 0;  ///< m, of one strip that stands for all the fingers
    line_blocks whole_width_line_;
};

/// The modes of `count` equal fingers, with the side walls at `wall` from the outer ones, or at 0 far away.
coupled_lines lange_line_matrices(const Substrate& substrate, int count, strip finger, double wall,
                                  double middle_frequency);

}  // namespace pellam
