/*
 * UnitReadyForCommand is true only for a connected unit whose link is not paused. In every other
 * case shown, it shows one message box, in the current language, naming what is missing. A
 * recording message-box host catches that text instead of a real box.
 */
#include "pages/common/unit_gate.h"

#include "device/link/link_state.h"
#include "platform/message_box_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Installs itself as the message-box host for its lifetime, records each box's text and answers
// IDOK. One is made per case, so texts starts empty.
struct RecordedBoxes : MessageBoxHost {
    RecordedBoxes() { SetMessageBoxHost(this); }
    ~RecordedBoxes() override { SetMessageBoxHost(nullptr); }
    int Show(const MessageBoxRequest& r) override
    {
        texts.push_back(r.text);
        return IDOK;
    }
    std::vector<std::string> texts;
};

}  // namespace

TEST(UnitReadyForCommand, NeedsAConnectedUnitAndARunningLinkAndSaysWhichIsMissing)
{
    struct Case {
        std::uint8_t connected, paused;
        std::int8_t lang;
        bool ready;
        const char* box;  // nullptr: no box
    };
    const Case cases[] = {
        {1, 0, LANG_EN, true, nullptr},
        {0, 0, LANG_EN, false, "No Device!"},
        {0, 1, LANG_ZH_CN, false, "无设备!"},
        {1, 1, LANG_EN, false, "The link is paused. Resume it first (click the connection button), then try again."},
        {1, 1, LANG_ZH_TW, false, "連接已暫停，請先點擊連接按鈕恢復連接，再執行此操作。"},
    };
    for (const Case& c : cases) {
        RecordedBoxes boxes;
        g_Connected = c.connected;
        g_LinkPause = c.paused;
        g_Language = c.lang;
        EXPECT_EQ(UnitReadyForCommand(), c.ready) << int(c.connected) << int(c.paused);
        if (c.box)
            EXPECT_EQ(boxes.texts, std::vector<std::string>{c.box});
        else
            EXPECT_TRUE(boxes.texts.empty());
    }
    // The globals are put back so later tests start disconnected, unpaused and in English.
    g_Connected = 0;
    g_LinkPause = 0;
    g_Language = LANG_EN;
}
