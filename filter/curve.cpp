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

bool PositiveFinite(float f) { return f > 0.0f && std::isfinite(f); }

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
    const SectionList* Whole() const { return m_whole ? &m_first : nullptr; }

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

// The steps of one kind of curve over its running products.
template <typename Products>
struct CurveSteps {
    void (*start)(const PointBlock&, Products&);
    void (*apply)(VectorIsa, const SectionList&, const PointBlock&, Products&);
    bool (*finish)(VectorIsa, const PointBlock&, const Products&, float*);
    double (*point)(const CurveRequest&, const SectionList*, double);
};

constexpr CurveSteps<MagnitudeProducts> kMagnitudeSteps{StartMagnitude, ApplyMagnitude, FinishMagnitude,
                                                        PointMagnitudeDb};
constexpr CurveSteps<PhaseProducts> kPhaseSteps{StartPhase, ApplyPhase, FinishPhase, PointPhaseDegrees};

// Block by block: the running products of every section, then the points whose
// products were lost computed one by one.
template <typename Products>
int Curve(const CurveRequest& r, VectorIsa isa, const CurveSteps<Products>& steps)
{
    if (!Acceptable(r))
        return 0;
    const FrequencyRange range = MakeFrequencyRange(r.fMin, r.fMax);
    Sections sections(r);
    PointBlock block;
    Products products;
    for (int first = 0, count = 0; first < r.n; first += count) {
        count = std::min(kBlockPoints, r.n - first);
        FillPointBlock(isa, range, first, count, r.n, block);
        steps.start(block, products);
        sections.ForEachList([&](const SectionList& list) { steps.apply(isa, list, block, products); });
        if (!steps.finish(isa, block, products, r.out + first))
            continue;
        for (int j = 0; j < count; ++j) {
            if (ProductsLost(products, j))
                r.out[first + j] = static_cast<float>(steps.point(r, sections.Whole(), block.w[j]));
        }
    }
    return r.n;
}

}  // namespace

int MagnitudeCurve(const CurveRequest& r, VectorIsa isa) { return Curve(r, isa, kMagnitudeSteps); }

int PhaseCurve(const CurveRequest& r, VectorIsa isa) { return Curve(r, isa, kPhaseSteps); }

int MagnitudeCurve(const CurveRequest& r) { return MagnitudeCurve(r, BestVectorIsa()); }

int PhaseCurve(const CurveRequest& r) { return PhaseCurve(r, BestVectorIsa()); }

}  // namespace filter
