// Constants of the vector loops' elementary functions (vector_math.inl): split
// values of ln 10, ln 2 and pi / 2, and the coefficients of the series.
#pragma once

#include <array>
#include <cstddef>

namespace filter::vector_constants {

// 1 / k!, each rounded once (k! itself is exact in a double up to 18!).
constexpr double InverseFactorial(int k)
{
    double f = 1.0;
    for (int i = 2; i <= k; ++i)
        f *= i;
    return 1.0 / f;
}

// Series coefficients, highest power first, for Horner's rule.
template <int N, typename Term>
constexpr std::array<double, N> Coefficients(Term term)
{
    std::array<double, N> c{};
    for (int i = 0; i < N; ++i)
        c[i] = term(N - 1 - i);
    return c;
}

// e^r = sum r^i / i!, i = 0..13.
inline constexpr auto kExpSeries = Coefficients<14>([](int i) { return InverseFactorial(i); });
// sin r = r + r z S(z), S(z) = sum (-1)^i z^(i-1) / (2i+1)!, i = 1..8 (to r^17).
inline constexpr auto kSinSeries =
    Coefficients<8>([](int i) { return (i % 2 == 0 ? -1.0 : 1.0) * InverseFactorial(2 * i + 3); });
// cos r = 1 - z/2 + z^2 C(z), C(z) = sum (-1)^i z^(i-2) / (2i)!, i = 2..8 (to r^16).
inline constexpr auto kCosSeries =
    Coefficients<7>([](int i) { return (i % 2 == 0 ? 1.0 : -1.0) * InverseFactorial(2 * i + 4); });
// atanh s / s = sum z^k / (2k+1), k = 0..10.
inline constexpr auto kAtanhSeries = Coefficients<11>([](int k) { return 1.0 / (2 * k + 1); });
// atan t / t = sum (-1)^k z^k / (2k+1), k = 0..10.
inline constexpr auto kAtanSeries = Coefficients<11>([](int k) { return (k % 2 == 0 ? 1.0 : -1.0) / (2 * k + 1); });

// ln 10 and ln 2 split into a head with few significant bits (29 and 44), so that
// its product with a float (24 bits) or a small integer is exact, and the rest.
inline constexpr double kLn10Head = 0x1.26bb1bcp+1;
inline constexpr double kLn10Tail = -0x1.2aaba9f48ad49p-29;
inline constexpr double kLn2Head = 0x1.62e42fefa3ap-1;
inline constexpr double kLn2Tail = -0x1.0ca86c3898dp-49;
inline constexpr double kLn2 = 0x1.62e42fefa39efp-1;
inline constexpr double kLog2Of10 = 0x1.a934f0979a371p+1;

// pi / 2 in three parts of 33, 33 and 53 bits (the first two exact in a product
// with an integer below 2^20), and 2 / pi.
inline constexpr double kHalfPi1 = 0x1.921fb544p+0;
inline constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
inline constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kQuarterPi = 0.7853981633974483;
inline constexpr double kEighthPi = 0.39269908169872414;

// SinCos reduces arguments up to this size exactly enough; larger ones are left to
// the caller.
inline constexpr double kSinCosLimit = 0x1p19;

}  // namespace filter::vector_constants
