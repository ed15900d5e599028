// One point's response computed section by section, for the rare points whose
// running products left the range of normal doubles (a point on a zero of the
// response, or products beyond any scale): the magnitude as a sum of each
// section's dB, the phase as a sum of each section's arctangent.
#pragma once

#include "filter/curve.h"

namespace filter {

double PointMagnitudeDb(const CurveRequest& request, double w);
double PointPhaseDegrees(const CurveRequest& request, double w);

}  // namespace filter
