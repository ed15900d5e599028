// The loops over a block's points, kWidth points at a time: the frequency grid,
// the running products of the sections (see section_response.h) and the final
// dB or degrees. Included with simd.inl and vector_math.inl, once per instruction
// set (no include guard on purpose).

// Points first .. first + padded - 1 of n: angle, cosine and sine. Two passes,
// each short enough per vector for the processor to overlap many of them.
inline void FillPoints(const FrequencyRange& range, int first, int padded, int n, PointBlock& block)
{
    const float span = range.log10Max - range.log10Min;
    const float points = static_cast<float>(n);
    for (int p = 0; p < padded; p += kWidth) {
        I32 j;
        for (int i = 0; i < kWidth; ++i)
            j[i] = first + p + i;
        // Padding past the last point repeats it.
        const I32 beyond = j > n - 1;
        const I32 index = (j & ~beyond) | ((n - 1) & beyond);
        // The exponent in single precision, operation by operation, then 10^e
        // rounded once to single precision, as the frequency is defined.
        const F e = __builtin_convertvector(index, F) * span / points + range.log10Min;
        const F f = __builtin_convertvector(Exp10(__builtin_convertvector(e, D)), F);
        Store(block.w + p, __builtin_convertvector(f, D) * kTwoPi / kSampleRate);
    }
    I far = I{};
    for (int p = 0; p < padded; p += kWidth) {
        const D w = Load(block.w + p);
        D sine;
        D cosine;
        SinCos(w, sine, cosine);
        Store(block.cos + p, cosine);
        Store(block.sin + p, sine);
        far |= ~(Abs(w) <= kSinCosLimit);
    }
    // Angles too large for the reduction (points above some 4 GHz) and anything
    // not finite go to the C library.
    if (Any(far)) [[unlikely]] {
        for (int i = 0; i < padded; ++i) {
            if (!(std::fabs(block.w[i]) <= kSinCosLimit)) {
                block.cos[i] = std::cos(block.w[i]);
                block.sin[i] = std::sin(block.w[i]);
            }
        }
    }
}

inline I NormalPositive(D x) { return (x >= kSmallestNormal) & (x <= DBL_MAX); }

// After a group of sections: when a product of the vector's points has left
// kLow .. kHigh, all of them are replaced by their mantissas (exact) and the
// exponents counted. A product that is no longer a normal number (zero,
// subnormal, infinite, NaN) marks its point, by a NaN numerator, for the
// point-by-point computation.
inline void KeepMagnitudeInRange(D& numerator, D& denominator, D& scale)
{
    const I out = (numerator > kHigh) | (numerator < kLow) | (denominator > kHigh) | (denominator < kLow);
    if (Any(out)) [[unlikely]] {
        const I lost = ~(NormalPositive(numerator) & NormalPositive(denominator));
        D numeratorExponent;
        D denominatorExponent;
        const D n = SplitExponent(numerator, numeratorExponent);
        const D d = SplitExponent(denominator, denominatorExponent);
        scale = Select(lost, scale, scale + (numeratorExponent - denominatorExponent));
        numerator = Select(lost, Splat(kNaN), n);
        denominator = Select(lost, Splat(1.0), d);
    }
}

// The same for the phase's product P = re + j im: both parts are scaled by the
// power of two that brings the larger one to 1 .. 2, which leaves the angle as
// it is. A lost point gets a NaN real part.
inline void KeepPhaseInRange(D& re, D& im)
{
    const D absRe = Abs(re);
    const D absIm = Abs(im);
    const I out = (absRe > kHigh) | (absIm > kHigh) | ((absRe < kLow) & (absIm < kLow));
    if (Any(out)) [[unlikely]] {
        const D size = Select(absRe > absIm, absRe, absIm);
        // Biased exponent of the larger part; 1 .. 2045 is brought to 1 .. 2 by
        // the normal number 2^(1023 - exponent).
        const I field = (Bits(size) >> 52) & 0x7ff;
        const I lost = (field < 1) | (field > 2045) | (re != re) | (im != im);
        const D factor = FromBits((2046 - field) << 52);
        re = Select(lost, Splat(kNaN), re * factor);
        im = Select(lost, Splat(0.0), im * factor);
    }
}

