// Vectors of kWidth doubles for the point loops, on the compiler's generic vector
// types. Included once per instruction set by vector_loops.cpp, inside a namespace
// of its own that defines kWidth and is compiled for that instruction set, so the
// same source becomes SSE2, AVX2 or AVX-512 code. (No include guard on purpose.)
// <cstdint> and <cstring> are included before.

typedef double D __attribute__((vector_size(kWidth * 8)));
typedef std::int64_t I __attribute__((vector_size(kWidth * 8)));
typedef std::uint64_t U __attribute__((vector_size(kWidth * 8)));
typedef float F __attribute__((vector_size(kWidth * 4)));
typedef std::int32_t I32 __attribute__((vector_size(kWidth * 4)));

inline D Load(const double* p)
{
    D v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store(double* p, D v) { std::memcpy(p, &v, sizeof v); }

inline I LoadI(const std::int64_t* p)
{
    I v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StoreI(std::int64_t* p, I v) { std::memcpy(p, &v, sizeof v); }

inline D Splat(double x) { return D{} + x; }

inline I SplatI(std::int64_t x) { return I{} + x; }

// The same bits seen as integers, and back.
inline I Bits(D x) { return (I)x; }

inline D FromBits(I x) { return (D)x; }

// 1 where the sign bit of x is set (x negative, or -0), else 0.
inline I SignBit(D x) { return (I)((U)x >> 63); }

// Mask lanes are all ones (true) or all zeros (false), as comparisons give them.
inline D Select(I mask, D ifTrue, D ifFalse) { return FromBits((Bits(ifTrue) & mask) | (Bits(ifFalse) & ~mask)); }

inline bool Any(I mask)
{
    std::int64_t any = 0;
    for (int i = 0; i < kWidth; ++i)
        any |= mask[i];
    return any != 0;
}

inline D Abs(D x) { return FromBits(Bits(x) & SplatI(0x7fffffffffffffff)); }

// Adding 2^52 + 2^51 rounds a double of magnitude below 2^51 to an integer (to
// nearest, ties to even), which then stands in the low bits of the sum.
inline D RoundToInteger(D x) { return (x + 0x1.8p52) - 0x1.8p52; }

// The integer value of RoundToInteger's result, as an integer.
inline I IntegerOf(D rounded) { return Bits(rounded + 0x1.8p52) - Bits(Splat(0x1.8p52)); }

// The integer held in a vector of integers below 2^51 in size, as a double.
inline D ToDouble(I k) { return FromBits(k + Bits(Splat(0x1.8p52))) - 0x1.8p52; }

// 2^k for integers -1022 <= k <= 1023.
inline D PowerOfTwo(I k) { return FromBits((k + 1023) << 52); }

// A normal, positive x as m 2^e with 1 <= m < 2; e is returned as a double.
inline D SplitExponent(D x, D& exponent)
{
    constexpr std::int64_t kExponentMask = 0x7ff0000000000000;
    const I bits = Bits(x);
    // The biased exponent placed in the low mantissa bits of 2^52.
    const I field = ((bits & kExponentMask) >> 52) | SplatI(0x4330000000000000);
    exponent = FromBits(field) - (0x1p52 + 1023.0);
    return FromBits((bits & ~kExponentMask) | SplatI(0x3ff0000000000000));
}
