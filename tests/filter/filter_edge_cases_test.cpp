// Edge cases of the two curve functions, one table: skipped elements, flat
// curves, known values, the frequency points and rejected requests.
#include "filter/filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every output buffer is prefilled with this value, so Rejected can tell that a refused call wrote
// nothing at all.
constexpr float kUntouched = 12345.0f;
// NaN and infinity feed an invalid q and an invalid fMax into the table.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Bypass defaults to 0, so a band is active unless a case sets it; the two padding arrays are
// zeroed.
EqBandParam Band(std::uint16_t frequency, float gain, float q, std::uint8_t type, std::uint8_t bypass = 0)
{
    return {frequency, {0, 0}, gain, q, type, bypass, {0, 0}};
}

CrossoverParam Crossover(std::uint16_t frequency, std::uint8_t side, std::uint8_t kind, std::uint8_t bypass = 0)
{
    return {frequency, side, kind, bypass, 0};
}

// One request, handed unchanged to both curve functions; by default 16 points from 20 Hz to 20
// kHz.
struct Setup {
    std::vector<EqBandParam> bands;
    std::vector<CrossoverParam> crossovers;
    int n = 16;
    float fMin = 20.0f;
    float fMax = 20000.0f;
    // When set, this count is passed in place of the vector's size, so a count can disagree with
    // its array (the negative-count case).
    std::optional<int> bandCount;       // instead of the array's size
    std::optional<int> crossoverCount;  // instead of the array's size
    // These pass nullptr while keeping the original counts, so a null array can arrive with a
    // nonzero count.
    bool nullBands = false;
    bool nullCrossovers = false;
    bool nullOut = false;
};

struct Curves {
    int magnitudeResult;
    int phaseResult;
    std::vector<float> magnitude;
    std::vector<float> phase;
};

// Calls FilterCurve and then FilterPhaseCurve with identical inputs and separate buffers; each
// result is kept so both return values can be checked.
Curves Compute(const Setup& s)
{
    // Clamped so a negative n still builds empty buffers; the raw s.n is still passed to the
    // functions.
    const int size = std::max(s.n, 0);
    Curves c{0, 0, std::vector<float>(size, kUntouched), std::vector<float>(size, kUntouched)};
    const EqBandParam* bands = s.nullBands ? nullptr : s.bands.data();
    const CrossoverParam* crossovers = s.nullCrossovers ? nullptr : s.crossovers.data();
    const int bandCount = s.bandCount.value_or(static_cast<int>(s.bands.size()));
    const int crossoverCount = s.crossoverCount.value_or(static_cast<int>(s.crossovers.size()));
    // With nullOut only the output pointer is null, while n stays as set.
    c.magnitudeResult = FilterCurve(bands, bandCount, crossovers, crossoverCount,
                                    s.nullOut ? nullptr : c.magnitude.data(), s.n, s.fMin, s.fMax);
    c.phaseResult = FilterPhaseCurve(bands, bandCount, crossovers, crossoverCount, s.nullOut ? nullptr : c.phase.data(),
                                     s.n, s.fMin, s.fMax);
    return c;
}

using Check = std::function<void(const Setup&, const Curves&)>;

// A computed curve returns exactly the number of points requested.
void ExpectComputed(const Setup& s, const Curves& c)
{
    EXPECT_EQ(c.magnitudeResult, s.n);
    EXPECT_EQ(c.phaseResult, s.n);
}

// 0 dB and 0 degrees at every point, exactly.
Check Flat()
{
    // Exact equality: an ignored element must add exactly zero, not merely something close to it.
    return [](const Setup& s, const Curves& c) {
        ExpectComputed(s, c);
        for (int j = 0; j < s.n; ++j) {
            EXPECT_EQ(c.magnitude[j], 0.0f) << "point " << j;
            EXPECT_EQ(c.phase[j], 0.0f) << "point " << j;
        }
    };
}

// Serves as the counterpart to the bypassed-band case: the same band, with bypass cleared, must
// move some point by more than 1 dB.
Check NotFlat()
{
    return [](const Setup& s, const Curves& c) {
        ExpectComputed(s, c);
        float largest = 0.0f;
        for (float v : c.magnitude)
            largest = std::max(largest, std::fabs(v));
        EXPECT_GT(largest, 1.0f);
    };
}

// Exactly the curves of another setup.
Check SameAs(Setup other)
{
    // The other setup is captured by value and computed at check time; whole-vector equality
    // requires skipped elements to leave the remaining results bit for bit the same.
    return [other](const Setup& s, const Curves& c) {
        ExpectComputed(s, c);
        const Curves expected = Compute(other);
        EXPECT_EQ(c.magnitude, expected.magnitude);
        EXPECT_EQ(c.phase, expected.phase);
    };
}