// The section loops handle kUnroll vectors side by side, kVectorPad points in
// all, so that the processor always has independent chains of products to overlap.
constexpr int kUnroll = kVectorPad / kWidth;

// Runs step(t) for the list's sections first .. last - 1 and check() after every
// group of kGroupSections and at the end.
template <typename Step, typename Check>
inline void ForEachGroup(const SectionList& list, int first, int last, Step step, Check check)
{
    while (first < last) {
        const int end = first + kGroupSections < last ? first + kGroupSections : last;
        for (int k = first; k < end; ++k)
            step(list.terms[k]);
        check();
        first = end;
    }
}

inline void MagnitudeLoop(const SectionList& list, const PointBlock& block, MagnitudeProducts& p)
{
    const int padded = PaddedCount(block);
    for (int v = 0; v < padded; v += kVectorPad) {
        D c[kUnroll];
        D s2[kUnroll];
        D numerator[kUnroll];
        D denominator[kUnroll];
        D scale[kUnroll];
        for (int u = 0; u < kUnroll; ++u) {
            const int at = v + u * kWidth;
            c[u] = Load(block.cos + at);
            const D s = Load(block.sin + at);
            s2[u] = s * s;
            numerator[u] = Load(p.numerator + at);
            denominator[u] = Load(p.denominator + at);
            scale[u] = Load(p.scale + at);
        }
        const auto check = [&] {
            for (int u = 0; u < kUnroll; ++u)
                KeepMagnitudeInRange(numerator[u], denominator[u], scale[u]);
        };
        // |N|^2 = (b1 + (b0 + b2) cos w)^2 + (b0 - b2)^2 sin^2 w, |D|^2 alike.
        ForEachGroup(
            list, 0, list.sharedEnd,
            [&](const SectionTerms& t) {
                for (int u = 0; u < kUnroll; ++u) {
                    const D re = c[u] * t.dCos + t.dConst;
                    const D re2 = re * re;
                    numerator[u] = numerator[u] * (re2 + s2[u] * t.nSin2);
                    denominator[u] = denominator[u] * (re2 + s2[u] * t.dSin2);
                }
            },
            check);
        ForEachGroup(
            list, list.sharedEnd, list.evenEnd,
            [&](const SectionTerms& t) {
                for (int u = 0; u < kUnroll; ++u) {
                    const D nRe = c[u] * t.nCos + t.nConst;
                    const D dRe = c[u] * t.dCos + t.dConst;
                    numerator[u] = numerator[u] * (nRe * nRe);
                    denominator[u] = denominator[u] * (dRe * dRe + s2[u] * t.dSin2);
                }
            },
            check);
        ForEachGroup(
            list, list.evenEnd, list.count,
            [&](const SectionTerms& t) {
                for (int u = 0; u < kUnroll; ++u) {
                    const D nRe = c[u] * t.nCos + t.nConst;
                    const D dRe = c[u] * t.dCos + t.dConst;
                    numerator[u] = numerator[u] * (nRe * nRe + s2[u] * t.nSin2);
                    denominator[u] = denominator[u] * (dRe * dRe + s2[u] * t.dSin2);
                }
            },
            check);
        for (int u = 0; u < kUnroll; ++u) {
            const int at = v + u * kWidth;
            Store(p.numerator + at, numerator[u]);
            Store(p.denominator + at, denominator[u]);
            Store(p.scale + at, scale[u]);
        }
    }
}

