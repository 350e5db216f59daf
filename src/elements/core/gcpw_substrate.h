#pragma once

#include "elements/core/substrate.h"

namespace pellam {

struct dielectric {
    double h;  ///< m
    double er;
    double tand = 0;
    double hu = 0;  ///< m, from the substrate up to a cover; 0 when there is none
    // Magnetic properties. They are carried along, and no result depends on them.
    double msat = 0;
    double mrem = 0;
    double tanm = 0;
};

/// A dielectric slab with coplanar lines on top and a ground plane beneath.
class GCPWSubstrate : public Substrate {
public:
    GCPWSubstrate(const dielectric& slab, const metal_stack& metal) : Substrate(metal), dielectric_(slab) {}

    pellam::medium medium() const override { return medium::grounded_cpw; }
    double er() const override { return dielectric_.er; }
    double h() const override { return dielectric_.h; }
    double tand() const override { return dielectric_.tand; }
    double hu() const override { return dielectric_.hu; }
    double msat() const override { return dielectric_.msat; }
    double mrem() const override { return dielectric_.mrem; }
    double tanm() const override { return dielectric_.tanm; }

    /// Only the attenuation changes with frequency: the line has no dispersion.
    void gcpw_line(loss_mode mode, strip line, line_blocks& blocks) const override;

private:
    dielectric dielectric_;
};

}  // namespace pellam
