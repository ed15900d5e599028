// The sections' combined response over a block of points, as running products
// that need one division (magnitude) or one arctangent (phase) per point at the
// end, however many sections there are.
//
// Magnitude: the products of |N|^2 and of |D|^2 over the sections, kept apart and
// brought back towards 1 by exact powers of two every few sections; the exponents
// taken out are counted in scale. Then
//   |H|^2 = numerator / denominator * 2^scale.
//
// Phase: the product P of N conj D over the sections, kept in range the same way
// (its angle does not change), and a count of half turns. Multiplying P by a
// section's z, arg P + arg z wraps by a whole turn exactly when both lie in the
// same half plane and the product lands in the other one. With p, s, q = 1 for a
// lower half plane of P, z and the product (the sign bit of the imaginary part:
// atan2 puts -0 below the axis as well, at -0 or -pi),
//   2 x (turns added) = q - p - s + (p xor s xor q).
// Over all sections the p and q of successive steps cancel (P starts at 1), so
//   sum of the principal values = arg P + pi (q_last + turns),
// turns being the sum over the sections of (p xor s xor q) - s. Every test works
// on the values as computed, so the count always agrees with the P it goes with.
#pragma once

#include "filter/accumulators.h"
#include "filter/frequency_points.h"
#include "filter/vector_isa.h"

#include <cstdint>

namespace filter {

struct MagnitudeProducts {
    alignas(64) double numerator[kBlockPoints];
    alignas(64) double denominator[kBlockPoints];
    alignas(64) double scale[kBlockPoints];
};

struct PhaseProducts {
    alignas(64) double re[kBlockPoints];
    alignas(64) double im[kBlockPoints];
    alignas(64) std::int64_t turns[kBlockPoints];
};

// Products of 1 (no sections yet) for the block's points.
void StartMagnitude(const PointBlock& block, MagnitudeProducts& products);
void StartPhase(const PointBlock& block, PhaseProducts& products);

// Multiplies the list's sections into the products of every point of the block.
void ApplyMagnitude(VectorIsa isa, const SectionList& list, const PointBlock& block, MagnitudeProducts& products);
void ApplyPhase(VectorIsa isa, const SectionList& list, const PointBlock& block, PhaseProducts& products);

// out[j] = the magnitude in dB, or the phase in degrees, of point j of the block,
// for every point whose products stayed within the range of normal doubles. The
// others (a product that reached zero, a subnormal, infinity or NaN) are marked by
// ProductsLost and must be computed point by point; the result says whether there
// are any.
bool FinishMagnitude(VectorIsa isa, const PointBlock& block, const MagnitudeProducts& products, float* out);
bool FinishPhase(VectorIsa isa, const PointBlock& block, const PhaseProducts& products, float* out);

bool ProductsLost(const MagnitudeProducts& products, int j);
bool ProductsLost(const PhaseProducts& products, int j);

}  // namespace filter
