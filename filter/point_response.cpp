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

// The sum over the request's sections of term(N, D), N and D being the section's
// numerator and denominator at the point w as (re, im) pairs.
template <typename Term>
double SumOverSections(const CurveRequest& request, const SectionList* whole, double w, Term term)
{
    const double c = std::cos(w);
    const double s = std::sin(w);
    double sum = 0.0;
    ForEachSection(request, whole, [&](const SectionTerms& t) {
        const double nRe = c * t.nCos + t.nConst;
        const double nIm = s * t.nSin;
        const double dRe = c * t.dCos + t.dConst;
        const double dIm = s * t.dSin;
        sum += term(nRe, nIm, dRe, dIm);
    });
    return sum;
}

}  // namespace

double PointMagnitudeDb(const CurveRequest& request, const SectionList* whole, double w)
{
    return SumOverSections(request, whole, w, [](double nRe, double nIm, double dRe, double dIm) {
        return 10.0 * std::log10((nRe * nRe + nIm * nIm) / (dRe * dRe + dIm * dIm));
    });
}

double PointPhaseDegrees(const CurveRequest& request, const SectionList* whole, double w)
{
    return SumOverSections(request, whole, w, [](double nRe, double nIm, double dRe, double dIm) {
        return std::atan2(nIm * dRe - nRe * dIm, nRe * dRe + nIm * dIm) * 180.0 / kPi;
    });
}

}  // namespace filter
