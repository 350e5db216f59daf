#pragma once

#include "elements/junctions/bend_network.h"
#include "elements/junctions/junction_element.h"

namespace pellam {

/// A right-angle bend. Coplanar: [W, G or Y, unused]. Otherwise: [W1, W2, higher modes].
class bend : public junction_element {
public:
    static constexpr double usual_modes = 2;

protected:
    bend(const parameter_list& parameters, Substrate& substrate, bend_option option);

private:
    void set_up_coplanar() override;
    void set_up_planar() override;
    complex_matrix coplanar_network(double f) const override { return network(f); }
    complex_matrix planar_network(double f) override { return network(f); }
    complex_matrix network(double f) const;

    bend_geometry geometry_;
    bend_option bend_option_;
};

/// Takes its closed form on every medium.
struct unmitered_bend final : bend {
    unmitered_bend(const parameter_list& parameters, Substrate& substrate, bend_option option)
        : bend(parameters, substrate, option)
    {}
};

struct mitered_bend final : bend {
    mitered_bend(const parameter_list& parameters, Substrate& substrate)
        : bend(parameters, substrate,
               is_coplanar(substrate.medium()) ? bend_option::coplanar_mitered : bend_option::mirrored_modes)
    {}
};

}  // namespace pellam
