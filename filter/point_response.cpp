#include "filter/point_response.h"

#include "filter/sample_rate.h"

#include <cmath>

namespace filter {

namespace {

// Calls add(terms) for every section of the request.
template <typename Add>
void ForEachSection(const CurveRequest& request, const SectionList* whole, Add add)
{
    if (whole != nullptr) {
        for (int k = 0; k < whole->count; ++k)
            add(whole->terms[k]);
        return;
    }
    ElementCursor cursor;
    SectionList list;
    while (NextSectionList(request, cursor, list)) {
        for (int k = 0; k < list.count; ++k)
            add(list.terms[k]);
    }
}

}  // namespace

double PointMagnitudeDb(const CurveRequest& request, const SectionList* whole, double w)
{
    const double c = std::cos(w);
    const double s = std::sin(w);
    double dB = 0.0;
    ForEachSection(request, whole, [&](const SectionTerms& t) {
        const double nRe = c * t.nCos + t.nConst;
        const double nIm = s * t.nSin;
        const double dRe = c * t.dCos + t.dConst;
        const double dIm = s * t.dSin;
        dB += 10.0 * std::log10((nRe * nRe + nIm * nIm) / (dRe * dRe + dIm * dIm));
    });
    return dB;
}

double PointPhaseDegrees(const CurveRequest& request, const SectionList* whole, double w)
{
    const double c = std::cos(w);
    const double s = std::sin(w);
    double degrees = 0.0;
    ForEachSection(request, whole, [&](const SectionTerms& t) {
        const double nRe = c * t.nCos + t.nConst;
        const double nIm = s * t.nSin;
        const double dRe = c * t.dCos + t.dConst;
        const double dIm = s * t.dSin;
        degrees += std::atan2(nIm * dRe - nRe * dIm, nRe * dRe + nIm * dIm) * 180.0 / kPi;
    });
    return degrees;
}

}  // namespace filter
