// One curve request, checked and computed block by block.
#pragma once

#include "filter/filter.h"

namespace filter {

struct CurveRequest {
    const EqBandParam* bands;
    int bandCount;
    const CrossoverParam* crossovers;
    int crossoverCount;
    float* out;
    int n;
    float fMin;
    float fMax;
};

// Both return the number of values written: n, or 0 when n <= 0, out is null,
// or fMin or fMax is not positive and finite (then nothing is written).
int MagnitudeCurve(const CurveRequest& request);
int PhaseCurve(const CurveRequest& request);

}  // namespace filter
