// A seeded random run of the link: the user edits while every fault of the wire and the unit
// is switched on and off at random, then all faults go off. However the run went, the link
// ends connected with the table equal to the unit, every edit made while it was connected
// (and not lost with that connection) is on the unit, and it stops within 2 s.
//
// One ctest entry per seed. A run lasts 60 s of link time (at the test timings' scale, so a
// quarter of that on the clock); ORVAN_LINK_RANDOM_SECONDS sets another length.
#include "device/link/link_requests.h"
#include "device/link/link_slots.h"
#include "device/link/link_texts.h"
#include "device/params/param_map.h"
#include "support/link_harness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

namespace linktest {
namespace {

using Clock = std::chrono::steady_clock;

enum Fault {
    Silence,
    Unplug,
    OpenDenied,
    BadCrc,
    StrayReports,
    BrokenPackets,
    LostReplies,
    LateReplies,
    NoStream,
    OddEchoes,
    FaultCount
};
const char* const kFaultNames[] = {"silence",        "unplug",       "open denied",  "bad CRC",   "stray reports",
                                   "broken packets", "lost replies", "late replies", "no stream", "odd echoes"};

struct UserEdit {
    std::uint16_t value;
    std::uint64_t atMs;
    bool connected;            // the main window had been told the link is connected, and nothing since
    std::uint64_t doneMs = 0;  // when the table was first seen holding it with no send pending
};

// The length of a run on the clock.
std::chrono::milliseconds RunLength()
{
    int seconds = 60;
    if (const char* e = std::getenv("ORVAN_LINK_RANDOM_SECONDS"))
        if (const int s = std::atoi(e); s > 0)
            seconds = s;
    return LinkMs(seconds * 1000);
}

// What the user edits: levels, delays, mutes and an EQ gain of every channel, and the two
// registers the keep-alive reads.
std::vector<int> EditedParams()
{
    std::vector<int> numbers{PARAM_MAIN_SOURCE, PARAM_3D};
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        numbers.push_back(PARAM_CH_LEVEL + ch);
        numbers.push_back(PARAM_CH_DELAY + ch);
        numbers.push_back(PARAM_CH_MUTE + ch);
        numbers.push_back(PARAM_EQ_BASE + 124 * ch + 4 * (ch % EQ_BANDS) + 2);
    }
    return numbers;
}

class RandomRun : public LinkE2E, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    void Set(Fault f, bool on)
    {
        if (m_on[f] == on)
            return;
        m_on[f] = on;
        Log(std::string(on ? "on: " : "off: ") + kFaultNames[f]);
        if (f == Unplug) {
            on ? hid.Unplug() : hid.Plug();
            return;
        }
        auto u = unit.Knobs();
        u.silent = m_on[Silence];
        u.dropReplies = m_on[LostReplies] ? 0.3 : 0.0;
        u.ignoreDump = m_on[NoStream];
        // Write echoes that leave an edited register out or carry another value: the unit
        // stores the value all the same, the link gives up on the echo.
        u.neverEcho.clear();
        u.unequalEcho.clear();
        if (m_on[OddEchoes]) {
            u.neverEcho = {PARAM_CH_LEVEL, PARAM_CH_DELAY + 3};
            u.unequalEcho = {PARAM_CH_MUTE + 1, PARAM_3D};
        }
        u.seed = GetParam();
        unit.SetKnobs(u);
        sim::HidKnobs h;
        h.badCrc = m_on[BadCrc] ? 0.25 : 0.0;
        h.strayReports = m_on[StrayReports];
        h.openDenied = m_on[OpenDenied];
        h.breakPackets = m_on[BrokenPackets];
        h.turnaroundUs = m_on[LateReplies] ? LinkUs(260) : h.turnaroundUs;
        h.seed = GetParam() + 1;
        hid.SetKnobs(h);
    }
    bool Connected()
    {
        const auto states = main.States();
        return !states.empty() && states.back() == LINK_STATE_CONNECTED;
    }
    // Connected and the unit read since.
    bool Synced()
    {
        const auto notes = main.Notes();
        std::size_t connectedAt = notes.size();
        for (std::size_t i = 0; i < notes.size(); ++i)
            if (notes[i].code == NOTIFY_LINK_STATE)
                connectedAt = notes[i].lParam == LINK_STATE_CONNECTED ? i : notes.size();
        bool synced = false;
        for (std::size_t i = connectedAt; i < notes.size(); ++i)
            synced = synced || notes[i].code == NOTIFY_SYNC_DONE;
        return synced && g_Connected == 1;
    }
    // Connected, the unit read since, nothing left to send.
    bool Settled()
    {
        if (!Synced())
            return false;
        for (int n = 0; n < PARAM_COUNT; ++n)
            if (g_Param[n].dirty)
                return false;
        return true;
    }
    void Log(const std::string& what)
    {
        std::ostringstream line;
        line << TickMs() << " " << what;
        m_log.push_back(line.str());
    }
    std::string History() const
    {
        std::string all;
        for (const auto& l : m_log)
            all += l + "\n";
        return all;
    }

