// The logarithmically spaced frequency points of a curve, in single precision,
// and the cosines and sines every section needs at them.
#pragma once

namespace filter {

float Log10f(float x);
float Powf(float base, float exponent);

// log10 of both ends of the range, kept per call.
struct FrequencyRange {
    float log10Min;
    float log10Max;
};

FrequencyRange MakeFrequencyRange(float fMin, float fMax);

// Point j of n: 10^(j * (L1 - L0) / n + L0), each step in single precision.
float PointFrequency(const FrequencyRange& range, int j, int n);

// Points evaluated together; the accumulators work on one block at a time.
inline constexpr int kBlockPoints = 1024;

struct PointBlock {
    int count;
    double cos1[kBlockPoints];  // cos w
    double sin1[kBlockPoints];  // sin w
    double cos2[kBlockPoints];  // cos 2w
    double sin2[kBlockPoints];  // sin 2w
};

// Fills the block with points first .. first + count - 1 of n (count <= kBlockPoints).
void FillPointBlock(const FrequencyRange& range, int first, int count, int n, PointBlock& block);

}  // namespace filter
