#include "filter/curve.h"

#include "filter/accumulators.h"
#include "filter/frequency_points.h"
#include "filter/point_response.h"
#include "filter/section_response.h"

#include <algorithm>
#include <bit>
#include <cmath>

// The records are read as they lie in memory.
static_assert(std::endian::native == std::endian::little, "the records are little-endian");

namespace filter {

namespace {

bool PositiveFinite(float f)
{
    return f > 0.0f && std::isfinite(f);
}

bool Acceptable(const CurveRequest& r)
{
    return r.n > 0 && r.out != nullptr && PositiveFinite(r.fMin) && PositiveFinite(r.fMax);
}

// The sections of the request, designed once when they fit one list (the usual
// case), otherwise list by list again for every block.
class Sections {
public:
    explicit Sections(const CurveRequest& r) : m_request(r)
    {
        NextSectionList(r, m_rest, m_first);
        m_whole = AllElementsTaken(r, m_rest);
    }

    // The only list when it holds every section, else null.
    const SectionList* Whole() const
    {
        return m_whole ? &m_first : nullptr;
    }

    template <typename Apply>
    void ForEachList(Apply apply)
    {
        apply(m_first);
        if (m_whole)
            return;
        ElementCursor cursor = m_rest;
        while (NextSectionList(m_request, cursor, m_more))
            apply(m_more);
    }

private:
    const CurveRequest& m_request;
    ElementCursor m_rest;
    SectionList m_first;
    SectionList m_more;
    bool m_whole = true;
};

}  // namespace

int MagnitudeCurve(const CurveRequest& r)
{
    return MagnitudeCurve(r, BestVectorIsa());
}

int PhaseCurve(const CurveRequest& r)
{
    return PhaseCurve(r, BestVectorIsa());
}

int MagnitudeCurve(const CurveRequest& r, VectorIsa isa)
{
    if (!Acceptable(r))
        return 0;
    const FrequencyRange range = MakeFrequencyRange(r.fMin, r.fMax);
    Sections sections(r);
    PointBlock block;
    MagnitudeProducts products;
    for (int first = 0, count = 0; first < r.n; first += count) {
        count = std::min(kBlockPoints, r.n - first);
        FillPointBlock(isa, range, first, count, r.n, block);
        StartMagnitude(block, products);
        sections.ForEachList([&](const SectionList& list) { ApplyMagnitude(isa, list, block, products); });
        if (!FinishMagnitude(isa, block, products, r.out + first))
            continue;
        for (int j = 0; j < count; ++j) {
            if (ProductsLost(products, j))
                r.out[first + j] = static_cast<float>(PointMagnitudeDb(r, sections.Whole(), block.w[j]));
        }
    }
    return r.n;
}

int PhaseCurve(const CurveRequest& r, VectorIsa isa)
{
    if (!Acceptable(r))
        return 0;
    const FrequencyRange range = MakeFrequencyRange(r.fMin, r.fMax);
    Sections sections(r);
    PointBlock block;
    PhaseProducts products;
    for (int first = 0, count = 0; first < r.n; first += count) {
        count = std::min(kBlockPoints, r.n - first);
        FillPointBlock(isa, range, first, count, r.n, block);
        StartPhase(block, products);
        sections.ForEachList([&](const SectionList& list) { ApplyPhase(isa, list, block, products); });
        if (!FinishPhase(isa, block, products, r.out + first))
            continue;
        for (int j = 0; j < count; ++j) {
            if (ProductsLost(products, j))
                r.out[first + j] = static_cast<float>(PointPhaseDegrees(r, sections.Whole(), block.w[j]));
        }
    }
    return r.n;
}

}  // namespace filter
