// One curve request, checked and computed block by block.
#pragma once

#include "filter/filter.h"
#include "filter/vector_isa.h"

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
// The loops use the processor's widest vectors; the second form picks them (the
// processor must support them), which gives the same values.
int MagnitudeCurve(const CurveRequest& request);
int PhaseCurve(const CurveRequest& request);
int MagnitudeCurve(const CurveRequest& request, VectorIsa isa);
int PhaseCurve(const CurveRequest& request, VectorIsa isa);

}  // namespace filter
