/*
 * Designs a crossover filter by mapping its kind through kKinds to a design and an order,
 * computing one coefficient K from its frequency, and building a cascade from that design's table
 * row. Each row lists the second-order dampings and then a count of first-order sections with
 * their factor. The builders write the second-order sections first, in table order, and return how
 * many were written, which is at most four for every row.
 */
#include "filter/crossover_design.h"

#include "filter/sample_rate.h"

#include <cmath>

namespace filter {

namespace {

// One cascade: its second-order dampings in order, then firstOrderCount
// first-order sections with factor g.
struct Cascade {
    int secondOrderCount;
    double damping[kMaxCrossoverSections];
    int firstOrderCount;
    // The first-order factor: 1.0 in every Butterworth and Linkwitz-Riley row, but a different
    // value in each odd Bessel row.
    double g;
};

// Indexed by order; row 0 is unused.
constexpr Cascade kButterworth[9] = {
    {0, {}, 0, 0.0},
    {0, {}, 1, 1.0},
    {1, {1.41421356237309}, 0, 0.0},
    {1, {1.0}, 1, 1.0},
    {2, {0.76536686473018, 1.84775906502257}, 0, 0.0},
    {2, {0.618033988749893, 1.61803398874989}, 1, 1.0},
    {3, {0.51763809020504, 1.41421356237309, 1.93185165257814}, 0, 0.0},
    {3, {0.44504186791263, 1.24697960371747, 1.80193773580484}, 1, 1.0},
    {4, {0.39018064403226, 1.1111404660392, 1.66293922460509, 1.96157056080646}, 0, 0.0},
};

// Laid out like kButterworth: even orders hold order/2 second-order sections, odd orders one fewer
// plus one first-order section. Row 1 matches Butterworth's, so Bessel order 1 gives the same
// section.
constexpr Cascade kBessel[9] = {
    {0, {}, 0, 0.0},
    {0, {}, 1, 1.0},
    {1, {1.73205080756888}, 0, 0.0},
    {1, {1.49128077169616}, 1, 0.94160002653321},
    {2, {1.31442234334377, 1.80951759357649}, 0, 0.0},
    {2, {1.7031072387376, 1.18115188922384}, 1, 0.92644207738776},
    {3, {1.81878136609445, 1.59930837166566, 1.07710536333862}, 0, 0.0},
    {3, {1.76000586830467, 1.50547108681864, 0.993383451334464}, 1, 0.919487155649029},
    {4, {1.81936630933058, 1.69465016047187, 1.42227636169708, 0.92434808250642}, 0, 0.0},
};

// Order 1 yields no sections at all, order 2 is built from two first-order sections, and order 8
// repeats one pair of dampings, keeping every row within four sections.
constexpr Cascade kLinkwitzRiley[9] = {
    {0, {}, 0, 0.0},
    {0, {}, 0, 0.0},
    {0, {}, 2, 1.0},
    {1, {1.41421356237309}, 1, 1.0},
    {2, {1.41421356237309, 1.41421356237309}, 0, 0.0},
    {2, {0.76536686473018, 1.84775906502257}, 1, 1.0},
    {3, {0.76536686473018, 1.84775906502257, 1.41421356237309}, 0, 0.0},
    {3, {0.51763809020504, 1.41421356237309, 1.93185165257814}, 1, 1.0},
    {4, {0.76536686473018, 1.84775906502257, 0.76536686473018, 1.84775906502257}, 0, 0.0},
};

enum class Design { Butterworth, Bessel, LinkwitzRiley };

struct KindEntry {
    Design design;
    int order;
};

// Indexed by the crossover kind: indices 0..15 hold orders 1, 2, 3, 4, 6 and 8, indices 16..22 add
// the remaining odd orders, and index 23 repeats first-order Butterworth.
constexpr KindEntry kKinds[FILTER_CROSSOVER_KIND_COUNT] = {
    {Design::Butterworth, 1},   {Design::Bessel, 1},        {Design::Butterworth, 2},   {Design::Bessel, 2},
    {Design::LinkwitzRiley, 2}, {Design::Butterworth, 3},   {Design::Bessel, 3},        {Design::Butterworth, 4},
    {Design::Bessel, 4},        {Design::LinkwitzRiley, 4}, {Design::Butterworth, 6},   {Design::Bessel, 6},
    {Design::LinkwitzRiley, 6}, {Design::Butterworth, 8},   {Design::Bessel, 8},        {Design::LinkwitzRiley, 8},
    {Design::Butterworth, 5},   {Design::Butterworth, 7},   {Design::Bessel, 5},        {Design::Bessel, 7},
    {Design::LinkwitzRiley, 3}, {Design::LinkwitzRiley, 5}, {Design::LinkwitzRiley, 7}, {Design::Butterworth, 1},
};

// Every order in kKinds passes; the guard keeps direct callers off row 0 and outside the nine
// rows.
bool ValidOrder(int order) { return order >= 1 && order <= 8; }

// sections must have room for secondOrderCount + firstOrderCount entries; every row needs four at
// most.
int BuildHighPass(const Cascade& cascade, double K, Section* sections)
{
    int count = 0;
    for (int i = 0; i < cascade.secondOrderCount; ++i)
        sections[count++] = SecondOrderHighPass(K, cascade.damping[i]);
    for (int i = 0; i < cascade.firstOrderCount; ++i)
        sections[count++] = FirstOrderHighPass(K, cascade.g);
    return count;
}

int BuildLowPass(const Cascade& cascade, double K, Section* sections)
{
    int count = 0;
    for (int i = 0; i < cascade.secondOrderCount; ++i)
        sections[count++] = SecondOrderLowPass(K, cascade.damping[i]);
    for (int i = 0; i < cascade.firstOrderCount; ++i)
        sections[count++] = FirstOrderLowPass(K, cascade.g);
    return count;
}

// Any family other than Bessel reads the Butterworth table.
const Cascade& FamilyTable(Family family, int order)
{
    return family == Family::Bessel ? kBessel[order] : kButterworth[order];
}

}  // namespace

int DesignHighPass(Family family, int order, double K, Section* sections)
{
    return ValidOrder(order) ? BuildHighPass(FamilyTable(family, order), K, sections) : 0;
}

int DesignLowPass(Family family, int order, double K, Section* sections)
{
    return ValidOrder(order) ? BuildLowPass(FamilyTable(family, order), K, sections) : 0;
}

int DesignLinkwitzHighPass(int order, double K, Section* sections)
{
    return ValidOrder(order) ? BuildHighPass(kLinkwitzRiley[order], K, sections) : 0;
}

int DesignLinkwitzLowPass(int order, double K, Section* sections)
{
    return ValidOrder(order) ? BuildLowPass(kLinkwitzRiley[order], K, sections) : 0;
}

int DesignCrossover(const CrossoverParam& crossover, Section (&sections)[kMaxCrossoverSections])
{
    // A side above low-pass is rejected; a side that passes and is not high-pass is built as
    // low-pass.
    if (crossover.bypass != 0 || crossover.side > FILTER_SIDE_LOW_PASS ||
        crossover.kind >= FILTER_CROSSOVER_KIND_COUNT || crossover.frequency == 0)
        return 0;
    // For example, kind 9 gives Linkwitz-Riley order 4, whose row yields two second-order
    // sections, each with damping 1.41421356237309, so 2 is returned.
    const KindEntry entry = kKinds[crossover.kind];
    // One K, the bilinear transform's tan(w/2), is shared by every section of the cascade.
    const double K = std::tan(AngularFrequency(crossover.frequency) / 2.0);
    const bool highPass = crossover.side == FILTER_SIDE_HIGH_PASS;
    switch (entry.design) {
    case Design::LinkwitzRiley:
        return highPass ? DesignLinkwitzHighPass(entry.order, K, sections)
                        : DesignLinkwitzLowPass(entry.order, K, sections);
    case Design::Bessel:
        return highPass ? DesignHighPass(Family::Bessel, entry.order, K, sections)
                        : DesignLowPass(Family::Bessel, entry.order, K, sections);
    case Design::Butterworth:
        // Butterworth leaves the switch for the shared return below.
        break;
    }
    return highPass ? DesignHighPass(Family::Butterworth, entry.order, K, sections)
                    : DesignLowPass(Family::Butterworth, entry.order, K, sections);
}

}  // namespace filter
