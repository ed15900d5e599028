/*
 * Computes the single-precision log10 of both range ends, once per call.
 */
#include "filter/frequency_points.h"

#include <cmath>

namespace filter {

float Log10f(float x) { return std::log10(x); }

FrequencyRange MakeFrequencyRange(float fMin, float fMax) { return {Log10f(fMin), Log10f(fMax)}; }

}  // namespace filter
