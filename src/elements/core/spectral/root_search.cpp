/*
 * Finds where a function vanishes, in three ways. The Muller search refines given start values one
 * after another and divides out the roots it already has, so that a later start is driven towards
 * a new one. The scan walks down from the top of the range and looks for changes of sign; the
 * upper ends of those intervals can serve as starts for the Muller search. Bisection needs no
 * function values, just a count of the roots above a point, and so it can tell apart roots that
 * nearly coincide.
 */
#include "elements/core/spectral/root_search.h"

#include "elements/core/constants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace pellam {

namespace {

/// The ratio of the next step to the last, from three values of the function (oldest first) and the ratio
/// of the last step to the one before. Nothing where the function is flat.
std::optional<double> muller_ratio(double f1, double f2, double f3, double lambda)
{
    // Fits a parabola through the three points and solves it for the root nearest the latest. Take
    // f(x) = x at 1.1, 0.9 and 1: lambda is -0.5, g is 0.05 and the ratio is -1 / 0.1 = -10, so
    // the last step of 0.1 becomes -1 and leads from 1 to the root at 0.
    const double d = f3 - f2;
    const double e = (f1 - f2) * lambda;
    const double g = (2 * d + e) * lambda + d;
    const double numerator = f3 * (1 + lambda);
    constexpr double vanishing_numerator = 1e-37;  // below it f3 (1 + lambda) counts as 0, and f2 stands in
    const bool vanishes = std::abs(numerator) < vanishing_numerator;
    const double c = std::abs(vanishes ? f3 * lambda : (d + e) * lambda);
    const double a = std::abs(vanishes ? square(1 + lambda) * f2 : numerator);

    // The root of the discriminant, formed so that nothing overflows and it is always real.
    const double q = 2 * std::sqrt(c) * std::sqrt(a);
    const double slope = std::abs(g);
    double root = q + slope;
    // A slope of 0 fails this test, so q / slope never divides by zero. Where r2 exceeds 1 it is
    // added instead of subtracted: r2 = 4 gives sqrt(5), not the root of -3.
    if (c + a != 0 && slope / (c + a) <= 1e9 && slope / (c + a) >= 1e-9) {
        const double r2 = square(q / slope);
        root = slope * std::sqrt(r2 > 1 ? 1 + r2 : 1 - r2);
    }
    // Giving the root the sign of g avoids cancellation and picks the smaller of the two possible
    // steps.
    const double denominator = g >= 0 ? g + root : g - root;
    return denominator == 0 ? std::nullopt : std::optional(-2 * numerator / denominator);
}

// One object serves a whole set of starts, because the roots found so far shape the later
// searches. Once three points are known, x_, h_ and lambda_ describe one step together: whoever
// shifts x_ must adjust the other two, as keep() and perturb() do.
class muller_search {
public:
    muller_search(const characteristic_function& f, permittivity_range range, search_tolerances tolerances)
        : f_(f), range_(range), tolerances_(tolerances)
    {}

    const root_list& roots() const { return roots_; }

    bool find_next_root(double start)
    {
        start_from(start);
        verifications_ = 0;
        for (iteration_ = 1; iteration_ <= tolerances_.iteration_limit; ++iteration_) {
            // Deflation would divide by zero at a root already found, so the point is moved first.
            // This uses up an iteration.
            if (std::ranges::count(roots_, x_) != 0) {
                perturb();
                continue;
            }
            const sample latest = evaluate();
            if (std::isnan(latest.value))
                return false;
            const outcome result = keep(latest) ? advance() : outcome::going_on;
            if (result == outcome::converged)
                roots_.push_back(x_);
            if (result != outcome::going_on)
                return result == outcome::converged;
        }
        return false;
    }

private:
    enum class stage { above_start, below_start, at_start, iterating };
    enum class outcome { going_on, flat, converged, failed };

    struct sample {
        double value;
        double deflated;  ///< with the roots already found divided out
    };

    void start_from(double start)
    {
        start_ = start;
        // Relative to the start, but never less than a tenth of the step setting, so that a start
        // near 0 still gives three distinct points.
        h_ = tolerances_.step * (std::abs(start) > 0.1 ? start : 0.1);
        x_ = start + h_;
        stage_ = stage::above_start;
    }

    sample evaluate() const
    {
        const double value = f_(x_);
        double deflated = value;
        for (const double root : roots_)
            deflated /= x_ - root;
        return {value, deflated};
    }

