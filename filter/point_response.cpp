#include "filter/point_response.h"

#include "filter/accumulators.h"
#include "filter/sample_rate.h"

#include <cmath>

namespace filter {

double PointMagnitudeDb(const CurveRequest& request, double w)
{
    const double c = std::cos(w);
    const double s = std::sin(w);
    double dB = 0.0;
    ElementCursor cursor;
    SectionList list;
    while (NextSectionList(request, cursor, list)) {
        for (int k = 0; k < list.count; ++k) {
            const SectionTerms& t = list.terms[k];
            const double nRe = c * t.nCos + t.nConst;
            const double nIm = s * t.nSin;
            const double dRe = c * t.dCos + t.dConst;
            const double dIm = s * t.dSin;
            dB += 10.0 * std::log10((nRe * nRe + nIm * nIm) / (dRe * dRe + dIm * dIm));
        }
    }
    return dB;
}

double PointPhaseDegrees(const CurveRequest& request, double w)
{
    const double c = std::cos(w);
    const double s = std::sin(w);
    double degrees = 0.0;
    ElementCursor cursor;
    SectionList list;
    while (NextSectionList(request, cursor, list)) {
        for (int k = 0; k < list.count; ++k) {
            const SectionTerms& t = list.terms[k];
            const double nRe = c * t.nCos + t.nConst;
            const double nIm = s * t.nSin;
            const double dRe = c * t.dCos + t.dConst;
            const double dIm = s * t.dSin;
            degrees += std::atan2(nIm * dRe - nRe * dIm, nRe * dRe + nIm * dIm) * 180.0 / kPi;
        }
    }
    return degrees;
}

}  // namespace filter
