#include "filter/accumulators.h"

#include "filter/crossover_design.h"
#include "filter/eq_band_design.h"

namespace filter {

namespace {

int BandCount(const CurveRequest& r)
{
    return r.bands != nullptr ? r.bandCount : 0;
}

int CrossoverCount(const CurveRequest& r)
{
    return r.crossovers != nullptr ? r.crossoverCount : 0;
}

}  // namespace

bool NextSectionList(const CurveRequest& r, ElementCursor& cursor, SectionList& list)
{
    list.count = 0;
    const int bandCount = BandCount(r);
    const int crossoverCount = CrossoverCount(r);
    for (; cursor.band < bandCount && list.count < kListSections; ++cursor.band) {
        Section section;
        if (DesignEqBiquad(r.bands[cursor.band], section))
            list.terms[list.count++] = MakeSectionTerms(section);
    }
    if (cursor.band < bandCount)
        return true;
    for (; cursor.crossover < crossoverCount && list.count + kMaxCrossoverSections <= kListSections;
         ++cursor.crossover) {
        Section sections[kMaxCrossoverSections];
        const int count = DesignCrossover(r.crossovers[cursor.crossover], sections);
        for (int k = 0; k < count; ++k)
            list.terms[list.count++] = MakeSectionTerms(sections[k]);
    }
    return list.count > 0;
}

bool AllElementsTaken(const CurveRequest& r, const ElementCursor& cursor)
{
    return cursor.band >= BandCount(r) && cursor.crossover >= CrossoverCount(r);
}

}  // namespace filter
