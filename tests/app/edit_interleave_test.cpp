// The writers of edits outside SetParam against a read reply from the unit that lands while
// they write: between the record's mark and its value, and while the main window is being
// told. The unit's older value must never replace the edit (it would then be sent back).
#include "app/link_groups.h"
#include "device/link/link_state.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/common/main_state.h"
#include "pages/link_windows/linked_change.h"
#include "pages/passwords/lock_passwords.h"
#include "platform/messages.h"
#include "support/interleaved_reply.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace {

// A main window whose queue lets the reply land at the moment a notification is posted.
class LandingQueue : public ManualMessageQueue {
public:
    std::function<void()> onPost;
    void Enqueue(std::function<void()> call) override
    {
        if (onPost)
            onPost();
        ManualMessageQueue::Enqueue(std::move(call));
    }
};

struct NullWindow : MessageHandler {
    LRESULT HandleMessage(UINT, WPARAM, LPARAM) override { return 1; }
};

struct WriterCase {
    const char* writer;                  // CopyToLinkedChannels, ApplyLinkedChange, StoreLockPassword
    std::map<int, std::uint16_t> table;  // before the edit; the unit holds the same
    std::function<void()> edit;
    std::map<int, std::uint16_t> expected;
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.writer; }

class EditInterleave : public ::testing::TestWithParam<WriterCase> {
protected:
    void SetUp() override
    {
        ClearParamTable(g_Param);
        for (auto& s : g_ParamShadow)
            s = 0;
        for (int& g : g_LinkGroup)
            g = 0;
        g_LiveSend = 1;
        s_main = RegisterMessageTarget(&window, &queue);
        g_pMainWnd = s_main;
    }
    void TearDown() override
    {
        g_pMainWnd = 0;
        UnregisterMessageTarget(s_main);
        for (int& g : g_LinkGroup)
            g = 0;
        ClearParamTable(g_Param);
    }

    LandingQueue queue;
    NullWindow window;
    static inline HWND s_main = 0;

public:
    static HWND Main() { return s_main; }
};

TEST_P(EditInterleave, TheEditStandsMarkedAgainstTheUnitsOlderValue)
{
    const WriterCase& c = GetParam();
    for (const auto& [n, v] : c.table) {
        g_Param[n].value = v;
        g_ParamShadow[n] = v;
    }
    std::map<int, std::uint16_t> unit;
    for (const auto& [n, v] : c.expected)
        unit[n] = g_Param[n].value;
    support::InterleavedReadReply reply(unit);
    queue.onPost = [&] { reply.LandAll(); };
    c.edit();
    queue.onPost = nullptr;
    queue.PumpPending();
    for (const auto& [n, v] : c.expected) {
        EXPECT_GE(reply.Landed(n), 1) << c.writer << ": no reply landed while parameter " << n << " was edited";
        EXPECT_EQ(g_Param[n].value, v) << c.writer << ": parameter " << n;
        EXPECT_EQ(g_Param[n].dirty, 1) << c.writer << ": parameter " << n;
    }
}

// Channel 2's band-4 gain (2310) is 560 after the user's edit; channel 5 (2682) holds 500.
// Channel 0's level (1833) is 5700; channel 1 (1834) holds 300 at 180 degrees.
// Channel 1's delay (1850) moved from 1000 to 1500 µs; channel 6 (1855) holds 2000.
const WriterCase kWriters[] = {
    {"LinkGroupGain",
     {{2310, 560}, {2682, 500}},
     [] {
         g_LinkGroup[2] = g_LinkGroup[5] = 3;
         CopyToLinkedChannels(2, 18, EditInterleave::Main());
     },
     {{2682, 560}}},
    {"LinkGroupLevel",
     {{1833, 5700}, {1834, 300}},
     [] {
         g_LinkGroup[0] = g_LinkGroup[1] = 1;
         CopyToLinkedChannels(0, SLOT_LEVEL, EditInterleave::Main());
     },
     {{1834, 700}}},
    {"LinkLetterDelay",
     {{1850, 1000}, {1855, 2000}},
     [] {
         g_Param[1850].value = 1500;
         ApplyLinkedChange(1, SLOT_DELAY, 6);
     },
     {{1855, 2500}}},
    {"LockPassword",
     {{PARAM_PASSWORD_HI, 0x12}, {PARAM_PASSWORD_LO, 0x3456}},
     [] {
         StoreLockPassword(PasswordWords{0x98, 0x7654});
     },
     {{PARAM_PASSWORD_HI, 0x98}, {PARAM_PASSWORD_LO, 0x7654}}},
};

std::string WriterName(const ::testing::TestParamInfo<WriterCase>& info) { return info.param.writer; }

INSTANTIATE_TEST_SUITE_P(Writers, EditInterleave, ::testing::ValuesIn(kWriters), WriterName);

}  // namespace
