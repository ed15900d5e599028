#include "filter/section_response.h"

#include "filter/sample_rate.h"

#include <cmath>

// The magnitude loops are also built for AVX and AVX-512 and picked at load time
// by what the processor has. Without contraction into fused multiply-adds every
// build performs the same IEEE operations in the same order, several points at a
// time, so all give identical results.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define FILTER_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx", "default")))
#else
#define FILTER_VECTOR_CLONES
#endif

namespace filter {

namespace {

// Peaking bands and second-order all-passes have b1 == a1: the products with
// cos w and sin w are then the same for N and D and are computed once.
FILTER_VECTOR_CLONES
void ApplySharedFirstMagnitude(const Section& s, const PointBlock& block, double* __restrict product)
{
    const double* __restrict c1 = block.cos1;
    const double* __restrict s1 = block.sin1;
    const double* __restrict c2 = block.cos2;
    const double* __restrict s2 = block.sin2;
    const double b0 = s.b0, b1 = s.b1, b2 = s.b2, a2 = s.a2;
    const int count = block.count;
    for (int j = 0; j < count; ++j) {
        const double first = b1 * c1[j];
        const double firstIm = b1 * s1[j];
        const double reN = b0 + first + b2 * c2[j];
        const double imN = firstIm + b2 * s2[j];
        const double reD = 1.0 + first + a2 * c2[j];
        const double imD = firstIm + a2 * s2[j];
        product[j] *= (reN * reN + imN * imN) / (reD * reD + imD * imD);
    }
}

FILTER_VECTOR_CLONES
void ApplyGeneralMagnitude(const Section& s, const PointBlock& block, double* __restrict product)
{
    const double* __restrict c1 = block.cos1;
    const double* __restrict s1 = block.sin1;
    const double* __restrict c2 = block.cos2;
    const double* __restrict s2 = block.sin2;
    const double b0 = s.b0, b1 = s.b1, b2 = s.b2, a1 = s.a1, a2 = s.a2;
    const int count = block.count;
    for (int j = 0; j < count; ++j) {
        // Im N and Im D without their minus signs: only their squares are used.
        const double reN = b0 + b1 * c1[j] + b2 * c2[j];
        const double imN = b1 * s1[j] + b2 * s2[j];
        const double reD = 1.0 + a1 * c1[j] + a2 * c2[j];
        const double imD = a1 * s1[j] + a2 * s2[j];
        product[j] *= (reN * reN + imN * imN) / (reD * reD + imD * imD);
    }
}

}  // namespace

void ApplySectionMagnitude(const Section& s, const PointBlock& block, double* product)
{
    if (s.b1 == s.a1)
        ApplySharedFirstMagnitude(s, block, product);
    else
        ApplyGeneralMagnitude(s, block, product);
}

void ApplySectionPhase(const Section& s, const PointBlock& block, double* __restrict sum)
{
    const double* __restrict c1 = block.cos1;
    const double* __restrict s1 = block.sin1;
    const double* __restrict c2 = block.cos2;
    const double* __restrict s2 = block.sin2;
    const double b0 = s.b0, b1 = s.b1, b2 = s.b2, a1 = s.a1, a2 = s.a2;
    const int count = block.count;
    for (int j = 0; j < count; ++j) {
        const double reN = b0 + b1 * c1[j] + b2 * c2[j];
        const double imN = -(b1 * s1[j] + b2 * s2[j]);
        const double reD = 1.0 + a1 * c1[j] + a2 * c2[j];
        const double imD = -(a1 * s1[j] + a2 * s2[j]);
        const double im = reD * imN - imD * reN;
        const double re = reD * reN + imD * imN;
        sum[j] += std::atan2(im, re) * 180.0 / kPi;
    }
}

}  // namespace filter
