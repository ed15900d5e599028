// FilterCurve and FilterPhaseCurve on a full channel: 31 bands on the third-octave
// centres and two 8th-order Butterworth crossovers, at 4096 points (the same set as
// compare_scipy.py).
#include "filter/filter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Holds one channel's filter parameters in vectors, so Run can pass the raw pointers and counts
// that the response functions take.
struct Channel {
    std::vector<EqBandParam> bands;
    std::vector<CrossoverParam> crossovers;
};

Channel FullChannel()
{
    static const std::uint16_t centres[31] = {20,   25,   31,   40,   50,   63,    80,    100,   125,  160,  200,
                                              250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                                              3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    static const float qs[4] = {0.7f, 1.41f, 2.5f, 4.3f};
    Channel c;
    for (int i = 0; i < 31; ++i) {
        // The first band is a low shelf and the last a high shelf, with peaking bands between
        // them; Q cycles through the four values in qs.
        const std::uint8_t type = i == 0    ? FILTER_BAND_LOW_SHELF
                                  : i == 30 ? FILTER_BAND_HIGH_SHELF
                                            : FILTER_BAND_PEAKING;
        // (i * 7) % 13 runs over 0..12, so gains span -9 to +9 dB in 1.5 dB steps; for example, i
        // = 2 gives 14 % 13 = 1, then (1 - 6) * 1.5 = -7.5 dB.
        const float gain = static_cast<float>((i * 7) % 13 - 6) * 1.5f;
        c.bands.push_back({centres[i], {0, 0}, gain, qs[i % 4], type, 0, {0, 0}});
    }
    c.crossovers.push_back({40, FILTER_SIDE_HIGH_PASS, 13, 0, 0});
    c.crossovers.push_back({16000, FILTER_SIDE_LOW_PASS, 13, 0, 0});
    return c;
}

// The channel is built once, before the timed loop, so only fn's evaluation of n points between 20
// Hz and 20 kHz is measured.
void Run(benchmark::State& state, FilterResponseFn fn)
{
    const Channel c = FullChannel();
    const int n = static_cast<int>(state.range(0));
    std::vector<float> out(n);
    for (auto _ : state) {
        fn(c.bands.data(), static_cast<int>(c.bands.size()), c.crossovers.data(), static_cast<int>(c.crossovers.size()),
           out.data(), n, 20.0f, 20000.0f);
        // These calls stop the compiler from discarding the writes to out, which nothing else
        // reads.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // Counting computed points as items lets the 256-point and 4096-point runs be compared per
    // point.
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_FilterCurve(benchmark::State& state) { Run(state, FilterCurve); }

void BM_FilterPhaseCurve(benchmark::State& state) { Run(state, FilterPhaseCurve); }

// Each response function is timed at 256 and 4096 points and reported in microseconds.
BENCHMARK(BM_FilterCurve)->Arg(256)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterPhaseCurve)->Arg(256)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
