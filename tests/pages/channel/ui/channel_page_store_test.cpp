// Reset Out, Link Out and linked edits of the output-channel page against the parameter
// store: the stand-in main window stores what the page reports with the main window's own
// rules (the page-item routes, the speaker-type change, the link-group copy and the
// auto-link by speaker pairs), as the main window's handlers apply them.
#include "channel_page_fixture.h"

#include "app/link_groups.h"
#include "app/param_routes.h"
#include "device/params/param_store.h"
#include "pages/channel/speaker_roles.h"
#include "pages/channel/ui/link_out_direction.h"
#include "pages/channel/ui/reset_out_question.h"
#include "pages/common/speaker_types.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

class StoringMain : public MainStandIn {
protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // The base handler runs first, so every message is still recorded in seen and values, and
        // its result is what the page gets back.
        const LRESULT r = MainStandIn::OnMessage(msg, wParam, lParam);
        // Without a page there is no item to read or button to set, so such messages are only
        // recorded.
        if (msg == WM_PAGE_VALUE && page)
            StorePageValue(static_cast<int>(wParam), static_cast<int>(lParam));
        if (msg == WM_AUTO_LINK && page)
            AutoLink(wParam, lParam);
        return r;
    }

private:
    void StorePageValue(int pageId, int item)
    {
        // wParam is the page id and lParam the item. The value is read back from the page itself
        // rather than carried in the message.
        const PageValueRoute route = RouteOfPageValue(pageId, item);
        const int value = page->GetItemValue(item);
        if (route.kind == PageRouteKind::Store) {
            SetParam(route.param, static_cast<std::uint16_t>(value));
            // A non-negative copySlot means the field is shared by link groups. After the edited
            // channel is stored, that one slot is copied to its group's members, which is how a
            // fader step on CH1 reaches CH2 in the Link Out test.
            if (route.copySlot >= 0)
                CopyToLinkedChannels(route.channel, route.copySlot, GetSafeHwnd());
        } else if (route.kind == PageRouteKind::SpeakerType) {
            // A speaker-type change expands into several main-window steps, covering the role and
            // the crossover values it brings. Only the Store steps touch the store here.
            for (const MainWindowStep& s : SpeakerTypeSteps(route.channel, value))
                if (s.kind == MainWindowStep::Store)
                    SetParam(s.param, s.value);
        }
    }
    void AutoLink(WPARAM wParam, LPARAM lParam)
    {
        // wParam 0 switches linking off: every group number is cleared and the Link Out button is
        // drawn unpressed (check type 1).
        if (wParam == 0) {
            for (int& g : g_LinkGroup)
                g = 0;
            page->m_btnFunction[CHAN_BTN_LINK_OUT].SetCheckType(1);
        } else {
            page->m_btnFunction[CHAN_BTN_LINK_OUT].SetCheckType(2);
            // The current types and groups are copied into arrays for AutoLinkGroups, with lParam
            // == 1 passed as its flag. In the test, direction 1 makes the right roles head the
            // groups.
            std::array<int, OUTPUT_CHANNELS> types{}, groups{};
            for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
                types[ch] = page->m_nSpeakerType[ch];
                groups[ch] = g_LinkGroup[ch];
            }
            AutoLinkGroups(types, groups, lParam == 1);
            for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
                g_LinkGroup[ch] = groups[ch];
            // A head channel h carries group number h + 1 (index 0 heads group 1, index 2 heads
            // group 3). Each head's CHANNEL_FIELDS slots are all copied to its members at once,
            // which is why CH2 takes CH1's level as soon as Link Out is confirmed.
            for (int h = 0; h < OUTPUT_CHANNELS; ++h)
                if (g_LinkGroup[h] == h + 1)
                    for (int slot = 0; slot < CHANNEL_FIELDS; ++slot)
                        CopyToLinkedChannels(h, slot, GetSafeHwnd());
        }
        // Sent after either branch so the page looks at its selection again under the new groups.
        // The test then finds both members of the selected pair pressed.
        SendMessage(page->GetSafeHwnd(), IDC_CHAN_SELECT, 0, 0);
    }
};

