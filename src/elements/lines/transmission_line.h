#pragma once

#include "elements/core/chain_matrix.h"
#include "elements/lines/uniform_line.h"

namespace pellam {

/// A line whose series resistance per metre is Ro + Rs sqrt(f), and whose shunt conductance is Go + Gd f.
struct rlgc_constants {
    double Ro;  ///< ohm/m
    double Lo;  ///< H/m
    double Go;  ///< S/m
    double Co;  ///< F/m
    double Rs;  ///< ohm/(m sqrt(Hz))
    double Gd;  ///< S/(m Hz)
};

/// A uniform line, either as six constants or as a two-port at each frequency.
class transmission_line : public CTrl {
public:
    void setup_static() override;

    rlgc_constants w_element_parameters();
    /// In metres. Needs the static line, which either of the above computes.
    double electrical_to_physical_length() const;

protected:
    transmission_line(const line_dimensions& dimensions, length_kind kind, Substrate& substrate)
        : CTrl(dimensions, kind, substrate, 2)
    {}

private:
    complex_matrix network_at(double f) override;
    complex_matrix line_network_from_z0_eeff(double f) const;
    complex_matrix microstrip_line_network() const;
    complex_matrix stripline_line_network() const;

    double skin_coefficient(const rlgc_constants& line);
    double reference_eeff() const;
    void require_known_medium() const;
};

/// Coplanar: [W, G, P]. Microstrip and stripline: [W, P, auxiliary].
class TrlKORV final : public transmission_line {
public:
    TrlKORV(const parameter_list& parameters, Substrate& substrate);
};

/// Coplanar: [W, G, E, F]. Microstrip and stripline: [W, E, F, auxiliary].
class TrlKORVe final : public transmission_line {
public:
    TrlKORVe(const parameter_list& parameters, Substrate& substrate);
};

}  // namespace pellam
