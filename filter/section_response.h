// A section's contribution at every point of a block: its power ratio
// |N|^2 / |D|^2 multiplied into the running products, or its phase in degrees
// added to the running sums.
#pragma once

#include "filter/frequency_points.h"
#include "filter/sample_rate.h"
#include "filter/section.h"

#include <cmath>

namespace filter {

// N = b0 + b1 e^-jw + b2 e^-2jw, D = 1 + a1 e^-jw + a2 e^-2jw.
inline void ApplySectionMagnitude(const Section& s, const PointBlock& block, double* __restrict product)
{
    const double* __restrict c1 = block.cos1;
    const double* __restrict s1 = block.sin1;
    const double* __restrict c2 = block.cos2;
    const double* __restrict s2 = block.sin2;
    for (int j = 0; j < block.count; ++j) {
        const double reN = s.b0 + s.b1 * c1[j] + s.b2 * c2[j];
        const double imN = -(s.b1 * s1[j] + s.b2 * s2[j]);
        const double reD = 1.0 + s.a1 * c1[j] + s.a2 * c2[j];
        const double imD = -(s.a1 * s1[j] + s.a2 * s2[j]);
        product[j] *= (reN * reN + imN * imN) / (reD * reD + imD * imD);
    }
}

// Adds the principal value of arg(N / D) = arg(N conj D), in degrees.
inline void ApplySectionPhase(const Section& s, const PointBlock& block, double* __restrict sum)
{
    const double* __restrict c1 = block.cos1;
    const double* __restrict s1 = block.sin1;
    const double* __restrict c2 = block.cos2;
    const double* __restrict s2 = block.sin2;
    for (int j = 0; j < block.count; ++j) {
        const double reN = s.b0 + s.b1 * c1[j] + s.b2 * c2[j];
        const double imN = -(s.b1 * s1[j] + s.b2 * s2[j]);
        const double reD = 1.0 + s.a1 * c1[j] + s.a2 * c2[j];
        const double imD = -(s.a1 * s1[j] + s.a2 * s2[j]);
        const double im = reD * imN - imD * reN;
        const double re = reD * reN + imD * imN;
        sum[j] += std::atan2(im, re) * 180.0 / kPi;
    }
}

}  // namespace filter
