/*
 * Fills a fixed list of up to 64 section terms from the request's EQ bands, then its crossovers,
 * resuming wherever the cursor stopped, and sorts each list by kind so the callers can take the
 * Shared, Even and General ranges apart. A band whose design is rejected is skipped. A crossover
 * is started only while its four-section maximum still fits, so its sections never split across
 * two lists.
 */
#include "filter/accumulators.h"

#include "filter/crossover_design.h"
#include "filter/eq_band_design.h"

#include <algorithm>

namespace filter {

namespace {

// A null array counts as empty whatever its count says.
int BandCount(const CurveRequest& r) { return r.bands != nullptr ? r.bandCount : 0; }

int CrossoverCount(const CurveRequest& r) { return r.crossovers != nullptr ? r.crossoverCount : 0; }

// Orders the list by kind, keeping the array order within each kind.
void SortByKind(SectionList& list)
{
    SectionTerms sorted[kListSections];
    int next = 0;
    for (SectionKind kind : {SectionKind::Shared, SectionKind::Even, SectionKind::General}) {
        for (int k = 0; k < list.count; ++k) {
            if (list.terms[k].kind == kind)
                sorted[next++] = list.terms[k];
        }
        // Both ends are set on every sort, even when a kind has no terms, e.g. no Even terms
        // leaves evenEnd equal to sharedEnd.
        if (kind == SectionKind::Shared)
            list.sharedEnd = next;
        else if (kind == SectionKind::Even)
            list.evenEnd = next;
    }
    std::copy(sorted, sorted + list.count, list.terms);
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
    // Bands are left over only when the list is full, so the crossovers wait for a later call.
    if (cursor.band < bandCount) {
        SortByKind(list);
        return true;
    }
    // Room for four sections is required even when a crossover yields fewer: with 61 terms no
    // crossover is started. A crossover yielding none still advances the cursor.
    for (; cursor.crossover < crossoverCount && list.count + kMaxCrossoverSections <= kListSections;
         ++cursor.crossover) {
        Section sections[kMaxCrossoverSections];
        const int count = DesignCrossover(r.crossovers[cursor.crossover], sections);
        for (int k = 0; k < count; ++k)
            list.terms[list.count++] = MakeSectionTerms(sections[k]);
    }
    SortByKind(list);
    return list.count > 0;
}

bool AllElementsTaken(const CurveRequest& r, const ElementCursor& cursor)
{
    return cursor.band >= BandCount(r) && cursor.crossover >= CrossoverCount(r);
}

}  // namespace filter
