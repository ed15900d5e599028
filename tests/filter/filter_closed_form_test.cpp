// Crossover cascades against their closed form, where doubles are pushed: steep
// filters around their corner, points close to a zero of the response (0 Hz for a
// high-pass, 24 kHz for a low-pass), many filters whose products of magnitudes
// leave the range of doubles, and sums of phases over many turns.
//
// The bilinear transform maps the unit circle onto the analog frequency axis, so
// each section's response at w is its analog prototype's at s = j tan(w/2) / K,
// K = tan(pi fc / 48000): s^2 / (s^2 + d s + 1) and 1 / (s^2 + d s + 1) for the
// second-order high- and low-pass, g s / (g s + 1) and g / (s + g) for the
// first-order ones, with the dampings d and factors g of the published tables.
#include "filter/filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// One crossover as analog prototype sections.
struct Prototype {
    std::vector<double> dampings;  // second-order sections
    std::vector<double> g;         // first-order sections
};

const Prototype kButterworth8{{0.39018064403226, 1.1111404660392, 1.66293922460509, 1.96157056080646}, {}};
const Prototype kBessel8{{1.81936630933058, 1.69465016047187, 1.42227636169708, 0.92434808250642}, {}};
const Prototype kLinkwitzRiley8{{0.76536686473018, 1.84775906502257, 0.76536686473018, 1.84775906502257}, {}};
const Prototype kButterworth7{{0.44504186791263, 1.24697960371747, 1.80193773580484}, {1.0}};
const Prototype kBessel5{{1.7031072387376, 1.18115188922384}, {0.92644207738776}};

struct Stage {
    std::uint16_t frequency;
    std::uint8_t side;
    std::uint8_t kind;
    const Prototype* prototype;
    int copies;
};

struct Expected {
    double dB = 0.0;
    double degrees = 0.0;  // sum of the sections' principal values
};

Expected ClosedForm(const std::vector<Stage>& stages, double hz)
{
    const double w = 2.0 * kPi * hz / 48000.0;
    Expected e;
    for (const Stage& stage : stages) {
        const double K = std::tan(kPi * stage.frequency / 48000.0);
        const std::complex<double> s(0.0, std::tan(w / 2.0) / K);
        const bool highPass = stage.side == FILTER_SIDE_HIGH_PASS;
        std::vector<std::complex<double>> responses;
        for (double d : stage.prototype->dampings)
            responses.push_back((highPass ? s * s : 1.0) / (s * s + d * s + 1.0));
        for (double g : stage.prototype->g)
            responses.push_back(highPass ? g * s / (g * s + 1.0) : g / (s + g));
        for (int copy = 0; copy < stage.copies; ++copy) {
            for (const std::complex<double>& h : responses) {
                e.dB += 10.0 * std::log10(std::norm(h));
                e.degrees += std::arg(h) * 180.0 / kPi;
            }
        }
    }
    return e;
}

struct ClosedFormCase {
    const char* name;
    std::vector<Stage> stages;
    int n;
    float fMin;
    float fMax;
};

void PrintTo(const ClosedFormCase& c, std::ostream* os) { *os << c.name; }

const ClosedFormCase kCases[] = {
    {"Butterworth 8 high-pass around its corner",
     {{1000, FILTER_SIDE_HIGH_PASS, 13, &kButterworth8, 1}},
     64,
     900.0f,
     1100.0f},
    {"Butterworth 8 low-pass around its corner",
     {{1000, FILTER_SIDE_LOW_PASS, 13, &kButterworth8, 1}},
     64,
     900.0f,
     1100.0f},
    {"Bessel 8 high-pass around its corner", {{40, FILTER_SIDE_HIGH_PASS, 14, &kBessel8, 1}}, 64, 30.0f, 55.0f},
    {"Linkwitz-Riley 8 low-pass around its corner",
     {{16000, FILTER_SIDE_LOW_PASS, 15, &kLinkwitzRiley8, 1}},
     64,
     14000.0f,
     18000.0f},
    {"Butterworth 7 high-pass at 5 Hz around its corner",
     {{5, FILTER_SIDE_HIGH_PASS, 17, &kButterworth7, 1}},
     64,
     3.0f,
     8.0f},
    {"low-pass close to 24 kHz, its zero",
     {{1000, FILTER_SIDE_LOW_PASS, 13, &kButterworth8, 1}},
     32,
     23990.0f,
     24000.0f},
    {"Bessel 5 low-pass close to 24 kHz", {{20000, FILTER_SIDE_LOW_PASS, 18, &kBessel5, 1}}, 32, 23900.0f, 24000.0f},
    {"high-pass close to 0 Hz, its zero", {{100, FILTER_SIDE_HIGH_PASS, 13, &kButterworth8, 1}}, 32, 0.05f, 1.0f},
    // Each far from its corner: |N|^2 and |D|^2 of the sections multiply to far
    // below the smallest double (and the magnitude to some -4000 dB).
    {"six 8th-order high-pass filters far above the points",
     {{20000, FILTER_SIDE_HIGH_PASS, 13, &kButterworth8, 6}},
     32,
     1.0f,
     10.0f},
    {"ten 8th-order low-pass filters far below the points, phase over many turns",
     {{100, FILTER_SIDE_LOW_PASS, 13, &kButterworth8, 5}, {150, FILTER_SIDE_LOW_PASS, 15, &kLinkwitzRiley8, 5}},
     64,
     1000.0f,
     23000.0f},
    {"many turns both ways",
     {{30, FILTER_SIDE_HIGH_PASS, 14, &kBessel8, 7}, {500, FILTER_SIDE_LOW_PASS, 17, &kButterworth7, 7}},
     128,
     5.0f,
     23900.0f},
};

