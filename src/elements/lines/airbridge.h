#pragma once

#include "elements/core/element.h"
#include "elements/lines/coplanar_ends.h"

#include <optional>

namespace pellam {

/// A symmetric, lossless two-port on a coplanar line. At 0 Hz it gives its network at 100 Hz.
class airbridge : public distElement {
public:
    void setup_static() override;

protected:
    explicit airbridge(Substrate& substrate) : distElement(substrate, 2) {}

private:
    complex_matrix network_at(double f) final;
    virtual complex_matrix airbridge_network(double f) const = 0;
};

/// The piece of line under a bridge that ties the two grounds together.
class cpwbridge final : public airbridge {
public:
    /// [W, G, HA, WA, LA]
    cpwbridge(const parameter_list& parameters, Substrate& substrate);
    void setup_static() override;

private:
    complex_matrix airbridge_network(double f) const override;

    strip section_{};
    double height_ = 0;
    double covered_length_ = 0;
    double span_ = 0;
    quasi_static_line covered_line_;
};

/// A line that stops, rises on a post, crosses something in the air, and comes down again.
class cpwcrossbridge final : public airbridge {
public:
    /// [W, G, HA, GAP, D]
    cpwcrossbridge(const parameter_list& parameters, Substrate& substrate);
    void setup_static() override;

private:
    complex_matrix airbridge_network(double f) const override;

    strip section_{};
    double height_ = 0;
    double end_gap_ = 0;
    double span_ = 0;
    std::optional<cpw_open_end> end_;
    double post_inductance_ = 0;
    double span_z0_ = 0;
};

}  // namespace pellam
