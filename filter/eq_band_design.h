// Design of one EQ band as one biquad section (RBJ cookbook forms).
#pragma once

#include "filter/filter.h"
#include "filter/section.h"

namespace filter {

// Designs the band's section. Returns false when the band contributes nothing:
// bypassed, a type outside 0..4, frequency 0, or a q that is not positive for a
// type that uses it (all but the first-order all-pass).
bool DesignEqBiquad(const EqBandParam& band, Section& section);

}  // namespace filter
