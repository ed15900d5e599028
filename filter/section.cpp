#include "filter/section.h"

namespace filter {

SectionTerms MakeSectionTerms(const Section& s)
{
    const double nSin = s.b0 - s.b2;
    const double dSin = 1.0 - s.a2;
    return {s.b0 + s.b2, s.b1, nSin, nSin * nSin, 1.0 + s.a2, s.a1, dSin, dSin * dSin};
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
