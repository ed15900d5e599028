/*
 * Builds normalised bilinear-transform sections and precomputes the terms the point loops
 * evaluate. Each builder divides every coefficient by the a0 it computes, so a0 is 1.
 * MakeSectionTerms then folds b and a into cosine, constant and sine coefficients and picks the
 * section's kind.
 */
#include "filter/section.h"

#include <cmath>

namespace filter {

SectionTerms MakeSectionTerms(const Section& s)
{
    SectionTerms t;
    t.nCos = s.b0 + s.b2;
    t.nConst = s.b1;
    t.nSin = s.b0 - s.b2;
    t.nSin2 = t.nSin * t.nSin;
    t.dCos = 1.0 + s.a2;
    t.dConst = s.a1;
    t.dSin = 1.0 - s.a2;
    t.dSin2 = t.dSin * t.dSin;
    t.sinProduct = t.nSin * t.dSin;
    t.sinDifference = t.nSin - t.dSin;
    // Even is tested first, so an even section whose real parts also match stays Even; the 2^-50
    // tolerance relative to dCos accepts rounding differences of a few units in the last place.
    if (t.nSin == 0.0)
        t.kind = SectionKind::Even;
    else if (t.nConst == t.dConst && std::fabs(t.nCos - t.dCos) <= 0x1p-50 * std::fabs(t.dCos))
        t.kind = SectionKind::Shared;
    else
        t.kind = SectionKind::General;
    return t;
}

Section SecondOrderHighPass(double K, double damping)
{
    const double K2 = K * K;
    const double s = 1.0 + damping * K + K2;
    return {1.0 / s, -2.0 / s, 1.0 / s, 2.0 * (K2 - 1.0) / s, (1.0 - damping * K + K2) / s};
}

Section SecondOrderLowPass(double K, double damping)
{
    const double K2 = K * K;
    const double s = 1.0 + damping * K + K2;
    return {K2 / s, 2.0 * K2 / s, K2 / s, 2.0 * (K2 - 1.0) / s, (1.0 - damping * K + K2) / s};
}

Section FirstOrderHighPass(double K, double g)
{
    const double b0 = g / (K + g);
    return {b0, -b0, 0.0, (K - g) / (K + g), 0.0};
}

Section FirstOrderLowPass(double K, double g)
{
    const double gK = g * K;
    const double b0 = gK / (1.0 + gK);
    return {b0, b0, 0.0, (gK - 1.0) / (1.0 + gK), 0.0};
}

}  // namespace filter
