// The full read of the parameter image (SyncAllParams: from the dump request to
// NOTIFY_SYNC_DONE) against the simulated unit paced like full-speed USB: one 64-byte
// report per millisecond each way and a few milliseconds of device turnaround. Rounds with
// every reply delivered and rounds with a share of replies lost take turns in one run.
//
// It prints the measured time, the floor and their ratio, and at the end the lossy mean
// against the lossless one. The floor is what no implementation of this sequence can
// beat: the reports the read needs at one per millisecond, the unit's turnaround, the
// reply time-outs of lost replies, and the pauses the sequence prescribes (500 ms after
// the dump request, the stall that ends the stream wait when lost replies keep the stream
// short of complete, 30 ms after each of the eight gap passes, 10 ms after the last, 1 ms
// before the display refresh).
//
//   bench_full_read [rounds] [drop-share]      e.g.  bench_full_read 5 0.05
#include "device/link/link_state.h"
#include "device/link/link_timings.h"
#include "device/params/param_store.h"
#include "device/thread/link_thread.h"
#include "sim/sim_hid.h"
#include "sim/sim_unit.h"
#include "support/window_stand_ins.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kReportMs = 1;
constexpr int kTurnaroundMs = 3;

int ReportsFor(std::size_t frameBytes) { return static_cast<int>((frameBytes + 5 + 63) / 64); }

struct Round {
    double time = 0;
    double floor = 0;
    int requests = 0;
    int lost = 0;
};

// One full read with the given share of replies lost; false when it did not end.
bool RunRound(sim::SimUnit& unit, standin::FakeMainWindow& main, double drop, Round* out)
{
    auto knobs = unit.Knobs();
    knobs.dropReplies = drop;
    unit.SetKnobs(knobs);
    main.Clear();
    unit.ClearLog();
    RaiseLinkRequest(LINK_REQ_REFRESH);
    if (!standin::Eventually([&] { return main.Count(NOTIFY_SYNC_DONE) > 0; }, std::chrono::milliseconds(60000)))
        return false;
    const auto log = unit.Log();
    std::uint64_t dumpAt = 0;
    std::size_t first = log.size();
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i].command == LINK_CMD_DUMP_ALL) {
            dumpAt = log[i].atMs;
            first = i;
            break;
        }
    std::uint64_t syncAt = 0;
    for (const auto& n : main.Notes())
        if (n.code == NOTIFY_SYNC_DONE)
            syncAt = n.atMs;

    // The stream: complete enough after the first 500 ms, or the stall that ends the wait.
    const int streamLost = unit.DroppedReplies(LINK_CMD_DUMP_ALL);
    const int streamFrames = (PARAM_COUNT + 24) / 25;
    const int streamMs = kReportMs + kTurnaroundMs + streamFrames * 2 * kReportMs;
    const bool streamEnough = streamLost * 25 <= PARAM_COUNT - 4045;
    double floor = std::max(500, streamMs) + (streamEnough ? 0 : g_LinkTimings.streamStallMs);
    // Gap requests: one report out, the turnaround, the reply's reports, or the time-out.
    const int lost = unit.DroppedReplies(LINK_CMD_READ_PARAMS);
    int requests = 0;
    for (std::size_t i = first + 1; i < log.size(); ++i) {
        if (log[i].command != LINK_CMD_READ_PARAMS || log[i].atMs > syncAt)
            continue;
        ++requests;
        floor += kReportMs + kTurnaroundMs + ReportsFor(5 + 2 * log[i].payload.size()) * kReportMs;
    }
    floor += lost * (100 - kTurnaroundMs);
    floor += 8 * 30 + 10 + 1;
    *out = {static_cast<double>(syncAt - dumpAt), floor, requests, lost};
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const double drop = argc > 2 ? std::atof(argv[2]) : 0.05;

    const auto dir = std::filesystem::temp_directory_path() / ("orvan-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);

    sim::SimUnit unit;
    sim::SimHidBackend hid(unit);
    sim::HidKnobs hidKnobs;
    hidKnobs.reportIntervalUs = kReportMs * 1000;
    hidKnobs.turnaroundUs = kTurnaroundMs * 1000;
    hid.SetKnobs(hidKnobs);
    standin::FakeMainWindow main;
    standin::ScriptedBoxes boxes;
    SetMessageBoxHost(&boxes);

    StartLink(main.Handle());
    if (!standin::Eventually([&] { return main.Count(NOTIFY_SYNC_DONE) > 0 && g_PresetNameRcvd[6] == 1; },
                             std::chrono::milliseconds(30000))) {
        std::fprintf(stderr, "the link did not connect\n");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    std::printf("full read, %d ms per report each way, %d ms turnaround; lossless rounds and rounds with %.0f %% of "
                "replies lost take turns\n",
                kReportMs, kTurnaroundMs, drop * 100);
    std::printf("%6s %6s %10s %10s %7s %9s %6s\n", "round", "lost", "time ms", "floor ms", "ratio", "requests", "lost");
    double sum[2] = {0, 0}, sumFloor[2] = {0, 0};
    for (int r = 0; r < rounds; ++r) {
        for (int lossy = 0; lossy < 2; ++lossy) {
            Round round;
            if (!RunRound(unit, main, lossy ? drop : 0.0, &round)) {
                std::fprintf(stderr, "the read did not end\n");
                return 1;
            }
            sum[lossy] += round.time;
            sumFloor[lossy] += round.floor;
            std::printf("%6d %5.0f%% %10.0f %10.0f %7.3f %9d %6d\n", r + 1, lossy ? drop * 100 : 0.0, round.time,
                        round.floor, round.time / round.floor, round.requests, round.lost);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    }
    std::printf("mean lossless %10.0f ms, floor %10.0f ms, ratio %.3f\n", sum[0] / rounds, sumFloor[0] / rounds,
                sum[0] / sumFloor[0]);
    std::printf("mean %.0f %% lost %8.0f ms, floor %10.0f ms, ratio %.3f\n", drop * 100, sum[1] / rounds,
                sumFloor[1] / rounds, sum[1] / sumFloor[1]);
    std::printf("lossy against lossless: %.2fx\n", sum[1] / sum[0]);
    StopLink();
    SetMessageBoxHost(nullptr);
    std::filesystem::remove_all(dir);
    return 0;
}
