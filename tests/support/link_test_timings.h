// The link's timings in the tests against the simulated unit: a quarter of the real ones,
// so the same sequences run in a fraction of the time. A suite built with
// ORVAN_LINK_REAL_TIMINGS runs at the real timings; ORVAN_LINK_TIME_PERCENT overrides the
// share for a run.
#pragma once

#include "device/link/link_timings.h"

#include <chrono>
#include <cstdlib>

namespace linktest {

inline int LinkTestTimePercent()
{
#ifdef ORVAN_LINK_REAL_TIMINGS
    return 100;
#else
    if (const char* e = std::getenv("ORVAN_LINK_TIME_PERCENT")) {
        const int v = std::atoi(e);
        if (v > 0)
            return v;
    }
    return 25;
#endif
}

// Sets the link's timings for a test; only while no link runs.
inline void UseLinkTestTimings() { g_LinkTimings = LinkTimings::ScaledTo(LinkTestTimePercent()); }

// A time of a test's scenario (a silence, a delay of the unit) at the link's scale.
inline std::chrono::milliseconds LinkMs(int realMs) { return std::chrono::milliseconds(g_LinkTimings.Scale(realMs)); }
inline int LinkUs(int realMs) { return g_LinkTimings.Scale(realMs) * 1000; }

}  // namespace linktest
