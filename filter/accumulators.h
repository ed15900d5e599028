// The accumulators: every element that contributes, in array order, applied to
// the running products (magnitude) or sums (phase) of one block of points.
#pragma once

#include "filter/filter.h"
#include "filter/frequency_points.h"

namespace filter {

void EqMagnitude(const EqBandParam* bands, int bandCount, const PointBlock& block, double* product);
void CrossoverMagnitude(const CrossoverParam* crossovers, int crossoverCount, const PointBlock& block,
                        double* product);
void EqPhase(const EqBandParam* bands, int bandCount, const PointBlock& block, double* sum);
void CrossoverPhase(const CrossoverParam* crossovers, int crossoverCount, const PointBlock& block,
                    double* sum);

}  // namespace filter