    /// True when there are three good samples to step from. Otherwise it chooses the next point itself.
    bool keep(sample latest)
    {
        switch (stage_) {
        case stage::above_start:
            samples_[0] = latest;
            x_ = start_ - h_;
            stage_ = stage::below_start;
            return false;
        case stage::below_start:
            samples_[1] = latest;
            // The points are visited in the order start + h, start - h, start. The last two moves
            // are -2h and h, hence the ratio of -0.5.
            lambda_ = -0.5;
            x_ = start_;
            stage_ = stage::at_start;
            return false;
        case stage::at_start: samples_[2] = latest; return true;
        case stage::iterating: break;
        }
        // A value ten times the last one is not kept. Half the step is taken back instead: a step
        // of 1 from 2 to 3 is cut to 0.5 and 2.5 is tried next, while the three samples stay as
        // they are.
        if (std::abs(latest.deflated) - 10 * std::abs(samples_[2].deflated) >= 0) {  // overshot
            h_ /= 2;
            lambda_ /= 2;
            x_ -= h_;
            return false;
        }
        samples_ = {samples_[1], samples_[2], latest};
        return true;
    }

    outcome advance()
    {
        const outcome result = step(samples_[0].deflated, samples_[1].deflated, samples_[2].deflated);
        if (result == outcome::converged)
            return verify();
        // Before stage_ has become iterating, the shifted point simply replaces the third sample.
        if (result == outcome::flat) {
            perturb();
            return outcome::going_on;
        }
        stage_ = stage::iterating;
        return result;
    }

    /// A root of the deflated function counts when a step on the function itself converges too.
    outcome verify()
    {
        if (++verifications_ > 3)
            return outcome::failed;
        const double candidate = x_;
        // The samples are not shifted at convergence, so the last two kept and a fresh value at x_
        // make up the three points. If this step does not converge, the search begins again around
        // the candidate, at most three times per root.
        const outcome result = step(samples_[1].value, samples_[2].value, f_(x_));
        if (result == outcome::converged || result == outcome::failed)
            return result;
        start_from(candidate);
        return outcome::going_on;
    }

    outcome step(double f1, double f2, double f3)
    {
        const std::optional<double> ratio = muller_ratio(f1, f2, f3, lambda_);
        if (!ratio)
            return outcome::flat;
        lambda_ = iteration_ > 12 && *ratio < -0.8 ? 0.55 * *ratio : *ratio;  // damps a cycle
        h_ *= lambda_;
        x_ += h_;
        if (x_ > range_.upper || x_ < range_.lower) {
            // Restarts lower in the range after each escape. In a range from 1 to 11 the new
            // points are 9.4, 7.8 and 6.2, and the fourth escape ends the search. The count is not
            // reset between roots.
            x_ = range_.upper - (range_.upper - range_.lower) * 0.16 * ++escapes_;
            if (escapes_ > 3)
                return outcome::failed;
        }
        const double tolerance = std::max(tolerances_.relerror, 1e-15) * std::max(std::abs(x_), range_.lower);
        return std::abs(h_) <= tolerance ? outcome::converged : outcome::going_on;
    }

    void perturb()
    {
        const double p = 10 * std::max(tolerances_.relerror, 1e-15) * (std::abs(x_) > 0.1 ? x_ : 1);
        x_ += p;
        // The last step has grown by p, so its ratio to the one before grows by (p + h_) / h_.
        // This must be done while h_ still has its old value.
        lambda_ *= (p + h_) / h_;
        h_ += p;
    }

    const characteristic_function& f_;
    permittivity_range range_;
    search_tolerances tolerances_;
    root_list roots_;
    int escapes_ = 0;  ///< steps out of the range, over all the roots

