// The point loops built for each instruction set give exactly the same curves:
// the same IEEE operations on every point, whatever the vector width. Runs the
// builds this processor supports.
#include "filter/curve.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

using filter::CurveRequest;
using filter::VectorIsa;

// On x86-64 with a GNU-compatible compiler, the processor is queried, and AVX-512 needs both the F
// and DQ features. Elsewhere only Sse2 reports true, so the wider builds are skipped.
bool Supported(VectorIsa isa)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (isa == VectorIsa::Avx512)
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
    if (isa == VectorIsa::Avx2)
        return __builtin_cpu_supports("avx2");
#endif
    return isa == VectorIsa::Sse2;
}

// The request owns its vectors, so the CurveRequest built below can point into them for the whole
// call.
struct Request {
    std::vector<EqBandParam> bands;
    std::vector<CrossoverParam> crossovers;
    int n;
    float fMin;
    float fMax;
};

std::vector<Request> Requests()
{
    std::vector<Request> requests;
    // The 31 bands run from 20 Hz to 19520 Hz in 650 Hz steps. Gain cycles -4..4, Q cycles
    // 0.5..1.7 and the type field cycles 0..4, so neighbouring bands differ.
    Request channel{
        {}, {{40, FILTER_SIDE_HIGH_PASS, 13, 0, 0}, {16000, FILTER_SIDE_LOW_PASS, 14, 0, 0}}, 1000, 20.0f, 20000.0f};
    for (int i = 0; i < 31; ++i)
        channel.bands.push_back({static_cast<std::uint16_t>(20 + i * 650),
                                 {0, 0},
                                 static_cast<float>(i % 9 - 4),
                                 0.5f + 0.3f * static_cast<float>(i % 5),
                                 static_cast<std::uint8_t>(i % 5),
                                 0,
                                 {0, 0}});
    requests.push_back(channel);
    // Products rescaled many times, a point past the reduction of the sine (above
    // 3.9 GHz), a point on the zero at 24 kHz, odd counts of points.
    Request extreme{{{1000, {0, 0}, 60.0f, 2.0f, FILTER_BAND_PEAKING, 0, {0, 0}}},
                    std::vector<CrossoverParam>(12, {20000, FILTER_SIDE_HIGH_PASS, 15, 0, 0}),
                    37,
                    0.5f,
                    1e10f};
    // One low-pass at 30 Hz is appended after the twelve identical high-passes.
    extreme.crossovers.push_back({30, FILTER_SIDE_LOW_PASS, 19, 0, 0});
    requests.push_back(extreme);
    // All five points share one frequency, since fMin equals fMax.
    requests.push_back({{}, {{1000, FILTER_SIDE_LOW_PASS, 2, 0, 0}}, 5, 24000.0f, 24000.0f});
    // The channel's bands over a reversed range, with three points and no crossovers.
    requests.push_back({channel.bands, {}, 3, 20000.0f, 20.0f});
    return requests;
}

TEST(FilterVectorIsa, EveryBuildGivesTheSameCurves)
{
    // Sse2 comes first because its curves become the reference that the later builds are compared
    // against.
    const VectorIsa builds[] = {VectorIsa::Sse2, VectorIsa::Avx2, VectorIsa::Avx512};
    int compared = 0;
    for (const Request& s : Requests()) {
        // Index 0 holds the magnitude curve and index 1 the phase curve, in both this array and
        // curves below.
        std::vector<float> expected[2];
        for (VectorIsa isa : builds) {
            if (!Supported(isa))
                continue;
            std::vector<float> curves[2] = {std::vector<float>(s.n), std::vector<float>(s.n)};
            for (int phase = 0; phase < 2; ++phase) {
                const CurveRequest request{s.bands.data(),
                                           static_cast<int>(s.bands.size()),
                                           s.crossovers.data(),
                                           static_cast<int>(s.crossovers.size()),
                                           curves[phase].data(),
                                           s.n,
                                           s.fMin,
                                           s.fMax};
                // Pass 0 runs MagnitudeCurve and pass 1 runs PhaseCurve. Each must report every
                // point written.
                ASSERT_EQ(phase ? filter::PhaseCurve(request, isa) : filter::MagnitudeCurve(request, isa), s.n);
            }
            // Supported always accepts Sse2, so expected is filled before any wider build reaches
            // the comparison.
            if (isa == VectorIsa::Sse2) {
                expected[0] = curves[0];
                expected[1] = curves[1];
                continue;
            }
            // Only the wider builds count, so compared stays 0 on a machine with SSE2 alone.
            ++compared;
            // memcmp compares the bits, so equal NaNs match, while -0 and +0 differ.
            for (int phase = 0; phase < 2; ++phase) {
                for (int j = 0; j < s.n; ++j) {
                    // Bit for bit, NaN included.
                    EXPECT_EQ(std::memcmp(&curves[phase][j], &expected[phase][j], sizeof(float)), 0)
                        << "build " << static_cast<int>(isa) << (phase ? " phase" : " magnitude") << " point " << j
                        << ": " << curves[phase][j] << " against " << expected[phase][j];
                }
            }
        }
    }
    // A run with nothing to compare is reported as skipped rather than passed.
    if (compared == 0)
        GTEST_SKIP() << "this processor has only the SSE2 build";
}

}  // namespace