// 0 dB everywhere, but the phase moves.
Check AllPass()
{
    // At most 1e-6 dB anywhere, yet the phase must pass 10 degrees at some point, so the section
    // does act.
    return [](const Setup& s, const Curves& c) {
        ExpectComputed(s, c);
        float largestPhase = 0.0f;
        for (int j = 0; j < s.n; ++j) {
            EXPECT_NEAR(c.magnitude[j], 0.0f, 1e-6f) << "point " << j;
            largestPhase = std::max(largestPhase, std::fabs(c.phase[j]));
        }
        EXPECT_GT(largestPhase, 10.0f);
    };
}

// Point 0 lies at fMin, so cases that set fMin to the centre or cut-off are read exactly there.
Check FirstPointDb(double dB)
{
    return [dB](const Setup& s, const Curves& c) {
        ExpectComputed(s, c);
        EXPECT_NEAR(c.magnitude[0], dB, 1e-4);
    };
}

// The setup is a first-order Butterworth low-pass at 1 kHz, whose phase at w is
// -atan(tan(w / 2) / K): the frequency of every point follows from it.
Check PointsAt(std::vector<double> hz)
{
    // Inverting phi = -atan(tan(w/2)/K) gives tan(w/2) = -K tan(phi), so f = 48000/pi * atan(-K
    // tan(phi)); at 1000 Hz, phi is -45 degrees and the result is pi/48 * 48000/pi = 1000.
    return [hz](const Setup& s, const Curves& c) {
        ExpectComputed(s, c);
        // ASSERT only returns from this lambda, which keeps the indexing below in range.
        ASSERT_EQ(hz.size(), static_cast<std::size_t>(s.n));
        const double pi = 3.141592653589793;
        const double K = std::tan(pi * 1000.0 / 48000.0);
        for (int j = 0; j < s.n; ++j) {
            const double f = 48000.0 / pi * std::atan(-K * std::tan(c.phase[j] * pi / 180.0));
            // The tolerance is relative, 1e-5 of each expected frequency; the expected points step
            // by (log fMax - log fMin)/n, so fMax itself is never reached: 20 Hz times 10^0.75
            // gives 112.468 Hz.
            EXPECT_NEAR(f, hz[j], hz[j] * 1e-5) << "point " << j;
        }
    };
}

// Each section adds its principal value; the sum itself is never folded.
Check PhaseBeyond(int point, float degrees)
{
    // The sign of degrees picks the direction: -600 degrees at the last point of an 8th-order
    // low-pass can only be reached if the sum is left unwrapped.
    return [point, degrees](const Setup& s, const Curves& c) {
        ExpectComputed(s, c);
        if (degrees < 0)
            EXPECT_LT(c.phase[point], degrees);
        else
            EXPECT_GT(c.phase[point], degrees);
    };
}

// Result 0 and nothing written.
Check Rejected()
{
    // The setup is ignored; both results must be 0 and every buffer element must still hold
    // kUntouched.
    return [](const Setup&, const Curves& c) {
        EXPECT_EQ(c.magnitudeResult, 0);
        EXPECT_EQ(c.phaseResult, 0);
        for (float v : c.magnitude)
            EXPECT_EQ(v, kUntouched);
        for (float v : c.phase)
            EXPECT_EQ(v, kUntouched);
    };
}

// A named setup paired with the check that is run on its curves.
struct EdgeCase {
    const char* name;
    Setup setup;
    Check check;
};

// Lets gtest print the case name rather than the struct's bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// Only the bands, point count and fMin are set; fMax keeps its 20 kHz default.
Setup Bands(std::vector<EqBandParam> bands, int n = 16, float fMin = 20.0f)
{
    Setup s;
    s.bands = std::move(bands);
    s.n = n;
    s.fMin = fMin;
    return s;
}

Setup Crossovers(std::vector<CrossoverParam> crossovers, int n = 16, float fMin = 20.0f)
{
    Setup s;
    s.crossovers = std::move(crossovers);
    s.n = n;
    s.fMin = fMin;
    return s;
}

// Copies the setup and applies the change, for fields the helpers above do not take.
Setup With(Setup s, const std::function<void(Setup&)>& change)
{
    change(s);
    return s;
}

// Shared elements, reused by the mixed cases and as the reference in SameAs.
const EqBandParam kPeak = Band(1000, 6.0f, 1.41f, FILTER_BAND_PEAKING);
const EqBandParam kShelf = Band(100, -4.0f, 0.7f, FILTER_BAND_LOW_SHELF);
const CrossoverParam kHighPass = Crossover(80, FILTER_SIDE_HIGH_PASS, 9);
const CrossoverParam kLowPass = Crossover(5000, FILTER_SIDE_LOW_PASS, 13);

