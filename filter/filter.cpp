// The library's two exports.
#include "filter/filter.h"

#include "filter/curve.h"

extern "C" {

// The arguments pass unchanged, in this order, as one braced request to filter::MagnitudeCurve,
// whose result is returned as is.
FILTER_API int FilterCurve(const EqBandParam* bands, int bandCount, const CrossoverParam* crossovers,
                           int crossoverCount, float* out, int n, float fMin, float fMax)
{
    return filter::MagnitudeCurve({bands, bandCount, crossovers, crossoverCount, out, n, fMin, fMax});
}

FILTER_API int FilterPhaseCurve(const EqBandParam* bands, int bandCount, const CrossoverParam* crossovers,
                                int crossoverCount, float* out, int n, float fMin, float fMax)
{
    // Same packing as FilterCurve, handed to filter::PhaseCurve instead; the two exports differ
    // only in the function called.
    return filter::PhaseCurve({bands, bandCount, crossovers, crossoverCount, out, n, fMin, fMax});
}
}
