// Calls from several threads at once, each with its own frequency range, give
// exactly the curves of the same calls made one at a time.
#include "filter/filter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Range {
    float fMin;
    float fMax;
};

// The last range has fMin above fMax, so a reversed range also runs alongside the others.
constexpr Range kRanges[] = {{20.0f, 20000.0f}, {5.0f, 24000.0f}, {300.0f, 3000.0f}, {1000.0f, 50.0f}};
constexpr int kPoints = 300;

struct Curves {
    std::vector<float> magnitude = std::vector<float>(kPoints);
    std::vector<float> phase = std::vector<float>(kPoints);
};

Curves Compute(const Range& range)
{
    // The tables are static and read-only, so all threads share them. Only the output vectors and
    // the range differ between concurrent calls.
    static const EqBandParam bands[] = {
        {63, {0, 0}, -5.0f, 2.0f, FILTER_BAND_PEAKING, 0, {0, 0}},
        {2500, {0, 0}, 4.0f, 0.9f, FILTER_BAND_HIGH_SHELF, 0, {0, 0}},
        {700, {0, 0}, 0.0f, 1.0f, FILTER_BAND_ALL_PASS_2, 0, {0, 0}},
    };
    static const CrossoverParam crossovers[] = {{45, FILTER_SIDE_HIGH_PASS, 15, 0, 0},
                                                {12000, FILTER_SIDE_LOW_PASS, 19, 0, 0}};
    Curves c;
    FilterCurve(bands, 3, crossovers, 2, c.magnitude.data(), kPoints, range.fMin, range.fMax);
    FilterPhaseCurve(bands, 3, crossovers, 2, c.phase.data(), kPoints, range.fMin, range.fMax);
    return c;
}

TEST(FilterThreads, ConcurrentCallsKeepTheirOwnRange)
{
    // The expected curves are computed one at a time, before any thread starts.
    std::vector<Curves> expected;
    for (const Range& r : kRanges)
        expected.push_back(Compute(r));

    std::vector<int> mismatches(std::size(kRanges), 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < std::size(kRanges); ++t) {
        // t is captured by value and the rest by reference. Each thread writes only its own slot
        // of mismatches, so no lock is needed.
        threads.emplace_back([&, t] {
            // Forty rounds per thread widen the overlap between calls.
            for (int round = 0; round < 40; ++round) {
                const Curves c = Compute(kRanges[t]);
                if (c.magnitude != expected[t].magnitude || c.phase != expected[t].phase)
                    ++mismatches[t];
            }
        });
    }
    // The join comes before mismatches is read, which orders the threads' writes before the
    // checks.
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t t = 0; t < std::size(kRanges); ++t)
        EXPECT_EQ(mismatches[t], 0) << "range " << t;
}

}  // namespace
