// The library's curves against reference responses computed with scipy.
#include "filter/filter.h"
#include "filter/fixture_case.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// Makes gtest name a failing parameter by its name field instead of dumping the struct's bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

namespace {

#include "filter/filter_fixture.inc"

constexpr double kMagnitudeToleranceDb = 1e-3;
constexpr double kPhaseToleranceDegrees = 1e-3;

// Difference of two angles folded into -180..180.
double AngleDifference(double a, double b)
{
    // std::fmod keeps the sign of a - b, so d lies strictly between -360 and 360, and one fold
    // brings it into -180..180. For example, a = 359 and b = 1 give 358, which folds to -2.
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d < -180.0)
        d += 360.0;
    return d;
}

class FilterReference : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(FilterReference, MagnitudeAndPhaseMatch)
{
    const FixtureCase& c = GetParam();
    // Both curves start as NaN, so any point the library leaves unwritten fails the negated
    // comparisons below.
    std::vector<float> magnitude(c.n, NAN);
    std::vector<float> phase(c.n, NAN);
    ASSERT_EQ(FilterCurve(c.bands, c.bandCount, c.crossovers, c.crossoverCount, magnitude.data(), c.n, c.fMin, c.fMax),
              c.n);
    ASSERT_EQ(FilterPhaseCurve(c.bands, c.bandCount, c.crossovers, c.crossoverCount, phase.data(), c.n, c.fMin, c.fMax),
              c.n);
    int magnitudeFailures = 0;
    int phaseFailures = 0;
    // The reference holds only every stride-th point. With stride 10, value i is compared with
    // point 10 i.
    for (int i = 0; i < c.valueCount; ++i) {
        const int j = i * c.stride;
        // The negated <= also fails on NaN. The counter keeps counting past five, so only the
        // messages stop, and the EXPECT_EQ below still fails.
        if (!(std::fabs(magnitude[j] - c.magnitude[i]) <= kMagnitudeToleranceDb) && magnitudeFailures++ < 5)
            ADD_FAILURE() << "magnitude at point " << j << ": " << magnitude[j] << " dB, expected " << c.magnitude[i];
        // Phase is compared modulo 360, so 359.9995 and -0.0005 degrees count as equal.
        if (!(std::fabs(AngleDifference(phase[j], c.phase[i])) <= kPhaseToleranceDegrees) && phaseFailures++ < 5)
            ADD_FAILURE() << "phase at point " << j << ": " << phase[j] << " degrees, expected " << c.phase[i]
                          << " (modulo 360)";
    }
    EXPECT_EQ(magnitudeFailures, 0);
    EXPECT_EQ(phaseFailures, 0);
}

// Builds a name of letters, digits and underscores only. The index prefix keeps two cases apart
// when they clean up to the same text, so "LR 4" at index 3 becomes "3_LR_4".
std::string CaseName(const ::testing::TestParamInfo<FixtureCase>& info)
{
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return std::to_string(info.index) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(Fixture, FilterReference, ::testing::ValuesIn(kFixtureCases), CaseName);

// The fixture covers every band type and every crossover kind on both sides.
TEST(FilterReferenceFixture, CoversEveryTypeAndKind)
{
    // Band types and crossover pairs are gathered across every case. Each pair is encoded as kind
    // * 2 + side, and the set counts the distinct values.
    std::set<int> types;
    std::set<int> kindSides;
    for (const FixtureCase& c : kFixtureCases) {
        for (int i = 0; i < c.bandCount; ++i)
            types.insert(c.bands[i].type);
        for (int i = 0; i < c.crossoverCount; ++i)
            kindSides.insert(c.crossovers[i].kind * 2 + c.crossovers[i].side);
    }
    EXPECT_EQ(types.size(), 5u);
    EXPECT_EQ(kindSides.size(), 48u);
}

}  // namespace
