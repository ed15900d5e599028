// A section's contribution at every point of a block: its power ratio
// |N|^2 / |D|^2 multiplied into the running products, or its phase in degrees
// added to the running sums, with N = b0 + b1 e^-jw + b2 e^-2jw and
// D = 1 + a1 e^-jw + a2 e^-2jw.
#pragma once

#include "filter/frequency_points.h"
#include "filter/section.h"

namespace filter {

void ApplySectionMagnitude(const Section& s, const PointBlock& block, double* product);

// Adds the principal value of arg(N / D) = arg(N conj D), in degrees.
void ApplySectionPhase(const Section& s, const PointBlock& block, double* sum);

}  // namespace filter
