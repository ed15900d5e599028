/*
 * Sets up and checks the per-point running products of a block. The Start functions fill every
 * slot up to the padded count, so vector steps over the padding read defined values. ProductsLost
 * flags a point whose products left the normal range.
 */
#include "filter/section_response.h"

#include <cfloat>
#include <cmath>

namespace filter {

namespace {

int PaddedCount(const PointBlock& block) { return (block.count + kVectorPad - 1) / kVectorPad * kVectorPad; }

bool NormalPositive(double x) { return x >= DBL_MIN && x <= DBL_MAX; }

}  // namespace

void StartMagnitude(const PointBlock& block, MagnitudeProducts& products)
{
    const int padded = PaddedCount(block);
    for (int j = 0; j < padded; ++j) {
        products.numerator[j] = 1.0;
        products.denominator[j] = 1.0;
        products.scale[j] = 0.0;
    }
}

void StartPhase(const PointBlock& block, PhaseProducts& products)
{
    const int padded = PaddedCount(block);
    for (int j = 0; j < padded; ++j) {
        products.re[j] = 1.0;
        products.im[j] = 0.0;
        products.turns[j] = 0;
    }
}

bool ProductsLost(const MagnitudeProducts& products, int j)
{
    return !(NormalPositive(products.numerator[j]) && NormalPositive(products.denominator[j]));
}

bool ProductsLost(const PhaseProducts& products, int j)
{
    const double re = std::fabs(products.re[j]);
    const double im = std::fabs(products.im[j]);
    // One part may be zero or tiny while the other is normal: re = 0, im = 1 still counts as kept.
    return !(re <= DBL_MAX && im <= DBL_MAX && (re >= DBL_MIN || im >= DBL_MIN));
}

}  // namespace filter
