// One point's response computed section by section, for the rare points whose
// running products left the range of normal doubles (a point on a zero of the
// response, or products beyond any scale): the magnitude as a sum of each
// section's dB, the phase as a sum of each section's arctangent.
#pragma once

#include "filter/accumulators.h"
#include "filter/curve.h"

namespace filter {

// whole: the request's sections when they fit one list, or null to design them
// again list by list.
double PointMagnitudeDb(const CurveRequest& request, const SectionList* whole, double w);
double PointPhaseDegrees(const CurveRequest& request, const SectionList* whole, double w);

}  // namespace filter