inline void PhaseLoop(const SectionList& list, const PointBlock& block, PhaseProducts& p)
{
    const int padded = PaddedCount(block);
    for (int v = 0; v < padded; v += kVectorPad) {
        D c[kUnroll];
        D s[kUnroll];
        D s2[kUnroll];
        D re[kUnroll];
        D im[kUnroll];
        I turns[kUnroll];
        for (int u = 0; u < kUnroll; ++u) {
            const int at = v + u * kWidth;
            c[u] = Load(block.cos + at);
            s[u] = Load(block.sin + at);
            s2[u] = s[u] * s[u];
            re[u] = Load(p.re + at);
            im[u] = Load(p.im + at);
            turns[u] = LoadI(p.turns + at);
        }
        // P = P z with z = N conj D, and the half turns: with the lower half planes
        // of P, z and the product as sign bits, turns += (p ^ s ^ q) - s.
        const auto multiply = [&](int u, D zRe, D zIm) {
            const D qRe = re[u] * zRe - im[u] * zIm;
            const D qIm = re[u] * zIm + im[u] * zRe;
            turns[u] += SignBit(FromBits(Bits(im[u]) ^ Bits(zIm) ^ Bits(qIm))) - SignBit(zIm);
            re[u] = qRe;
            im[u] = qIm;
        };
        const auto check = [&] {
            for (int u = 0; u < kUnroll; ++u)
                KeepPhaseInRange(re[u], im[u]);
        };
        // Shared real part r: z = r^2 + (b0 - b2)(1 - a2) sin^2 w + j r ((b0 - b2) - (1 - a2)) sin w.
        ForEachGroup(
            list, 0, list.sharedEnd,
            [&](const SectionTerms& t) {
                for (int u = 0; u < kUnroll; ++u) {
                    const D r = c[u] * t.dCos + t.dConst;
                    multiply(u, r * r + s2[u] * t.sinProduct, r * (s[u] * t.sinDifference));
                }
            },
            check);
        // Even numerator, N z real: z = nRe (dRe - j dIm).
        ForEachGroup(
            list, list.sharedEnd, list.evenEnd,
            [&](const SectionTerms& t) {
                for (int u = 0; u < kUnroll; ++u) {
                    const D nRe = c[u] * t.nCos + t.nConst;
                    const D dRe = c[u] * t.dCos + t.dConst;
                    multiply(u, nRe * dRe, nRe * (s[u] * -t.dSin));
                }
            },
            check);
        ForEachGroup(
            list, list.evenEnd, list.count,
            [&](const SectionTerms& t) {
                for (int u = 0; u < kUnroll; ++u) {
                    const D nRe = c[u] * t.nCos + t.nConst;
                    const D nIm = s[u] * t.nSin;
                    const D dRe = c[u] * t.dCos + t.dConst;
                    const D dIm = s[u] * t.dSin;
                    multiply(u, nRe * dRe + nIm * dIm, nIm * dRe - nRe * dIm);
                }
            },
            check);
        for (int u = 0; u < kUnroll; ++u) {
            const int at = v + u * kWidth;
            Store(p.re + at, re[u]);
            Store(p.im + at, im[u]);
            StoreI(p.turns + at, turns[u]);
        }
    }
}

// The first count (at most kWidth) of the values, in single precision.
inline void StoreFloats(float* out, int count, D values)
{
    const F f = __builtin_convertvector(values, F);
    std::memcpy(out, &f, sizeof(float) * static_cast<unsigned>(count < kWidth ? count : kWidth));
}

inline bool FinishMagnitudeLoop(const PointBlock& block, const MagnitudeProducts& p, float* out)
{
    I lost = I{};
    for (int v = 0; v < block.count; v += kWidth) {
        const D numerator = Load(p.numerator + v);
        const D denominator = Load(p.denominator + v);
        // Points whose products were lost get some value here and are computed again.
        const I usable = NormalPositive(numerator) & NormalPositive(denominator);
        lost |= ~usable;
        const D nepers =
            LogRatio(Select(usable, numerator, Splat(1.0)), Select(usable, denominator, Splat(1.0)), Load(p.scale + v));
        StoreFloats(out + v, block.count - v, nepers * kDbPerNeper);
    }
    return Any(lost);
}

inline bool FinishPhaseLoop(const PointBlock& block, const PhaseProducts& p, float* out)
{
    I lost = I{};
    for (int v = 0; v < block.count; v += kWidth) {
        const D re = Load(p.re + v);
        const D im = Load(p.im + v);
        const I usable =
            (Abs(re) <= DBL_MAX) & (Abs(im) <= DBL_MAX) & ((Abs(re) >= kSmallestNormal) | (Abs(im) >= kSmallestNormal));
        lost |= ~usable;
        const D angle = Atan2(Select(usable, im, Splat(0.0)), Select(usable, re, Splat(1.0)));
        // Half turns: the count, plus 1 when P lies in the lower half plane.
        const D halfTurns = ToDouble(LoadI(p.turns + v) + SignBit(im));
        StoreFloats(out + v, block.count - v, angle * kDegreesPerRadian + halfTurns * 180.0);
    }
    return Any(lost);
}
