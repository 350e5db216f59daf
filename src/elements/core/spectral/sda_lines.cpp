/*
 * Turns a substrate and the lines on it into a boxed structure for the spectral-domain solver, and
 * its answer into line blocks. For coupled lines the input is checked, thick strips are widened,
 * and strips and walls are placed from left to right before the solve. The result is then either
 * kept as a reference and scaled to other frequencies, or solved afresh at each one with the
 * previous modes as a hint. A single line takes a shorter path, centred in its box and with fixed
 * solver settings.
 */
#include "elements/core/spectral/sda_lines.h"

#include "elements/core/errors.h"
#include "elements/core/spectral/sda_solve.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

formulation_kind formulation_for(medium kind)
{
    return kind == medium::layered_slot ? formulation_kind::admittance : formulation_kind::impedance;
}

// The order is from the bottom up, with the strips between the second and third entries. An empty
// entry has no height and so counts as absent.
layer_stack layers_of(const Substrate& substrate)
{
    const double h = substrate.h();
    const double er = substrate.er();
    const double tand = substrate.tand();
    // A height of 0 stands for a multiple of h: with h = 0.5 mm an open microstrip gets 20 mm of
    // air above it.
    const auto or_heights = [h](double given, double heights) { return given == 0 ? heights * h : given; };

    switch (substrate.medium()) {
    case medium::microstrip:
    case medium::grounded_cpw: return {{{}, {h, er, tand}, {or_heights(substrate.hu(), 40)}, {}}};
    case medium::layered:
    case medium::layered_slot:
        return {{{substrate.lower_height()}, {h, er, tand}, {or_heights(substrate.hu(), 40)}, {}}};
    case medium::stripline:  // made a little inhomogeneous, or all its modes would coincide
        // The strips lie midway, so each half gets h / 2. With er = 4 the upper half has 4.08.
        return {{{0, er}, {h / 2, er, tand}, {h / 2, 1.02 * er, tand}, {0, 1.02 * er}}};
    case medium::cpw: {
        // The air above is cut into two equal layers, which together make up the full cover
        // height.
        const dielectric_layer half_cover{or_heights(substrate.hu(), 10) / 2};
        return {{{or_heights(substrate.lower_height(), 10)}, {h, er, tand}, half_cover, half_cover}};
    }
    default: throw std::domain_error("Substrate not supported");
    }
}

/// The solver's strips are thin. Thick ones count as wider.
std::vector<double> effective_widths(const Substrate& substrate, std::vector<double> widths)
{
    const medium kind = substrate.medium();
    const double h = substrate.h();
    const double t = substrate.metal_thickness();
    const double crowding = widths.size() > 1 ? 0.7 : 1;
    for (double& width : widths) {
        // The correction is worked out in units of h and scaled back. Metal thinner than 1e-6 m
        // leaves the width as given.
        if ((kind == medium::microstrip || kind == medium::grounded_cpw) && t >= 1e-6)
            width += h * crowding *
                     substrate.strip_width_correction(width / h, substrate.er(), t / h).on_dielectric;
        else if (kind == medium::stripline && t > 1e-6)
            width += t * (1 - std::log(2 * t / h)) / pi;
    }
    return widths;
}

/// Far enough to be out of the way. Any farther would only cost spectral resolution.
double farthest_wall(const std::vector<double>& widths, const std::vector<double>& gaps)
{
    if (gaps.empty())
        return 50 * widths.front();
    const double width = std::ranges::max(widths);
    // A negative gap counts as none here. For strips and gaps of 1 mm the result is 30 * 2 = 60
    // mm; with a gap of 10 mm it is 10 * 11 = 110 mm.
    const double gap = std::max(std::ranges::max(gaps), 0.0);
    return (gap > 5 * width ? 10 : 30) * (gap + width);
}

void place_strips(shielded_strips& structure, const std::vector<double>& widths,
                  const strip_description& lines)
{
    const double farthest = farthest_wall(widths, lines.gaps);
    // The distance returned by farthest_wall is both the default for 0 and the upper limit for a
    // given wall.
    const auto wall = [farthest](double given) { return given == 0 ? farthest : std::min(given, farthest); };
    double x = wall(lines.walls.left);
    // x is the left edge of the next strip and ends as the width of the box. Two 1 mm strips with
    // a 1 mm gap and walls at 60 mm stand at 60 and 62 in a box of 123 mm. The gaps keep their
    // size even where strips were widened.
    for (std::size_t i = 0; i < widths.size(); ++i) {
        structure.strips.push_back({x, widths[i]});
        x += widths[i] + (i < lines.gaps.size() ? lines.gaps[i] : wall(lines.walls.right));
    }
    structure.box_width = x;
}

