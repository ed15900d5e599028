// The elementary functions of the point loops, on vectors of kWidth doubles, to
// about one unit in the last place: 10^x, sine and cosine, the natural logarithm
// of a ratio and atan2. Each reduces its argument exactly (or nearly so) and then
// sums a Taylor series far enough that the first term left out lies below 2^-56
// of the result. Only + - * / and bit operations are used, so every instruction
// set computes the same values. Included with simd.inl, once per instruction set
// (no include guard on purpose); vector_constants.h is included before.

using namespace vector_constants;

template <std::size_t N>
inline D Horner(const std::array<double, N>& c, D x)
{
    D sum = Splat(c[0]);
    for (std::size_t i = 1; i < N; ++i)
        sum = sum * x + c[i];
    return sum;
}

// 10^x for |x| < 300, to double precision. x = k ln 2 + r with |r| <= ln 2 / 2,
// r formed exactly from the split constants (x must fit in a float's 24 bits for
// that, as the frequency exponents do), then 2^k e^r.
inline D Exp10(D x)
{
    const D k = RoundToInteger(x * kLog2Of10);
    const D r = (x * kLn10Head - k * kLn2Head) + (x * kLn10Tail - k * kLn2Tail);
    return Horner(kExpSeries, r) * PowerOfTwo(IntegerOf(k));
}

// sin x and cos x for |x| <= kSinCosLimit: x = k pi/2 + r with |r| <= pi/4, then
// the series of sin r (to r^17) and cos r (to r^16) and the quadrant k mod 4.
inline void SinCos(D x, D& sine, D& cosine)
{
    const D k = RoundToInteger(x * kTwoOverPi);
    const D r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    const D z = r * r;
    const D s = Horner(kSinSeries, z);
    const D c = Horner(kCosSeries, z);
    const D sinR = r + r * (z * s);
    const D cosR = 1.0 + z * (z * c - 0.5);
    const I quadrant = IntegerOf(k);
    const I odd = -(quadrant & 1);  // all ones in quadrants 1 and 3
    const I sineSign = (quadrant & 2) << 62;
    const I cosineSign = ((quadrant + 1) & 2) << 62;
    sine = FromBits(Bits(Select(odd, cosR, sinR)) ^ sineSign);
    cosine = FromBits(Bits(Select(odd, sinR, cosR)) ^ cosineSign);
}

// ln(a / b) for normal, positive a and b, plus e ln 2: a and b are taken apart into
// mantissa and exponent, the mantissas brought within a factor sqrt 2 of each
// other, and ln(m) = 2 atanh(s) with s = (ma - mb) / (ma + mb), |s| <= 0.1716,
// summed to s^21.
inline D LogRatio(D a, D b, D e)
{
    D ea;
    D eb;
    D ma = SplitExponent(a, ea);
    D mb = SplitExponent(b, eb);
    e = e + (ea - eb);
    constexpr double kSqrt2 = 1.4142135623730951;
    const I aLarge = ma > mb * kSqrt2;
    const I bLarge = mb > ma * kSqrt2;
    mb = Select(aLarge, mb + mb, mb);
    ma = Select(bLarge, ma + ma, ma);
    e = e + Select(aLarge, Splat(1.0), Splat(0.0)) - Select(bLarge, Splat(1.0), Splat(0.0));
    const D s = (ma - mb) / (ma + mb);
    const D z = s * s;
    return (s + s) * Horner(kAtanhSeries, z) + e * kLn2;
}

// atan2(y, x) in -pi..pi for x and y not both zero, finite; the sign is y's
// (y = +0 gives 0 or pi, y = -0 gives -0 or -pi).
// The angle of (|x|, |y|) folded into 0..pi/4 is t = min / max; it is taken
// relative to the nearest of 0, pi/8 and pi/4 (tan = c) as
// (t - c) / (1 + t c), at most tan(pi/16) in size, whose series runs to t^21.
inline D Atan2(D y, D x)
{
    const D ax = Abs(x);
    const D ay = Abs(y);
    const I steep = ay > ax;
    const D low = Select(steep, ax, ay);
    const D high = Select(steep, ay, ax);
    constexpr double kTanSixteenth = 0.19891236737965800;        // tan(pi/16)
    constexpr double kTanThreeSixteenths = 0.66817863791929891;  // tan(3 pi/16)
    constexpr double kTanEighth = 0.41421356237309503;           // tan(pi/8) = sqrt 2 - 1
    const I nearQuarter = low > high * kTanThreeSixteenths;
    const I nearEighth = (low > high * kTanSixteenth) & ~nearQuarter;
    const D c = Select(nearQuarter, Splat(1.0), Select(nearEighth, Splat(kTanEighth), Splat(0.0)));
    const D base = Select(nearQuarter, Splat(kQuarterPi), Select(nearEighth, Splat(kEighthPi), Splat(0.0)));
    const D t = (low - c * high) / (high + c * low);
    const D z = t * t;
    D angle = base + t * Horner(kAtanSeries, z);
    angle = Select(steep, kHalfPi - angle, angle);
    angle = Select(x < 0.0, kPi - angle, angle);
    return FromBits(Bits(angle) ^ (Bits(y) & SplatI(INT64_MIN)));
}