    bool m_on[FaultCount] = {};
    std::vector<std::string> m_log;
};

TEST_P(RandomRun, EndsConnectedEqualToTheUnitWithEveryConnectedEditOnIt)
{
    const std::uint32_t seed = GetParam();
    std::mt19937 rng(seed);
    Start();
    ASSERT_TRUE(WaitConnected()) << "seed " << seed;

    const std::vector<int> params = EditedParams();
    std::map<int, UserEdit> last;
    Clock::time_point offAt[FaultCount] = {};
    const auto end = Clock::now() + RunLength();
    while (Clock::now() < end) {
        const auto now = Clock::now();
        for (int f = 0; f < FaultCount; ++f)
            if (m_on[f] && now >= offAt[f])
                Set(static_cast<Fault>(f), false);
        for (auto& [n, edit] : last)
            if (edit.doneMs == 0 && g_Param[n].dirty == 0 && g_Param[n].value == edit.value)
                edit.doneMs = TickMs();
        const int action = static_cast<int>(rng() % 100);
        if (action < 75) {
            // The user edits a value; a third of the edits go to the registers the keep-alive
            // reads.
            const int n = rng() % 3 == 0 ? params[rng() % 2] : params[rng() % params.size()];
            const auto value = static_cast<std::uint16_t>(rng() % 60000);
            const std::uint64_t at = TickMs();
            const bool connected = Connected();
            ::SetParam(n, value);
            last[n] = {value, at, connected};
        } else if (action < 80) {
            // A fault starts, for a while; silences and unplugs are sometimes long. Faults that
            // end the connection come up half as often as the others.
            auto f = static_cast<Fault>(rng() % FaultCount);
            if ((f == Silence || f == Unplug || f == OpenDenied) && rng() % 2)
                f = static_cast<Fault>(rng() % FaultCount);
            if (!m_on[f]) {
                const int maxMs = f == Silence ? 12000 : f == Unplug || f == OpenDenied ? 3000 : 15000;
                offAt[f] = now + LinkMs(300 + static_cast<int>(rng() % static_cast<unsigned>(maxMs)));
                Set(f, true);
            }
        } else if (action < 83) {
            // The user has the unit read again.
            Log("refresh");
            RaiseLinkRequest(LINK_REQ_REFRESH);
        }
        std::this_thread::sleep_for(LinkMs(static_cast<int>(rng() % 300)));
    }
    for (int f = 0; f < FaultCount; ++f)
        Set(static_cast<Fault>(f), false);
    Log("all faults off");

    ASSERT_TRUE(Eventually([&] { return Settled(); }, 90s)) << "seed " << seed << "\n" << History();
    std::this_thread::sleep_for(LinkMs(500));  // replies still on their way
    EXPECT_TRUE(TableMatchesUnit()) << "seed " << seed << "\n" << History();

    // The last edit of each register, when made while connected, is on the unit unless that
    // connection was lost before the edit was seen sent and answered.
    const auto notes = main.Notes();
    int checked = 0, excused = 0;
    for (const auto& [n, edit] : last) {
        if (!edit.connected)
            continue;
        std::uint64_t lostAt = 0;
        for (const auto& note : notes)
            if (note.code == NOTIFY_LINK_STATE && note.lParam == LINK_STATE_DISCONNECTED && note.atMs >= edit.atMs) {
                lostAt = note.atMs;
                break;
            }
        if (lostAt != 0 && (edit.doneMs == 0 || edit.doneMs > lostAt)) {
            ++excused;
        } else {
            ++checked;
            EXPECT_EQ(unit.Reg(n), edit.value)
                << "seed " << seed << ": the edit of parameter " << n << " at " << edit.atMs << " is not on the unit\n"
                << History();
        }
    }
    int losses = 0;
    for (const auto& note : notes)
        losses += note.code == NOTIFY_LINK_STATE && note.lParam == LINK_STATE_DISCONNECTED;
    std::printf("seed %u: %d registers' last edits checked on the unit, %d lost with their connection, %d "
                "disconnect notes, %zu faults switched and refreshes\n",
                seed, checked, excused, losses, m_log.size());

    // A unit lost during a full read and a device the user may not open are reported;
    // nothing else is.
    for (const auto& text : boxes.Texts())
        EXPECT_TRUE(text == LINK_TXT_READ_FAILED.Get() || text == LINK_TXT_NO_PERMISSION.Get())
            << "seed " << seed << ": " << text;

    const auto t0 = Clock::now();
    Stop();
    EXPECT_LT(Clock::now() - t0, 2s) << "seed " << seed;
}

