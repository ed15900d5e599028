#include "filter/accumulators.h"

#include "filter/crossover_design.h"
#include "filter/eq_band_design.h"
#include "filter/section_response.h"

namespace filter {

namespace {

using ApplySection = void (*)(const Section&, const PointBlock&, double*);

template <ApplySection Apply>
void ApplyBands(const EqBandParam* bands, int bandCount, const PointBlock& block, double* values)
{
    for (int i = 0; i < bandCount; ++i) {
        Section section;
        if (DesignEqBiquad(bands[i], section))
            Apply(section, block, values);
    }
}

template <ApplySection Apply>
void ApplyCrossovers(const CrossoverParam* crossovers, int crossoverCount, const PointBlock& block,
                     double* values)
{
    for (int i = 0; i < crossoverCount; ++i) {
        Section sections[kMaxCrossoverSections];
        const int count = DesignCrossover(crossovers[i], sections);
        for (int k = 0; k < count; ++k)
            Apply(sections[k], block, values);
    }
}

}  // namespace

void EqMagnitude(const EqBandParam* bands, int bandCount, const PointBlock& block, double* product)
{
    ApplyBands<ApplySectionMagnitude>(bands, bandCount, block, product);
}

void CrossoverMagnitude(const CrossoverParam* crossovers, int crossoverCount, const PointBlock& block,
                        double* product)
{
    ApplyCrossovers<ApplySectionMagnitude>(crossovers, crossoverCount, block, product);
}

void EqPhase(const EqBandParam* bands, int bandCount, const PointBlock& block, double* sum)
{
    ApplyBands<ApplySectionPhase>(bands, bandCount, block, sum);
}

void CrossoverPhase(const CrossoverParam* crossovers, int crossoverCount, const PointBlock& block,
                    double* sum)
{
    ApplyCrossovers<ApplySectionPhase>(crossovers, crossoverCount, block, sum);
}

}  // namespace filter
