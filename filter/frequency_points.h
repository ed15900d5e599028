// The logarithmically spaced frequency points of a curve, in single precision,
// and the angle, cosine and sine every section needs at them.
#pragma once

#include "filter/vector_isa.h"

namespace filter {

float Log10f(float x);

// log10 of both ends of the range, kept per call.
struct FrequencyRange {
    float log10Min;
    float log10Max;
};

FrequencyRange MakeFrequencyRange(float fMin, float fMax);

// Points evaluated together; the curves work on one block at a time.
inline constexpr int kBlockPoints = 512;

// Point j of n lies at f = 10^(j * (L1 - L0) / n + L0), the exponent and f each
// rounded to single precision, and w = 2 pi f / 48000.
struct PointBlock {
    int count;
    alignas(64) double w[kBlockPoints];
    alignas(64) double cos[kBlockPoints];  // cos w
    alignas(64) double sin[kBlockPoints];  // sin w
};

// Fills the block with points first .. first + count - 1 of n (count <= kBlockPoints).
// The arrays are filled up to count rounded up to kVectorPad, the padding with
// copies of point n - 1.
void FillPointBlock(VectorIsa isa, const FrequencyRange& range, int first, int count, int n, PointBlock& block);

}  // namespace filter
