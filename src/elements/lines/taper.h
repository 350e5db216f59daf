#pragma once

#include "elements/core/chain_matrix.h"
#include "elements/core/element.h"

#include <vector>

namespace pellam {

/// How the strip's width and the distance between the grounds change along the line. The gap follows.
enum class taper_law { linear, exponential };

/// A coplanar line from one cross-section to another, as a staircase of uniform sections. The higher the
/// frequency, the more sections it takes.
class cpw_taper final : public distElement {
public:
    /// [W1, W2, G1, G2, P]
    cpw_taper(const parameter_list& parameters, taper_law law, Substrate& substrate);

    void setup_static() override;
    int section_count(double f) const;

private:
    struct section {
        strip cross_section;
        line_blocks line{};
    };

    complex_matrix network_at(double f) override;
    chain_matrix tapered_line_abcd(double f);
    void cut_into_sections(int count);
    void compute_line(loss_mode mode, section& piece) const;

    strip from_{};
    strip to_{};
    double length_ = 0;
    taper_law law_;
    std::vector<section> sections_;  ///< kept for as long as their number stays the same
};

}  // namespace pellam
