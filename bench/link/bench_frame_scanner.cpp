// The receive buffer's frame scan, fed the same input in pieces of 1, 64 and 4096 bytes
// (bytes one at a time as a serial port may bring them, the 64 data bytes of a HID report,
// a large read at once): the time per byte of each, and the spread across the three.
//
// Three inputs of 16 KB each: what a unit sends while streaming its image (read replies of
// 25 values, with a few stray bytes between them), noise from a unit gone wrong (random
// bytes), and noise thick with start bytes (one byte in eight), where every candidate
// costs its looks one piece at a time.
//
//   bench_frame_scanner [runs]      e.g.  bench_frame_scanner 7
#include "device/protocol/crc16.h"
#include "device/protocol/frame_scanner.h"
#include "device/protocol/link_protocol.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kInputBytes = 16 * 1024;

Bytes UnitStream()
{
    std::mt19937 rng(1);
    Bytes s;
    for (int n = 0; s.size() < kInputBytes; n += 25) {
        Bytes f{LINK_FRAME_START, 0, LINK_CMD_READ_PARAMS};
        for (int i = 0; i < 25; ++i) {
            const int number = (n + i) % 4055;
            const auto value = static_cast<std::uint16_t>(rng());
            f.insert(f.end(), {static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number),
                               static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
        }
        f[1] = static_cast<std::uint8_t>(f.size());
        const std::uint16_t crc = Crc16Modbus(f.size(), f.data());
        f.push_back(static_cast<std::uint8_t>(crc >> 8));
        f.push_back(static_cast<std::uint8_t>(crc));
        s.insert(s.end(), f.begin(), f.end());
        for (int k = static_cast<int>(rng() % 4); k > 0; --k)
            s.push_back(rng() % 3 == 0 ? LINK_FRAME_START : static_cast<std::uint8_t>(rng()));
    }
    s.resize(kInputBytes);
    return s;
}

// Random bytes; with startShare > 0, about one in startShare is a start byte.
Bytes Noise(unsigned startShare)
{
    std::mt19937 rng(2);
    Bytes s(kInputBytes);
    for (auto& b : s)
        b = startShare > 0 && rng() % startShare == 0 ? LINK_FRAME_START : static_cast<std::uint8_t>(rng());
    return s;
}

// The CPU time of this thread in seconds: on a shared machine the time the scan waited for
// a core is not its own.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Nanoseconds per byte of one pass over the input in pieces of the given size; passes are
// repeated for at least 100 ms of CPU time.
double NsPerByte(const Bytes& input, int piece, int* frames)
{
    FrameScanner scanner;
    int found = 0;
    const FrameScanner::OnFrame onFrame = [&](const std::uint8_t*, int) { ++found; };
    long long passes = 0;
    const double start = CpuSeconds();
    double elapsed = 0;
    do {
        scanner.Clear();
        found = 0;
        const std::uint8_t* at = input.data();
        const std::uint8_t* end = at + input.size();
        if (piece == 1) {
            for (; at < end; ++at)
                scanner.Feed(1, at, onFrame);
        } else {
            for (; at < end; at += piece)
                scanner.Feed(static_cast<int>(std::min<std::ptrdiff_t>(piece, end - at)), at, onFrame);
        }
        ++passes;
        elapsed = CpuSeconds() - start;
    } while (elapsed < 0.1);
    *frames = found;
    return elapsed * 1e9 / (static_cast<double>(passes) * static_cast<double>(input.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const struct {
        const char* name;
        Bytes bytes;
    } inputs[] = {{"unit stream", UnitStream()}, {"noise", Noise(0)}, {"start bytes", Noise(8)}};
    const int pieces[] = {1, 64, 4096};

    std::printf(
        "frame scan of %zu-byte inputs, %d runs each (the pieces in turn): CPU ns per byte, median (min..max)\n",
        kInputBytes, runs);
    std::printf("%-12s %6s %8s %18s %7s\n", "input", "piece", "median", "min..max", "frames");
    for (const auto& input : inputs) {
        std::vector<double> t[std::size(pieces)];
        int frames[std::size(pieces)] = {};
        for (int r = 0; r < runs; ++r)
            for (std::size_t k = 0; k < std::size(pieces); ++k)
                t[k].push_back(NsPerByte(input.bytes, pieces[k], &frames[k]));
        double lowest = 1e300, highest = 0;
        for (std::size_t k = 0; k < std::size(pieces); ++k) {
            std::sort(t[k].begin(), t[k].end());
            const double median = t[k][t[k].size() / 2];
            lowest = std::min(lowest, median);
            highest = std::max(highest, median);
            std::printf("%-12s %6d %8.2f %8.2f..%-8.2f %7d\n", input.name, pieces[k], median, t[k].front(), t[k].back(),
                        frames[k]);
        }
        std::printf("%-12s spread of the medians across the pieces: %.2fx (within 2x: %s)\n", input.name,
                    highest / lowest, highest <= 2 * lowest ? "yes" : "no");
    }
    return 0;
}
