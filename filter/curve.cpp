#include "filter/curve.h"

#include "filter/accumulators.h"
#include "filter/frequency_points.h"

#include <algorithm>
#include <bit>
#include <cmath>

// The records are read as they lie in memory.
static_assert(std::endian::native == std::endian::little, "the records are little-endian");

namespace filter {

namespace {

bool PositiveFinite(float f)
{
    return f > 0.0f && std::isfinite(f);
}

bool Acceptable(const CurveRequest& r)
{
    return r.n > 0 && r.out != nullptr && PositiveFinite(r.fMin) && PositiveFinite(r.fMax);
}

int BandCount(const CurveRequest& r)
{
    return r.bands != nullptr ? r.bandCount : 0;
}

int CrossoverCount(const CurveRequest& r)
{
    return r.crossovers != nullptr ? r.crossoverCount : 0;
}

}  // namespace

int MagnitudeCurve(const CurveRequest& r)
{
    if (!Acceptable(r))
        return 0;
    const FrequencyRange range = MakeFrequencyRange(r.fMin, r.fMax);
    PointBlock block;
    double product[kBlockPoints];
    for (int first = 0, count = 0; first < r.n; first += count) {
        count = std::min(kBlockPoints, r.n - first);
        FillPointBlock(range, first, count, r.n, block);
        std::fill_n(product, count, 1.0);
        EqMagnitude(r.bands, BandCount(r), block, product);
        CrossoverMagnitude(r.crossovers, CrossoverCount(r), block, product);
        for (int j = 0; j < count; ++j)
            r.out[first + j] = static_cast<float>(10.0 * std::log10(product[j]));
    }
    return r.n;
}

int PhaseCurve(const CurveRequest& r)
{
    if (!Acceptable(r))
        return 0;
    const FrequencyRange range = MakeFrequencyRange(r.fMin, r.fMax);
    PointBlock block;
    double sum[kBlockPoints];
    for (int first = 0, count = 0; first < r.n; first += count) {
        count = std::min(kBlockPoints, r.n - first);
        FillPointBlock(range, first, count, r.n, block);
        std::fill_n(sum, count, 0.0);
        EqPhase(r.bands, BandCount(r), block, sum);
        CrossoverPhase(r.crossovers, CrossoverCount(r), block, sum);
        for (int j = 0; j < count; ++j)
            r.out[first + j] = static_cast<float>(sum[j]);
    }
    return r.n;
}

}  // namespace filter
