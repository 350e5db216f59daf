#include "elements/lines/thinfilm_cpw_line.h"

#include "elements/core/elliptic.h"

#include <cmath>

namespace pellam {

namespace {

using std::log;

/// The partial-inductance kernel of a rectangle of sides a and b.
double bar_inductance_term(double a, double b)
{
    return square(a * a) / (12 * b * b) * log(1 + square(b / a)) +
           (b * b / 12 - a * a / 2) * log(1 + square(a / b)) -
           2.0 / 3 * a * b * (square(a / b) * std::atan(b / a) + std::atan(a / b));
}

/// In H/m, with uniform current in the strip and in two grounds of width X.
double cpw_strip_inductance(coplanar_section section, double X)
{
    const auto [W, G, T] = section;
    const auto F = [&](double x) { return bar_inductance_term(x, section.thickness); };
    return mu0 / (8 * pi) *
           ((F(2 * X + 2 * G + W) + F(2 * G + W) + 2 * F(X) - 2 * F(X + W + 2 * G)) / (X * X) +
            4 * F(W) / (W * W) - 4 * (F(X + W + G) - F(W + G) + F(G) - F(X + G)) / (W * X));
}

/// Close to twice the complete elliptic integral of the second kind, by Bulirsch's iteration.
double second_kind_term(double k)
{
    const double q = 1 - k * k;
    const double r = (1 - k) + (1 - k) * k;
    if (!(r > 0))
        return q == 0 ? 1 : std::copysign(1e37, q);

    double a = 2;
    double p = 1;
    double sum = q + 1;
    double u = 2 * q;
    for (double c = 2 * std::sqrt(r);;) {
        const double b = a;
        a += c;
        u = 2 * (u + c * p);
        p = sum;
        sum += u / a;
        if (!(c / b < 0.9999))
            return sum / b * pi / 2;
        c = 2 * std::sqrt(c * b);
    }
}

/// How the current crowds to the edges, in 1/m.
struct crowding {
    double strip;
    double ground;
};

/// What the conformal map says about the cross-section. The strip spans +-a and the grounds start at +-b.
class edge_geometry {
public:
    edge_geometry(const Substrate& substrate, coplanar_section section)
        : a(section.width / 2), b(a + section.gap), G(section.gap), t(section.thickness / 2)
    {
        const double k_prime = std::sqrt(1 - square(a / b));
        const double K = substrate.aux_value_40(k_prime);
        Pc = b / (2 * a) / square(K);
        l1 = log(8 * pi * a / (a + b));
        D10 = log(b / a) * a / (a + b) + l1 + 1;
        D11 = D10 - 2 * a / b * square(K);
        Qs = 2 * b * b / (a * (a + b)) / K * second_kind_term(k_prime);
        u = (b - a) / (a + b);
        D21 = (l1 + a / b) * u;
    }

    /// The capacitance of one side of a thin line, in units of 2 eps0, with grounds of that width.
    double thin_capacitance(double ground_width) const
    {
        const double c = b + ground_width;
        return 1 / kk_ratio(a / b * std::sqrt((1 - square(b / c)) / (1 - square(a / c))));
    }

    /// What walls of height x add to that.
    double wall_capacitance(double x) const
    {
        if (G / 2 < x)
            return x / G + 0.125 * Pc * (D11 + 2);
        const double l = log(2 * x / G);
        return Pc * ((l * D11 + 1 - 1.5 * D11) * square(x / G) + x / G * (D10 - l));
    }

    crowding current_crowding() const
    {
        return G < 2 * t ? crowding_in_narrow_gap() : crowding_in_wide_gap();
    }

private:
    crowding crowding_in_narrow_gap() const
    {
        const double V = log(24 * pi * b * (a + b) / square(b - a)) * u - b / (a + b) * log(b / a);
        const double spread = 2 * (a * a + b * b) / (a + b);
        const double strip =
            0.125 * ((D10 + 2) * Qs - D10 - b / a * D21 - spread / a) + pi * b / (a + b) + V / 2;
        const double ground =
            0.125 * (a / b * Qs * (D10 + 2) - a / b * D10 - D21 - spread / b) + pi * a / (a + b) - V / 2;
        const double walls = t / (G * G) + 0.5 / G;
        return {Pc / G * strip + walls, Pc / G * ground + walls};
    }

    /// Power series in the thickness over the gap.
    crowding crowding_in_wide_gap() const
    {
        const double lt = log(2 * t / G);
        const double lu = log(u);
        const double l8 = log(8 * pi * b / (b - a));
        const double L3 = log(3.0) * u;
        const double r = a / b;

        const double strip0 = (l1 * b + pi * b - lu * (b - a) - lt * b) / (a + b);
        const double strip1 = (D11 - Qs + 1 / r - 1 - L3) * lt + (Qs * D10 - D11 - D21 / r + L3);
        const double strip2 = (1 - 1.5 * D10) * Qs + 1.5 * D10 - 2 * D11 + 1 + 1.5 * D21 / r - u / r +
                              ((Qs - 1) * D10 + 2 * D11 - D21 / r) * lt;

        const double ground0 = (l8 * a + pi * a + lu * b - lt * a) / (a + b);
        const double ground1 =
            (1 - r) * D10 + Qs * r * D10 - D11 - D21 - L3 + (D11 - r * Qs + r - 1 + L3) * lt;
        const double ground2 = 1.5 * r * D10 + (1 - 1.5 * D10) * r * Qs - 2 * D11 + 2 - r + 1.5 * D21 - u +
                               ((Qs - 1) * r * D10 + 2 * D11 - D21) * lt;

        return {Pc / G * polynomial(t / G, {strip0, strip1, strip2}),
                Pc / G * polynomial(t / G, {ground0, ground1, ground2})};
    }