    int iteration_ = 0;
    int verifications_ = 0;
    stage stage_ = stage::above_start;
    double start_ = 0;
    double x_ = 0;
    double h_ = 0;       ///< the last step
    double lambda_ = 0;  ///< the last step over the one before
    std::array<sample, 3> samples_{};
};

/// Longer strides where the function hardly changes, and shorter ones where it changes fast.
double next_stride(double stride, double f0, double f1)
{
    // The change is judged against the sum of both values. From 100 to 104 it is 0.02 and the
    // stride doubles, up to 8; from 100 to 200 it is 0.33 and the stride shrinks to 0.3 of itself,
    // but not below 1.
    const double sum = std::abs(f1 + f0);
    const double change = f1 - f0;
    if (sum < 1e-35)
        return stride;
    if (std::abs(change) / sum <= 0.05 || (sum / std::max(std::abs(change), 1e-8) > 1e6 && change / f1 > 0))
        return std::min(2 * stride, 8.0);
    return std::abs(change) / sum > 0.2 ? std::max(0.3 * stride, 1.0) : stride;
}

struct scan_result {
    root_list tops;
    bool on_zeros = false;  ///< the function vanished where the last root was wanted: look no further
};

scan_result scan_downwards(const characteristic_function& f, std::size_t count, permittivity_range range,
                           int subdivisions)
{
    const double dx = (range.upper - range.lower) / subdivisions;
    root_list tops;
    double x = range.upper;
    double f0 = f(x);
    if (f0 == 0) {
        tops.push_back(x * 1.00001);
        if (count == 1)
            return {tops, true};
    }

    for (double stride = 1; tops.size() < count && std::isfinite(f0);) {
        const double previous = x;
        x -= stride * dx;
        // The second test also stops a walk whose step is too small to alter x, which would
        // otherwise never end.
        if (x <= range.lower || !(x < previous))
            break;
        const double f1 = f(x);
        if (f1 == 0) {
            tops.push_back(x);
            if (tops.size() == count)
                return {tops, true};
        } else if ((f0 < 0) != (f1 < 0))
            tops.push_back(previous);
        else
            stride = next_stride(stride, f0, f1);
        f0 = f1;
    }
    return {tops};
}

}  // namespace

std::optional<root_list> sda_find_root(const characteristic_function& f, const root_list& starts,
                                       permittivity_range range, search_tolerances tolerances)
{
    muller_search search(f, range, tolerances);
    for (const double start : starts)
        if (!search.find_next_root(start))
            return std::nullopt;
    return search.roots();
}

root_list sda_bracket_root(const characteristic_function& f, std::size_t count, permittivity_range range,
                           formulation_kind formulation)
{
    permittivity_range window = range;
    // Two roots begin with 400 subdivisions and, outside the few_slots case, go on to 1004, 2521,
    // 6330 and 15894. The next value, 39909, is past the limit, and the tops of the last scan are
    // returned.
    auto subdivisions = static_cast<int>(count * count * 100);
    root_list tops;
    for (;;) {
        const scan_result scan = scan_downwards(f, count, window, subdivisions);
        tops = scan.tops;
        if (tops.size() < count)
            break;
        if (scan.on_zeros)
            return tops;
        // Nothing was found above the first top, so the finer scan starts just over it. The small
        // margin keeps that bracket inside the window.
        window.upper = tops.front() * 1.0001;
        subdivisions = static_cast<int>(subdivisions * 2.511);
        const bool few_slots =
            formulation == formulation_kind::admittance && count <= 3 && subdivisions > 500;
        if (subdivisions > (few_slots ? 2000 : 22000))
            return tops;
        if (few_slots)
            window.lower = fastest_slot_mode;
        else if (subdivisions > 5000 && count > 1)
            window.lower = 0.7 * tops.back() + 0.3 * range.lower;
    }

    if (count == 1)
        return {range.upper + range.lower};
    // The guesses close in on the middle of the range: from 1 to 11 with nothing found they are
    // 8.5, 7.25, 6.625 and so on.
    while (tops.size() < count)
        tops.push_back((range.at(0.5) + (tops.empty() ? range.upper : tops.back())) / 2);
    return tops;
}

std::optional<root_list> bisect_on_count(const std::function<int(double)>& roots_above, std::size_t count,
                                         permittivity_range range)
{
    // Counts are taken relative to the top of the range, which removes the unknown constant.
    const int base = roots_above(range.upper);
    if (roots_above(range.lower) - base < static_cast<int>(count))
        return std::nullopt;

    root_list roots;
    for (int k = 1; roots.size() < count; ++k) {
        auto [below, above] = range;
        // Throughout, the count at below has reached k and the count at above has not. The loop
        // ends when no double lies between them. Two roots at one place are returned twice, since
        // the count there passes k and k + 1 at once.
        for (double x = std::midpoint(below, above); below < x && x < above; x = std::midpoint(below, above))
            (roots_above(x) - base >= k ? below : above) = x;
        roots.push_back(below);
    }
    return roots;
}

}  // namespace pellam