// Uses the Setup defaults of 16 points from 20 Hz to 20 kHz.
Setup Mixed(std::vector<EqBandParam> bands, std::vector<CrossoverParam> crossovers)
{
    Setup s;
    s.bands = std::move(bands);
    s.crossovers = std::move(crossovers);
    return s;
}

// Order matters only for the names, since CaseName prefixes each one with its index.
const EdgeCase kEdgeCases[] = {
    {"no bands and no crossovers", Setup{}, Flat()},
    {"null arrays with counts",
     With(Mixed({kPeak}, {kHighPass}),
          [](Setup& s) {
              // Both arrays become null while the counts stay at 1, and the result must be flat.
              s.nullBands = true;
              s.nullCrossovers = true;
          }),
     Flat()},
    {"counts below zero",
     With(Mixed({kPeak}, {kHighPass}),
          [](Setup& s) {
              // Any negative count, not only -1, must be read as no elements.
              s.bandCount = -1;
              s.crossoverCount = -7;
          }),
     Flat()},
    {"bypassed band", Bands({Band(1000, 6.0f, 1.41f, FILTER_BAND_PEAKING, 1)}), Flat()},
    {"bypass cleared brings the band in", Bands({Band(1000, 6.0f, 1.41f, FILTER_BAND_PEAKING, 0)}), NotFlat()},
    {"bypassed crossover", Crossovers({Crossover(1000, FILTER_SIDE_LOW_PASS, 13, 1)}), Flat()},
    {"bypassed crossover of kind 255", Crossovers({Crossover(1000, FILTER_SIDE_LOW_PASS, 255, 7)}), Flat()},
    {"band type 5", Bands({Band(1000, 6.0f, 1.41f, 5)}), Flat()},
    {"band type 255", Bands({Band(1000, 6.0f, 1.41f, 255)}), Flat()},
    {"crossover side 2", Crossovers({Crossover(1000, 2, 13)}), Flat()},
    {"crossover kind 24", Crossovers({Crossover(1000, FILTER_SIDE_HIGH_PASS, 24)}), Flat()},
    {"crossover kind 255", Crossovers({Crossover(1000, FILTER_SIDE_LOW_PASS, 255)}), Flat()},
    {"out-of-range elements between others",
     Mixed({kPeak, Band(300, 6.0f, 1.0f, 5), kShelf},
           {kHighPass, Crossover(500, FILTER_SIDE_LOW_PASS, 24), Crossover(500, 2, 3), kLowPass}),
     SameAs(Mixed({kPeak, kShelf}, {kHighPass, kLowPass}))},
    {"band at 0 Hz", Bands({Band(0, 6.0f, 1.41f, FILTER_BAND_HIGH_SHELF)}), Flat()},
    {"first-order all-pass at 0 Hz", Bands({Band(0, 0.0f, 1.0f, FILTER_BAND_ALL_PASS_1)}), Flat()},
    {"crossover at 0 Hz", Crossovers({Crossover(0, FILTER_SIDE_HIGH_PASS, 2)}), Flat()},
    {"peaking band with q 0", Bands({Band(1000, 6.0f, 0.0f, FILTER_BAND_PEAKING)}), Flat()},
    {"shelf with negative q", Bands({Band(1000, 6.0f, -1.0f, FILTER_BAND_LOW_SHELF)}), Flat()},
    {"second-order all-pass with q NaN", Bands({Band(1000, 0.0f, kNaN, FILTER_BAND_ALL_PASS_2)}), Flat()},
    {"peaking band with gain 0", Bands({Band(1000, 0.0f, 2.0f, FILTER_BAND_PEAKING)}), Flat()},
    {"first-order all-pass, q not used", Bands({Band(1000, 12.0f, 0.0f, FILTER_BAND_ALL_PASS_1)}), AllPass()},
    {"second-order all-pass", Bands({Band(1000, 12.0f, 0.7f, FILTER_BAND_ALL_PASS_2)}), AllPass()},
    {"peaking +6 dB at its centre", Bands({Band(1000, 6.0f, 0.3f, FILTER_BAND_PEAKING)}, 4, 1000.0f),
     FirstPointDb(6.0)},
    {"peaking +6 dB at its centre, high q", Bands({Band(1000, 6.0f, 12.0f, FILTER_BAND_PEAKING)}, 4, 1000.0f),
     FirstPointDb(6.0)},
    {"Butterworth order 2 high-pass at cut-off", Crossovers({Crossover(1000, FILTER_SIDE_HIGH_PASS, 2)}, 4, 1000.0f),
     FirstPointDb(-3.0103)},
    {"Butterworth order 2 low-pass at cut-off", Crossovers({Crossover(1000, FILTER_SIDE_LOW_PASS, 2)}, 4, 1000.0f),
     FirstPointDb(-3.0103)},
    {"Linkwitz-Riley order 2 high-pass at cut-off", Crossovers({Crossover(1000, FILTER_SIDE_HIGH_PASS, 4)}, 4, 1000.0f),
     FirstPointDb(-6.0206)},
    {"Linkwitz-Riley order 2 low-pass at cut-off", Crossovers({Crossover(1000, FILTER_SIDE_LOW_PASS, 4)}, 4, 1000.0f),
     FirstPointDb(-6.0206)},
    {"kind 23 high-pass equals kind 0", Crossovers({Crossover(700, FILTER_SIDE_HIGH_PASS, 23)}),
     SameAs(Crossovers({Crossover(700, FILTER_SIDE_HIGH_PASS, 0)}))},
    {"kind 23 low-pass equals kind 0", Crossovers({Crossover(700, FILTER_SIDE_LOW_PASS, 23)}),
     SameAs(Crossovers({Crossover(700, FILTER_SIDE_LOW_PASS, 0)}))},
    {"kind 1 high-pass equals kind 0", Crossovers({Crossover(700, FILTER_SIDE_HIGH_PASS, 1)}),
     SameAs(Crossovers({Crossover(700, FILTER_SIDE_HIGH_PASS, 0)}))},
    {"kind 1 low-pass equals kind 0", Crossovers({Crossover(700, FILTER_SIDE_LOW_PASS, 1)}),
     SameAs(Crossovers({Crossover(700, FILTER_SIDE_LOW_PASS, 0)}))},
    {"four points between 20 and 20000 Hz", Crossovers({Crossover(1000, FILTER_SIDE_LOW_PASS, 0)}, 4),
     PointsAt({20.0, 112.468, 632.456, 3556.56})},
    {"two points between 1000 and 4000 Hz",
     With(Crossovers({Crossover(1000, FILTER_SIDE_LOW_PASS, 0)}, 2),
          [](Setup& s) {
              // Octave spacing gives exactly 1000 and 2000 Hz for two points.
              s.fMin = 1000.0f;
              s.fMax = 4000.0f;
          }),
     PointsAt({1000.0, 2000.0})},
    {"8th-order low-pass phase below -360 degrees", Crossovers({Crossover(1000, FILTER_SIDE_LOW_PASS, 13)}, 8),
     PhaseBeyond(7, -600.0f)},
    {"8th-order high-pass phase above 360 degrees", Crossovers({Crossover(1000, FILTER_SIDE_HIGH_PASS, 13)}, 8),
     PhaseBeyond(0, 700.0f)},
    {"n = 0", With(Bands({kPeak}), [](Setup& s) { s.n = 0; }), Rejected()},
    {"n < 0", With(Bands({kPeak}), [](Setup& s) { s.n = -4; }), Rejected()},
    {"null out", With(Bands({kPeak}), [](Setup& s) { s.nullOut = true; }), Rejected()},
    {"fMin 0", With(Bands({kPeak}), [](Setup& s) { s.fMin = 0.0f; }), Rejected()},
    {"fMin negative", With(Bands({kPeak}), [](Setup& s) { s.fMin = -20.0f; }), Rejected()},
    {"fMax negative", With(Bands({kPeak}), [](Setup& s) { s.fMax = -20000.0f; }), Rejected()},
    {"fMax NaN", With(Bands({kPeak}), [](Setup& s) { s.fMax = kNaN; }), Rejected()},
    {"fMax infinite", With(Bands({kPeak}), [](Setup& s) { s.fMax = kInf; }), Rejected()},
};

class FilterEdgeCase : public ::testing::TestWithParam<EdgeCase> {};

// The curves are computed once per case; SameAs computes its reference setup separately.
TEST_P(FilterEdgeCase, Behaves)
{
    const EdgeCase& c = GetParam();
    c.check(c.setup, Compute(c.setup));
}

// Every non-alphanumeric character becomes an underscore and the index is prefixed, giving unique
// names that gtest accepts; the unsigned char cast keeps isalnum defined for bytes above 127.
std::string CaseName(const ::testing::TestParamInfo<EdgeCase>& info)
{
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return std::to_string(info.index) + "_" + name;
}

// One test per entry of kEdgeCases, each named by CaseName.
INSTANTIATE_TEST_SUITE_P(Table, FilterEdgeCase, ::testing::ValuesIn(kEdgeCases), CaseName);

}  // namespace