    double a, b, G, t;
    double Pc = 0, l1 = 0, D10 = 0, D11 = 0, Qs = 0, u = 0, D21 = 0;
};

/// A quantity that is flat below one corner, follows the skin effect above another, and a power law between.
struct resistance_regimes {
    double dc;    ///< ohm/m
    double skin;  ///< ohm/m over sqrt(omega)
    double wa;    ///< rad/s, the lower corner
    double wb;    ///< rad/s, the upper corner

    /// The correction terms make the value and its slope continuous at both corners.
    double at(double omega) const
    {
        const double at_upper_corner = skin * std::sqrt(wb);
        const double m2 = square(wa / wb);
        const double nu = log(dc / at_upper_corner) / log(wa / wb);
        const double d = (0.5 - nu) / 4;
        const double h = (4 - (1 - m2 * m2) * nu) * d;
        const double A = (m2 * nu + h) / (4 - nu - h);
        const double B = (A + 1) * d;
        const double C = (A - B) / m2;
        if (omega <= wa)
            return dc * (1 + (B * m2 + C) * square(omega / wa));
        if (omega <= wb)
            return at_upper_corner * std::pow(omega / wb, nu) *
                   (C / square(omega / wa) + 1 + B * square(omega / wb));
        return skin * std::sqrt(omega) * (1 + A / square(omega / wb));
    }
};

/// The same for the inductance, which has a third corner where the grounds' current starts to gather.
struct inductance_regimes {
    double dc;          ///< H/m
    double external;    ///< H/m
    double at_ws;       ///< H/m above the external inductance, at the middle corner
    double skin;        ///< the same, times sqrt(omega), above the last corner
    double w1, ws, w2;  ///< rad/s

    double at(double omega) const
    {
        const double at_w2 = skin / std::sqrt(w2);
        const double nu1 = log((dc - external) / at_ws) / log(w1 / ws);
        const double nu2 = log(at_ws / at_w2) / log(ws / w2);
        const double r2 = square(w1 / ws);
        const double y = ws / w2;
        const double p = r2 * r2 * nu1 * (4 - nu1);
        const double q1 = r2 * nu1 / (4 - nu1);
        const double s1 = (nu2 + 0.5) * y / (nu2 + 2.5);
        const double s3 = cube(y) * (nu2 - 0.5) / (nu2 + 2.5);
        const double A2 = ((nu2 - nu1) * (p + 1) * (1 - s1) + 4 * q1 + (1 - 3 * p) * s1) /
                          ((nu1 - nu2) * (p + 1) * (1 - s3) + 4 - (1 - 3 * p) * s3);
        const double E2 = -(A2 * s3 + s1) / y;
        const double B2 = ((1 - s3) * A2 - q1 - s1) / (p + 1);
        const double D6 = B2 * q1 + nu1 / (4 - nu1);

        if (omega <= w1)
            return dc + (dc - external) * (r2 * B2 + D6) * square(omega / w1);
        if (omega <= ws)
            return external + at_ws * std::pow(omega / ws, nu1) *
                                  (D6 / square(omega / w1) + 1 + B2 * square(omega / ws));
        if (omega <= w2)
            return external + at_w2 * std::pow(omega / w2, nu2) *
                                  (A2 / square(omega / ws) + 1 + E2 * square(omega / w2));
        return external + skin / std::sqrt(omega) * (1 + (y * y * A2 + E2) / (omega / w2));
    }
};

}  // namespace

per_metre_values thinfilm_cpw_line_model(const Substrate& substrate, coplanar_section section, double rho,
                                         double f)
{
    const auto [W, G, T] = section;
    const double Wg = 5 * section.outer_width();  // the width taken for each ground
    const edge_geometry edges(substrate, section);
    const double thin = edges.thin_capacitance(Wg);
    const double half_walls = edges.wall_capacitance(T / 2);
    const auto [strip_crowding, ground_crowding] = edges.current_crowding();

    const double skin = std::sqrt(mu0 * rho / 2) / (4 * square(thin + half_walls));
    const double corner = rho / mu0;  // over an area, an angular frequency
    const resistance_regimes strip{rho / (W * T), skin * strip_crowding,
                                   4 * std::sqrt(2.0) * corner / (T * W),
                                   8 * corner * square((T + W) / (W * T))};
    const resistance_regimes grounds{rho / (2 * Wg * T), skin * ground_crowding, 2 * corner / (T * Wg),
                                     2 * corner * square((2 * Wg + T) / (Wg * T))};
    const inductance_regimes inductance{.dc = cpw_strip_inductance(section, Wg),
                                        .external = mu0 / 4 / (thin + half_walls),
                                        .at_ws = cpw_strip_inductance(section, 1.5 * W) -
                                                 mu0 / 4 / (edges.thin_capacitance(1.5 * W) + half_walls),
                                        .skin = skin * (strip_crowding + ground_crowding),
                                        .w1 = 4 * corner / (T * Wg),
                                        .ws = 4 * corner / (T * W),
                                        .w2 = 18 * corner / (T * T)};

    const double omega = two_pi * f;
    const double in_substrate = 2 * eps0 * substrate.er() * thin;
    return {strip.at(omega) + grounds.at(omega), inductance.at(omega),
            omega * in_substrate * substrate.tand(),
            in_substrate + 2 * eps0 * (thin + edges.wall_capacitance(T))};
}

}  // namespace pellam