sda_problem coupled_problem(const Substrate& substrate, const strip_description& lines)
{
    const std::size_t n = lines.widths.size();
    // This must come before the strips are placed, which takes the right wall wherever a gap is
    // lacking.
    require(n >= 1 && n <= 20 && lines.gaps.size() == n - 1,
            "Encountered number of lines out of range [1,20]");
    reject_if(std::ranges::count(lines.gaps, 0.0) != 0,
              "Encountered an extraneous or zero gap between two given lines");
    reject_if(lines.nbasis < 1, "Encountered nbasiss out of range [1,5]");

    const medium kind = substrate.medium();
    shielded_strips structure{.layers = layers_of(substrate),
                              .walls = kind == medium::layered_slot ? lines.slot_walls : wall_kind::electric,
                              .formulation = formulation_for(kind)};
    place_strips(structure, effective_widths(substrate, lines.widths), lines);

    reject_if(lines.relerror < 1e-14 || lines.relerror > 1e-4,
              "Encountered relerror out of range [1.0e-14,1.0e-4]");
    reject_if(lines.step > 0.5, "Encountered step out of range [0.0001,0.5]");
    reject_if(lines.nsum < 100, "Encountered nsum out of range [100,2000]");
    // Too large an nsum or nbasis is cut to its limit, whereas too small a one is refused. Beyond
    // 12 strips one basis function each has to do, which keeps the system small.
    structure.nsum = static_cast<std::size_t>(std::min(lines.nsum, 2000));
    structure.nbasis = static_cast<std::size_t>(n > 12 ? 1 : std::min(lines.nbasis, 5));
    return {
        structure, kind, {80, lines.relerror, std::max(lines.step, 1e-4)}, substrate.surface_resistance()};
}

// The problem is taken by value, so the resistance set here does not reach the caller's copy.
coupled_lines solve_at_reference(const Substrate& substrate, sda_problem problem, double reference)
{
    // Without roughness; and metal of no stated thickness is lossless here.
    problem.surface_resistance =
        substrate.metal_thickness() > 0
            ? metal_stack_resistance(substrate.metal_layers(), reference).surface_resistance
            : 0;
    // A stripline more than 4 mm high in all is solved at the substrate's own frequency instead of
    // the reference.
    const bool thick_stripline = problem.kind == medium::stripline && substrate.h() / 2 > 0.002;
    return sda_solve(problem, thick_stripline ? substrate.frequency() : reference);
}

element_vector_set solve_single_line(const Substrate& substrate, double width, double wall)
{
    const medium kind = substrate.medium();
    const double box_width = 2 * wall + width;
    double lowest_frequency = 1e5;
    if (kind == medium::layered_slot) {
        const double mean_eps = (substrate.er() + 1) / 2;
        // Below this frequency the box is narrower than half a wavelength. With er = 3 and a box
        // of 81 mm the limit is about 1.31 GHz. A fixed pair is returned without a solve, as also
        // happens when the frequency is 0.
        if (substrate.frequency() < 1.5e8 / (std::sqrt(mean_eps) * box_width))
            return {{mean_eps, 1e6}};  // below the cut-off of the guide
        lowest_frequency = 1e7;
    }

    const shielded_strips structure{
        .strips = {{wall, width}},
        .box_width = box_width,
        .layers = {{{kind == medium::microstrip ? 0 : substrate.lower_height()},
                    {substrate.h(), substrate.er(), substrate.tand()},
                    {substrate.cover_height_or(20)},
                    {}}},
        .formulation = formulation_for(kind),
        .nbasis = 3,
        .nsum = static_cast<std::size_t>(std::clamp(10 * box_width / width + 1, 300.0, 1500.0))};
    const coupled_lines line = sda_solve({structure, kind, {30, 1e-8, 0.01}, substrate.surface_resistance()},
                                         std::max(substrate.frequency(), lowest_frequency));
    const line_mode& mode = line.modes.front();
    return {{mode.eeff, line.impedance(0, 0)}, mode.conductor_attenuation, mode.dielectric_attenuation};
}

}  // namespace

void sda_setup_lines(const Substrate& substrate, loss_mode mode, const strip_description& lines,
                     coupled_blocks& blocks)
{
    const sda_problem problem = coupled_problem(substrate, lines);
    const double f = substrate.frequency();
    const bool set_up = mode == loss_mode::quasi_static;

    // The static call has to come first, because later calls scale blocks.first. Stripline takes
    // this route even if the reference frequency is negative.
    if (lines.reference_frequency >= 0 || problem.kind == medium::stripline) {
        if (set_up)
            blocks.first = solve_at_reference(substrate, problem, std::max(lines.reference_frequency, 1e8));
        blocks.second = carried_to(blocks.first, f);
    } else if (set_up) {
        blocks.first = blocks.second = sda_solve(problem, f);
    } else {
        // The modes of the previous call are the hint and are then overwritten, so stepping
        // through neighbouring frequencies in order helps the search.
        blocks.second = sda_solve(problem, f, blocks.second.modes);
    }
}

void sda_single_line(const Substrate& substrate, loss_mode mode, double width, wall_distances walls,
                     line_blocks& blocks)
{
    // A line of no width leaves the blocks untouched.
    if (width == 0)
        return;
    const double t = substrate.metal_thickness();
    reject_if(width < t || substrate.h() / 2 < t, conductor_too_thick);
    reject_if(substrate.er() < 1, permittivity_below_one);

    // The strip always sits in the middle of its box.
    const double wall = walls.left != 0 ? walls.left : walls.right != 0 ? walls.right : 40 * width;
    require(wall > 0 && std::isfinite(wall / width), root_not_found);
    blocks.second = solve_single_line(substrate, width, wall);
    if (mode == loss_mode::quasi_static)
        blocks.first = blocks.second;
}

}  // namespace pellam