class FilterClosedForm : public ::testing::TestWithParam<ClosedFormCase> {};

TEST_P(FilterClosedForm, MagnitudeAndPhase)
{
    const ClosedFormCase& c = GetParam();
    std::vector<CrossoverParam> crossovers;
    for (const Stage& stage : c.stages) {
        for (int copy = 0; copy < stage.copies; ++copy)
            crossovers.push_back({stage.frequency, stage.side, stage.kind, 0, 0});
    }
    std::vector<float> magnitude(c.n);
    std::vector<float> phase(c.n);
    const int count = static_cast<int>(crossovers.size());
    ASSERT_EQ(FilterCurve(nullptr, 0, crossovers.data(), count, magnitude.data(), c.n, c.fMin, c.fMax), c.n);
    ASSERT_EQ(FilterPhaseCurve(nullptr, 0, crossovers.data(), count, phase.data(), c.n, c.fMin, c.fMax), c.n);
    const float l0 = std::log10(c.fMin);
    const float l1 = std::log10(c.fMax);
    int failures = 0;
    for (int j = 0; j < c.n && failures < 5; ++j) {
        // The documented points.
        const float hz = std::pow(10.0f, static_cast<float>(j) * (l1 - l0) / static_cast<float>(c.n) + l0);
        const Expected e = ClosedForm(c.stages, hz);
        // 1e-3 dB, or 1e-5 of the value far down the slopes; 0.01 degrees.
        if (!(std::fabs(magnitude[j] - e.dB) <= std::max(1e-3, 1e-5 * std::fabs(e.dB)))) {
            ADD_FAILURE() << "point " << j << " (" << hz << " Hz): " << magnitude[j] << " dB, expected " << e.dB;
            ++failures;
        }
        if (!(std::fabs(phase[j] - e.degrees) <= 0.01)) {
            ADD_FAILURE() << "point " << j << " (" << hz << " Hz): " << phase[j] << " degrees, expected " << e.degrees;
            ++failures;
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<ClosedFormCase>& info)
{
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return std::to_string(info.index) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(Crossovers, FilterClosedForm, ::testing::ValuesIn(kCases), CaseName);

// Sixty bands of +60 dB at 1 kHz: +3600 dB at their centre, a product of
// magnitudes far above the largest double.
TEST(FilterClosedForm, BoostsBeyondTheRangeOfDoubles)
{
    const std::vector<EqBandParam> bands(60, EqBandParam{1000, {0, 0}, 60.0f, 2.0f, FILTER_BAND_PEAKING, 0, {0, 0}});
    float magnitude[4];
    float phase[4];
    ASSERT_EQ(FilterCurve(bands.data(), 60, nullptr, 0, magnitude, 4, 1000.0f, 20000.0f), 4);
    ASSERT_EQ(FilterPhaseCurve(bands.data(), 60, nullptr, 0, phase, 4, 1000.0f, 20000.0f), 4);
    EXPECT_NEAR(magnitude[0], 3600.0, 3600.0 * 1e-5);
    EXPECT_NEAR(phase[0], 0.0, 0.01);
    for (int j = 1; j < 4; ++j) {
        EXPECT_TRUE(std::isfinite(magnitude[j]) && magnitude[j] > 0.0f && magnitude[j] < 3600.0f) << j;
        EXPECT_TRUE(std::isfinite(phase[j])) << j;
    }
}

}  // namespace
