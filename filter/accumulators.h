// The sections of every contributing band and crossover filter, in array order
// (the bands first), designed one list at a time so that any number of elements is
// served without allocation.
#pragma once

#include "filter/curve.h"
#include "filter/section.h"

namespace filter {

inline constexpr int kListSections = 64;

// The sections ordered by kind: terms[0 .. sharedEnd) are Shared, then up to
// evenEnd Even, then up to count General.
struct SectionList {
    int count;
    int sharedEnd;
    int evenEnd;
    SectionTerms terms[kListSections];
};

// The element the next list starts at.
struct ElementCursor {
    int band = 0;
    int crossover = 0;
};

// Designs the sections from the cursor on into the list (an element's sections
// always go into one list) and advances the cursor. Returns false when no section
// was left, the list then being empty.
bool NextSectionList(const CurveRequest& request, ElementCursor& cursor, SectionList& list);

// True when the cursor has passed every element.
bool AllElementsTaken(const CurveRequest& request, const ElementCursor& cursor);

}  // namespace filter