// Fixture whose main window stores what the page reports, with the parameter table at its defaults
// before and after each test.
class WinChanStoreTest : public WinChanTest {
protected:
    void SetUp() override
    {
        // Defaults and live sending are set before the base SetUp builds the page, so the page
        // starts from the default table. The send flags and the main window's records are cleared
        // afterwards, so a test sees only what it caused.
        LoadParamDefaults();
        g_LiveSend = 1;
        WinChanTest::SetUp();
        ClearSendFlags();
        main->seen.clear();
        main->values.clear();
    }
    std::unique_ptr<MainStandIn> MakeMain() override { return std::make_unique<StoringMain>(); }
    void TearDown() override
    {
        WinChanTest::TearDown();
        // Reloading the defaults keeps this test's writes out of the global table that other tests
        // read.
        LoadParamDefaults();
    }
    static void ClearSendFlags()
    {
        // dirty is what Flagged reads, so clearing it lets a test tell which parameters its own
        // step touched.
        for (ParamRecord& r : g_Param)
            r.dirty = 0;
    }
    static int Value(int param) { return g_Param[param].value.load(); }
    static bool Flagged(int param) { return g_Param[param].dirty.load() != 0; }

    void ResetOutDefault()
    {
        // The hook answers the Reset Out question with the message box's second button, which
        // gives the default role map; the first button sets every channel to Null. Pump(5) lets
        // the posted page messages reach StoringMain before the store is read.
        CDialog::SetModalHookForTesting([](CDialog& d) { dynamic_cast<CMyMessBox&>(d).m_btn[1]->click(); });
        ev::Click(&page->m_btnFunction[CHAN_BTN_RESET_OUT]);
        ev::Pump(5);
    }
    void LinkOut(int direction)
    {
        // The direction is captured by value because the hook runs later, when the modal dialog
        // opens. It ticks that radio before confirming with OK.
        CDialog::SetModalHookForTesting([direction](CDialog& d) {
            auto& joint = dynamic_cast<CWinK300Joint&>(d);
            joint.m_radio[direction]->setChecked(true);
            joint.m_btnOk->click();
        });
        ev::Click(&page->m_btnFunction[CHAN_BTN_LINK_OUT]);
        ev::Pump(5);
    }
};

TEST_F(WinChanStoreTest, ResetOutWritesRolesAndCrossoverDefaults)
{
    ResetOutDefault();
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        const int type = g_DefaultOutputMap[ch];
        EXPECT_EQ(Value(PARAM_CH_SPEAKER_TYPE + ch), type) << ch;
        EXPECT_TRUE(Flagged(PARAM_CH_SPEAKER_TYPE + ch)) << ch;
        // Crossover parameters are two per channel, so channel ch sits at 2 * ch: CH9 (index 8) at
        // +16 and CH13 (index 12) at +24, the offsets checked below.
        EXPECT_EQ(Value(PARAM_HP_FREQ + 2 * ch), g_HpDefaultFreq[type]) << ch;
        EXPECT_EQ(Value(PARAM_LP_FREQ + 2 * ch), g_LpDefaultFreq[type]) << ch;
        // 8 and 9 are the Butterworth slope-1 high- and low-pass codes of the filter table in the
        // encoding tests, the low-pass code being the high-pass one plus 1.
        EXPECT_EQ(Value(PARAM_HP_TYPE + 2 * ch), 8) << ch;  // Butterworth 12 dB/oct
        EXPECT_EQ(Value(PARAM_LP_TYPE + 2 * ch), 9) << ch;
    }
    // CH9 FL-Woofer: 50 / 250 Hz; CH13 L-Subwoofer 21 / 50 Hz.
    EXPECT_EQ(Value(PARAM_HP_FREQ + 16), 50);
    EXPECT_EQ(Value(PARAM_LP_FREQ + 16), 250);
    EXPECT_EQ(Value(PARAM_HP_FREQ + 24), 21);
    EXPECT_EQ(Value(PARAM_LP_FREQ + 24), 50);

    // The first button resets instead to the Null role, whose crossover default is the full 20 to
    // 20000 Hz range.
    CDialog::SetModalHookForTesting([](CDialog& d) { dynamic_cast<CMyMessBox&>(d).m_btn[0]->click(); });
    ev::Click(&page->m_btnFunction[CHAN_BTN_RESET_OUT]);
    ev::Pump(5);
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        EXPECT_EQ(Value(PARAM_CH_SPEAKER_TYPE + ch), 0) << ch;
        EXPECT_EQ(Value(PARAM_HP_FREQ + 2 * ch), 20) << ch;
        EXPECT_EQ(Value(PARAM_LP_FREQ + 2 * ch), 20000) << ch;
    }
}

