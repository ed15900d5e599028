// Design of a crossover filter as a cascade of up to four sections.
#pragma once

#include "filter/filter.h"
#include "filter/section.h"

namespace filter {

inline constexpr int kMaxCrossoverSections = 4;

enum class Family { Butterworth, Bessel };

// Butterworth or Bessel cascade of order 1..8 at K = tan(pi f / 48000): the
// second-order sections in table order, then the first-order one for odd orders.
// Returns the number of sections written (0 for an order outside 1..8).
int DesignHighPass(Family family, int order, double K, Section* sections);
int DesignLowPass(Family family, int order, double K, Section* sections);

// Linkwitz-Riley cascade of order 2..8, built the same way.
int DesignLinkwitzHighPass(int order, double K, Section* sections);
int DesignLinkwitzLowPass(int order, double K, Section* sections);

// The sections of one crossover filter. Returns 0 when it contributes nothing:
// bypassed, side outside 0..1, kind outside 0..23, or frequency 0.
int DesignCrossover(const CrossoverParam& crossover, Section (&sections)[kMaxCrossoverSections]);

}  // namespace filter
