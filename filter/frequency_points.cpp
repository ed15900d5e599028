#include "filter/frequency_points.h"

#include "filter/sample_rate.h"

#include <cmath>

namespace filter {

float Log10f(float x)
{
    return std::log10(x);
}

float Powf(float base, float exponent)
{
    return std::pow(base, exponent);
}

FrequencyRange MakeFrequencyRange(float fMin, float fMax)
{
    return {Log10f(fMin), Log10f(fMax)};
}

float PointFrequency(const FrequencyRange& range, int j, int n)
{
    const float e = static_cast<float>(j) * (range.log10Max - range.log10Min) / static_cast<float>(n) +
                    range.log10Min;
    return Powf(10.0f, e);
}

void FillPointBlock(const FrequencyRange& range, int first, int count, int n, PointBlock& block)
{
    block.count = count;
    for (int i = 0; i < count; ++i) {
        const double w = AngularFrequency(PointFrequency(range, first + i, n));
        block.cos1[i] = std::cos(w);
        block.sin1[i] = std::sin(w);
        block.cos2[i] = std::cos(2.0 * w);
        block.sin2[i] = std::sin(2.0 * w);
    }
}

}  // namespace filter