// A first read that loses half the unit's replies, so that records are asked for again and
// again; then the user edits while the unit falls silent now and then for less than the miss
// rule needs to end the connection, each silence starting with an edit of a register the
// first read asked for often, which the user edits again before the silence ends. Every
// edit made while connected ends on the unit.
TEST_P(RandomRun, AfterALossyFirstReadEditsUnderShortSilencesAllReachTheUnit)
{
    const std::uint32_t seed = GetParam();
    std::mt19937 rng(seed);
    auto k = unit.Knobs();
    k.dropReplies = 0.5;
    k.seed = seed;
    unit.SetKnobs(k);
    Start();
    ASSERT_TRUE(WaitConnected(60s)) << "seed " << seed;
    k.dropReplies = 0.0;
    unit.SetKnobs(k);
    Log("first read done");

    // The registers the first read asked for most often, then the usual ones.
    std::vector<std::pair<int, int>> asked;
    for (const auto& [n, count] : ChannelReadCounts(unit.Log()))
        asked.emplace_back(count, n);
    std::sort(asked.rbegin(), asked.rend());
    std::vector<int> often;
    for (std::size_t i = 0; i < asked.size() && i < 12; ++i)
        often.push_back(asked[i].second);
    ASSERT_FALSE(often.empty());

    std::vector<int> params = EditedParams();
    params.insert(params.end(), often.begin(), often.end());

    std::map<int, UserEdit> last;
    auto edit = [&](int n) {
        const auto value = static_cast<std::uint16_t>(rng() % 60000);
        last[n] = {value, TickMs(), Connected()};
        ::SetParam(n, value);
    };
    // Edits at random moments (at most every 300 ms) for ms, or while silent only until two
    // frames went out unanswered, so that a busy machine cannot stretch a short silence
    // into a lost connection.
    auto editFor = [&](int ms, bool silent) {
        const auto until = Clock::now() + LinkMs(ms);
        auto nextEdit = Clock::now();
        while (Clock::now() < until && !(silent && g_MissCount >= 2)) {
            if (Clock::now() >= nextEdit) {
                if (rng() % 3 == 0)
                    edit(params[rng() % params.size()]);
                nextEdit = Clock::now() + LinkMs(static_cast<int>(rng() % 300));
            }
            std::this_thread::sleep_for(1ms);
        }
    };
    const auto end = Clock::now() + RunLength() * 2 / 5;
    while (Clock::now() < end) {
        // A silence starts only on a link that is up and has read the unit (a slow machine
        // may still stretch one past the miss rule).
        if (!Synced()) {
            Log("waiting for the link");
            Eventually([&] { return Synced(); }, 30s);
        }
        // The silence starts with an edit of a register the first read asked for often, and
        // the user edits it again halfway through.
        const int n = often[rng() % often.size()];
        const int ms = 600 + static_cast<int>(rng() % 1300);
        Set(Silence, true);
        edit(n);
        editFor(ms / 2, true);
        edit(n);
        editFor(ms - ms / 2, true);
        Set(Silence, false);
        editFor(400 + static_cast<int>(rng() % 1200), false);
    }
    Log("last silence over");

    ASSERT_TRUE(Eventually([&] { return Settled(); }, 60s)) << "seed " << seed << "\n" << History();
    std::this_thread::sleep_for(LinkMs(500));  // replies still on their way
    EXPECT_TRUE(TableMatchesUnit()) << "seed " << seed << "\n" << History();

    // As in the run above, an edit whose connection was lost after it was made is excused;
    // none should be, the silences being short.
    const auto notes = main.Notes();
    int checked = 0, excused = 0;
    for (const auto& [n, e] : last) {
        if (!e.connected)
            continue;
        bool lost = false;
        for (const auto& note : notes)
            lost = lost ||
                   (note.code == NOTIFY_LINK_STATE && note.lParam == LINK_STATE_DISCONNECTED && note.atMs >= e.atMs);
        if (lost) {
            ++excused;
            continue;
        }
        ++checked;
        EXPECT_EQ(unit.Reg(n), e.value) << "seed " << seed << ": the edit of parameter " << n << " at " << e.atMs
                                        << " is not on the unit\n"
                                        << History();
    }
    int losses = 0;
    for (const auto& note : notes)
        losses += note.code == NOTIFY_LINK_STATE && note.lParam == LINK_STATE_DISCONNECTED;
    std::printf("seed %u: %d registers' last edits checked on the unit after a lossy first read, %d lost with "
                "their connection, %d disconnect notes\n",
                seed, checked, excused, losses);
    EXPECT_GT(checked, 0) << "seed " << seed;
    // A full read that a stretched silence cut short is reported; nothing else is.
    for (const auto& text : boxes.Texts())
        EXPECT_EQ(text, LINK_TXT_READ_FAILED.Get()) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRun, ::testing::Values(1u, 2u, 3u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace linktest