TEST_F(WinChanStoreTest, LinkOutPairsTheChannelsAndLevelsFollow)
{
    ResetOutDefault();
    // 5795 is level 795 with the 5000 phase-0 flag, and 700 has no flag. Page and store are both
    // given CH1's value so they agree before linking.
    page->ShowItemValue(CHAN_ITEM_LEVEL + 0, 5795);  // CH1 -20.5 dB, 0 degrees
    SetParam(PARAM_CH_LEVEL + 0, 5795);
    SetParam(PARAM_CH_LEVEL + 1, 700);  // CH2 -30.0 dB, 180 degrees
    ClearSendFlags();

    LinkOut(0);  // left to right: keyed on the left roles
    // Each pair is headed by its even index with group number head + 1. Indices 10 and 11 stay
    // ungrouped.
    const int expected[OUTPUT_CHANNELS] = {1, 1, 3, 3, 5, 5, 7, 7, 9, 9, 0, 0, 13, 13, 15, 15};
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
        EXPECT_EQ(g_LinkGroup[ch], expected[ch]) << ch;
    EXPECT_EQ(page->m_btnFunction[CHAN_BTN_LINK_OUT].Check(), 2);
    // CH2 takes CH1's level and keeps its own phase.
    EXPECT_EQ(Value(PARAM_CH_LEVEL + 1), 795);
    EXPECT_TRUE(Flagged(PARAM_CH_LEVEL + 1));
    // Both channels of the selected pair are pressed.
    EXPECT_EQ(page->m_btnSelect[0].Check(), 2);
    EXPECT_EQ(page->m_btnSelect[1].Check(), 2);
    EXPECT_EQ(page->m_btnSelect[2].Check(), 1);

    // A fader step on CH1 reaches CH2 through the group, each with its phase.
    ClearSendFlags();
    ev::Wheel(&page->m_faderLevel[0], 120);
    // One wheel notch raises CH1 by one level unit, from 5795 to 5796. CH2 goes from 795 to 796
    // with its phase flag still off.
    EXPECT_EQ(Value(PARAM_CH_LEVEL + 0), 5796);
    EXPECT_EQ(Value(PARAM_CH_LEVEL + 1), 796);
    EXPECT_TRUE(Flagged(PARAM_CH_LEVEL + 1));
    // Mute and delay stay per channel.
    ev::Click(&page->m_btnMute[0]);
    ev::Pump(5);
    // Mute is not carried through the group copy, so CH2 stays unmuted.
    EXPECT_EQ(Value(PARAM_CH_MUTE + 0), 1);
    EXPECT_EQ(Value(PARAM_CH_MUTE + 1), 0);

    // Off: the groups are gone.
    ev::Click(&page->m_btnFunction[CHAN_BTN_LINK_OUT]);
    ev::Pump(5);
    // Ends as AutoLink's off branch does: every group is 0 and the button is drawn unpressed (1).
    for (int g : g_LinkGroup)
        EXPECT_EQ(g, 0);
    EXPECT_EQ(page->m_btnFunction[CHAN_BTN_LINK_OUT].Check(), 1);

    // Right to left: the right roles head the groups.
    LinkOut(1);
    // Now the odd indices head: group 2 is headed by index 1 and group 16 by index 15.
    EXPECT_EQ(g_LinkGroup[0], 2);
    EXPECT_EQ(g_LinkGroup[1], 2);
    EXPECT_EQ(g_LinkGroup[14], 16);
}

}  // namespace
