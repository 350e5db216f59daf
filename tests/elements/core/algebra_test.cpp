#include "elements/core/crout_lu.h"
#include "elements/core/gauss_elimination.h"
#include "elements/core/network_conversions.h"
#include "elements/junctions/planar/junction_numerics.h"
#include "elements/lines/lange/finger_capacitances.h"
#include "support/matchers.h"

#include <random>

namespace pellam {
namespace {

template <class T>
matrix<T> random_matrix(std::size_t rows, std::size_t columns)
{
    std::mt19937 random(static_cast<unsigned>(100 * rows + columns));
    const auto next = [&] { return static_cast<double>(random()) / 0x1p31 - 1; };
    return matrix<T>::generate(rows, columns, [&](auto, auto) {
        if constexpr (std::is_same_v<T, complex>)
            return complex{next(), next()};
        else
            return next();
    });
}

/// With a zero in the corner, so that it cannot be solved without an exchange.
template <class T>
matrix<T> needing_pivots(std::size_t order)
{
    matrix<T> a = random_matrix<T>(order, order);
    if (order > 1)
        a(0, 0) = 0;
    return a;
}

TEST(LinearAlgebra, EverySolverSolves)
{
    for (const std::size_t n : {1, 2, 3, 4, 7, 20}) {
        SCOPED_TRACE(n);
        const auto a = needing_pivots<complex>(n);
        const auto b = random_matrix<complex>(n, 3);
        for (const complex_matrix& x :
             {complex_matrix_invert_lu(a, b), junction_complex_matrix_invert(a) * b,
              junction_complex_gauss_eliminate(a, b).value(), complex_lu_inverse(a) * b,
              complex_lu_substitute(complex_lu_factor(a), b), zgels_solve(a, b).value()})
            EXPECT_THAT(a * x, NetworkNear(b, 1e-12));
        EXPECT_THAT(complex_matrix_inverse_copy(a, b.transposed()) * a, NetworkNear(b.transposed(), 1e-12));

        const complex_matrix dominant = a + complex(10) * complex_matrix::identity(n);
        EXPECT_THAT(complex_matrix_invert_unpivoted(dominant) * dominant,
                    NetworkNear(complex_matrix::identity(n), 1e-12));

        const auto real = needing_pivots<double>(n);
        const real_matrix one = real_matrix::identity(n);
        EXPECT_THAT(real * real_matrix_invert(real).value(), NetworkNear(one, 1e-12));
        EXPECT_THAT(real * lange_ms_gauss_solve(real, one).value(), NetworkNear(one, 1e-12));
    }
    EXPECT_THAT(real_determinant({{0, 2, 0}, {3, 0, 1}, {1, 0, 1}}), Near(-4.0, 1e-15));
}

TEST(LinearAlgebra, EverySolverSaysWhenItCannot)
{
    const complex_matrix one = complex_matrix::identity(2);
    const complex_matrix equal_rows{{1, 2}, {1, 2}};
    const complex_matrix zero_column{{0, 1}, {0, 2}};
    EXPECT_THAT([] { complex_lu_decompose({{0, 0}, {1, 2}}); }, Refuses("aamax < EPS"));
    EXPECT_THAT([&] { complex_lu_decompose(zero_column); }, Refuses("a[j][j] < EPS"));
    EXPECT_THAT([&] { complex_lu_decompose(equal_rows); }, Refuses("a[N-1][N-1] < EPS"));
    EXPECT_THAT([&] { complex_lu_inverse(equal_rows); }, Refuses("Matrix has EXACT SINGULARITY "));
    const complex_matrix equal_complex_rows{{{0.3, 0.7}, 2}, {{0.3, 0.7}, 2}};
    EXPECT_THAT([&] { complex_lu_inverse(equal_complex_rows); }, Refuses("Matrix has EXACT SINGULARITY "));
    EXPECT_FALSE(junction_complex_gauss_eliminate(equal_complex_rows, one));
    EXPECT_THAT([] { complex_lu_inverse(complex_matrix(1, 1)); }, Refuses("Matrix has EXACT SINGULARITY "));
    EXPECT_EQ(complex_lu_factor(complex_matrix::identity(5)).condition, 1.0);
    EXPECT_THAT(complex_lu_inverse({{1e-200}})(0, 0), Near(complex(1e200), 1e-15));
    EXPECT_THAT(
        [] {
            complex_lu_inverse({{1, 0}, {1, 1e-20}});
        },
        Refuses("Matrix is SINGULAR TO MACHINE PRECISION"));
    // A third row that is nearly the sum of the others. Summed term by term, the condition estimate is
    // 15889623300670960, which adding one leaves as it is; summed otherwise, it ends in 62, and is not. The
    // entries are real, so that every magnitude is exact, and every platform's hypot rounds alike.
    const double r1[]{-0.2, 0.3, -0.5};
    const double r2[]{0.7, 0.3, 0.9};
    const complex_matrix nearly_dependent{{r1[0], r1[1], r1[2]},
                                          {r2[0], r2[1], r2[2]},
                                          {r1[0] + r2[0], r1[1] + r2[1], r1[2] + r2[2] - 2.7e-16}};
    EXPECT_THAT([&] { complex_lu_inverse(nearly_dependent); },
                Refuses("Matrix is SINGULAR TO MACHINE PRECISION"));
    EXPECT_FALSE(junction_complex_gauss_eliminate(zero_column, one));
    EXPECT_FALSE(real_matrix_invert({{1, 2}, {1, 2}}));
    EXPECT_FALSE(real_matrix_invert(real_matrix(4, 4)));
    EXPECT_FALSE(lange_ms_gauss_solve({{1, 2}, {1, 2}}, real_matrix::identity(2)));
    EXPECT_EQ(real_determinant({{0, 1}, {0, 2}}), 0);
}

TEST(LinearAlgebra, BreaksTiesToTheLowerRowAndCallsOnlyZeroSingular)
{
    // Of two rows with equal scaled magnitudes, the lower one becomes the pivot row.
    EXPECT_EQ(complex_lu_decompose({{1, 0}, {1, 0.5}}).pivot[0], 1);

    // A number is singular only when it is zero; as a pivot it is held at 1e-25 in magnitude.
    const auto tiny = real_lu_decompose({{-1e-40}});
    ASSERT_TRUE(tiny);
    EXPECT_THAT(real_lu_back_substitute(*tiny, {{1}})(0, 0), Near(-1e25, 1e-15));

    // Without row exchanges a regular matrix with a zero corner has no inverse, and no exception.
    const complex_matrix exchange = complex_matrix_invert_unpivoted({{0, 1}, {1, 0}});
    EXPECT_FALSE(
        std::ranges::all_of(exchange.entries(), [](complex z) { return std::isfinite(std::abs(z)); }));
}

// Were LAPACK handed one of these, it would end the process as if all had gone well. Hence the exit code.
TEST(LeastSquaresDeathTest, NoBadArgumentReachesLapack)
{
    const auto count_refused = [] {
        const complex_matrix one = complex_matrix::identity(2);
        int refused = 0;
        for (const complex_matrix& a :
             {complex_matrix(), complex_matrix(2, 0), complex_matrix(2, 2), complex_matrix::identity(3),
              complex_matrix{{0, 1}, {0, 2}}, complex_matrix{{1, 0}, {0, HUGE_VAL}}})
            refused += zgels_solve(a, one) ? 0 : 1;
        return refused + (zgels_solve({}, {}) ? 0 : 1);
    };
    EXPECT_EXIT(std::_Exit(count_refused()), testing::ExitedWithCode(7), "");
}

TEST(LeastSquares, FitsWhatHasTooManyEquationsOrTooFew)
{
    EXPECT_THAT(zgels_solve({{1}, {1}, {1}}, {{1}, {2}, {6}}).value(),
                NetworkNear(complex_matrix{{3}}, 1e-14));
    EXPECT_THAT(zgels_solve(complex_matrix::generate(1, 2, [](auto, auto) { return 1; }), {{2}}).value(),
                NetworkNear(complex_matrix{{1}, {1}}, 1e-14));
}

TEST(Conversions, FollowThePowerWaveDefinitionForAnyNumberOfPorts)
{
    for (const std::size_t n : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(n);
        const complex_matrix half = complex(0.01) * random_matrix<complex>(n, n);
        const complex_matrix y = half + half.transposed();
        const complex_matrix one = complex_matrix::identity(n);
        port_references z;
        for (std::size_t k = 0; k < n; ++k)
            z.emplace_back(30 + 10 * static_cast<double>(k), 12 - 9 * static_cast<double>(k));
        const auto diagonal = [&](auto entry) {
            return complex_matrix::generate(
                n, n, [&](auto i, auto j) { return i == j ? complex(entry(z[i])) : 0.0; });
        };
        const complex_matrix f = diagonal([](complex zi) { return 1 / std::sqrt(zi.real()); });
        const complex_matrix incident = f * (one + diagonal([](complex zi) { return zi; }) * y);
        const complex_matrix reflected = f * (one - diagonal([](complex zi) { return std::conj(zi); }) * y);

        const complex_matrix s = y_to_s_complex_ref(y, z);
        EXPECT_THAT(s * incident, NetworkNear(reflected, 1e-12));
        EXPECT_THAT(s_to_y_complex_ref(s, z), NetworkNear(y, 1e-12));
        EXPECT_THAT(s_to_y(y_to_s(half, 50), 50), NetworkNear(half, 1e-12));
        if (n <= 2) {
            EXPECT_THAT(z_to_s(complex_lu_inverse(half), 50), NetworkNear(y_to_s(half, 50), 1e-12));
        }
    }
}

TEST(Conversions, AChainMatrixComesBackFromItsAdmittancesAndItsScatteringParameters)
{
    const auto as_matrix = [](const chain_matrix& m) { return complex_matrix{{m.A, m.B}, {m.C, m.D}}; };
    const chain_matrix chain = lossy_line_abcd({60, -5}, {0.2, 1.1}) * chain_matrix::series({3, 40});
    const port_references z{{50, 10}, {75, -20}};
    const complex_matrix y = abcd_to_y(chain);
    EXPECT_THAT(as_matrix(chain_to_immittance_flat(y)), NetworkNear(as_matrix(chain), 1e-12));
    EXPECT_THAT(as_matrix(s_to_abcd_complex_ref(y_to_s_complex_ref(y, z), z)),
                NetworkNear(as_matrix(chain), 1e-12));

    for (const complex impedance : {complex(4), complex(0, 4)})
        EXPECT_THAT(chain_to_immittance_flat(abcd_to_y(chain_matrix::series(impedance))).B,
                    Near(impedance, 1e-15));
}

TEST(Conversions, NetworksWithoutAnAdmittanceMatrixGetANearbyOne)
{
    EXPECT_THAT(y_to_s(abcd_to_y({}), 50), NetworkNear(ideal_star(2), 1e-9));
    for (const std::size_t n : {1, 3, 4}) {
        const complex_matrix shorts = complex(-1) * complex_matrix::identity(n);
        EXPECT_GT(std::abs(s_to_y(shorts, 50)(0, 0)), 1e3) << n;
    }
    EXPECT_THAT(y_to_s(s_to_y(ideal_star(2), 50), 50), NetworkNear(ideal_star(2), 1e-9));
    EXPECT_THAT(y_to_s(abcd_to_y(lossy_line_abcd(50, {15, 1})), 50), IsReciprocal(1e-6));
    EXPECT_THAT(y_to_s(abcd_to_y(lossy_line_abcd(50, 1000)), 50), NetworkNear(complex_matrix(2, 2), 1e-9));

    EXPECT_THAT([] { s_to_y(ideal_star(2), 0); },
                Refuses("Conversion to Y matrix - encountered zero termination impedance"));
    EXPECT_THAT(
        [] {
            s_to_y_complex_ref(ideal_star(3), {0, 0, 50});
        },
        Refuses("Encountered a singular matrix during conversion to Y matrix"));
    EXPECT_THAT([] { lossy_line_abcd(0, 1); }, Refuses("Encountered divide by zero"));
    EXPECT_EQ(replace_dominant_component({3, -4}, 1e-25), complex(3, -1e-25));
    EXPECT_EQ(replace_dominant_component({-2, 2}, 1e-25), complex(-1e-25, 2));
}

TEST(Conversions, ValuesExactlyAtABoundFallOnTheSideThatTheBoundGivesThem)
{
    // Port 1 nearly cancels the reference, ports 2 and 3 are open: det(I + 50 Y) is exactly 1e-12, and the
    // diagonal of I + 50 Y is scaled by 1.000000001, as for any smaller determinant.
    complex_matrix open_threeport(3, 3);
    open_threeport(0, 0) = {-0.02, 2e-14};
    const complex_matrix s = y_to_s(open_threeport, 50);
    const double nudge = 1.000000001;
    EXPECT_THAT(s(0, 0), Near(complex(-1, -2e12 / nudge), 1e-12));
    EXPECT_THAT(s(1, 1), Near(complex(2 / nudge - 1), 1e-12));
    EXPECT_THAT(s(2, 2), Near(complex(2 / nudge - 1), 1e-12));

    // conj(z) + S z, with both parts non-zero and a magnitude of exactly 1e-25: the larger part, the
    // imaginary one, becomes 1e-25.
    const port_references z{1e-25};
    const complex s11{-0.897, 0.99468135601307017};
    const complex denominator = std::conj(z[0]) + s11 * z[0];
    ASSERT_EQ(std::abs(denominator), 1e-25);

    const complex y = s_to_y_complex_ref(complex_matrix{{s11}}, z)(0, 0);
    EXPECT_EQ(y, (1.0 - s11) / complex(denominator.real(), 1e-25));

    // The bounds hold for the magnitude itself. This S21 has a magnitude of 1e-25 to the last digit, though
    // its rounded square falls short of 1e-50, so the through is not floored.
    const complex at_floor{3.7631035230078414e-26, 9.264936690292383e-26};
    ASSERT_EQ(std::abs(at_floor), 1e-25);
    const chain_matrix abcd = s_to_abcd_complex_ref({{0, 0}, {at_floor, 0}}, {1, 1});
    EXPECT_THAT(abcd.A, Near(0.5 / at_floor, 1e-15));
}

}  // namespace
}  // namespace pellam
