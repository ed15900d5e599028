// The output-channel page's items, selection, strip edits and keyboard navigation, driven
// through its controls on a stand-in main window.
#include "channel_page_fixture.h"

#include "device/params/param_store.h"
#include "support/widget_events.h"

#include <QLineEdit>
#include <QRegion>

namespace {

QString Caption(const CGDI_Button& b) { return b.GetWindowText(); }

TEST_F(WinChanTest, ItemRoundTrips)
{
    struct Case {
        const char* what;
        int item;
        int shown;
        int read;  // GetItemValue afterwards
    };
    const Case cases[] = {
        {"master OFF", CHAN_ITEM_MASTER_VOLUME, 5000, 5000},
        {"master unit OFF form", CHAN_ITEM_MASTER_VOLUME, 0, 5000},
        {"master +6.0", CHAN_ITEM_MASTER_VOLUME, 6060, 6060},
        {"master -20.5", CHAN_ITEM_MASTER_VOLUME, 5795, 5795},
        {"master above range", CHAN_ITEM_MASTER_VOLUME, 6400, 6060},
        {"master mute on", CHAN_ITEM_MASTER_MUTE, 1, 1},
        {"master mute off", CHAN_ITEM_MASTER_MUTE, 0, 0},
        {"level -20.5 at 0 degrees", CHAN_ITEM_LEVEL + 3, 5795, 5795},
        {"level -20.5 at 180 degrees", CHAN_ITEM_LEVEL + 3, 795, 795},
        {"level OFF at 180 degrees", CHAN_ITEM_LEVEL + 0, 0, 0},
        {"level OFF at 0 degrees", CHAN_ITEM_LEVEL + 15, 5000, 5000},
        {"level -60.0 is OFF", CHAN_ITEM_LEVEL + 15, 400, 0},
        {"level 0 dB", CHAN_ITEM_LEVEL + 7, 1000, 1000},
        {"level above range", CHAN_ITEM_LEVEL + 7, 6100, 6000},
        {"delay 48 samples", CHAN_ITEM_DELAY + 2, 1000, 1000},
        {"delay 195 samples", CHAN_ITEM_DELAY + 2, 4062, 4062},
        {"delay 1 sample", CHAN_ITEM_DELAY + 15, 21, 21},
        {"delay beyond 20 ms", CHAN_ITEM_DELAY + 15, 65535, 20000},
        {"mute on", CHAN_ITEM_MUTE + 4, 1, 1},
        {"mute off", CHAN_ITEM_MUTE + 4, 0, 0},
        {"speaker type", CHAN_ITEM_TYPE + 6, 16, 16},
        {"3D", CHAN_ITEM_3D, 1, 1},
        {"DBB", CHAN_ITEM_DBB, 5, 1},
        {"bridge", CHAN_ITEM_BRIDGE, 1, 1},
    };
    for (const Case& c : cases) {
        page->ShowItemValue(c.item, c.shown);
        EXPECT_EQ(page->GetItemValue(c.item), c.read) << c.what;
    }
    // The delay round trip holds in every unit.
    for (int unit : {1, 2}) {
        page->m_comboUnit.setCurrentIndex(unit);
        emit page->m_comboUnit.activated(unit);
        ev::Pump(5);
        page->ShowItemValue(CHAN_ITEM_DELAY + 2, 1000);
        EXPECT_EQ(page->m_boxDelay[2].RawValue(), 48) << unit;
        EXPECT_EQ(page->GetItemValue(CHAN_ITEM_DELAY + 2), 1000) << unit;
    }
    // Items 34..49 read the level the channel holds (here +10 dB, which the box shows only
    // clamped) with the phase button's flag, and show nothing; items above 84 read 0.
    g_Param[PARAM_CH_LEVEL + 3].value = 1100;
    page->ShowItemValue(CHAN_ITEM_LEVEL + 3, 5795);
    EXPECT_EQ(page->GetItemValue(CHAN_ITEM_PHASE + 3), 6100);
    page->ShowItemValue(CHAN_ITEM_PHASE + 3, 0);
    EXPECT_EQ(page->GetItemValue(CHAN_ITEM_LEVEL + 3), 5795);
    g_Param[PARAM_CH_LEVEL + 3].value = 0;
    EXPECT_EQ(page->GetItemValue(85), 0);
    EXPECT_EQ(page->GetItemValue(-1), 0);
    page->ShowItemValue(90, 1);
    EXPECT_TRUE(main->TakeValues().empty());
}

TEST_F(WinChanTest, ReportedLevelsShowInTheStrip)
{
    page->ShowItemValue(CHAN_ITEM_LEVEL, 5795);
    EXPECT_EQ(page->m_boxLevel[0].ShownText(), QStringLiteral("-20.5dB"));
    EXPECT_EQ(page->m_faderLevel[0].RawValue(), -205);
    EXPECT_EQ(page->m_btnPhase[0].Check(), 1);
    EXPECT_EQ(Caption(page->m_btnPhase[0]), QStringLiteral("0'"));

    page->ShowItemValue(CHAN_ITEM_LEVEL, 0);
    EXPECT_EQ(page->m_boxLevel[0].ShownText(), QStringLiteral("OFF"));
    // The fader is kept to its range as the value arrives, not only when it paints.
    EXPECT_EQ(page->m_faderLevel[0].RawValue(), -600);
    EXPECT_EQ(page->m_btnPhase[0].Check(), 2);
    EXPECT_EQ(Caption(page->m_btnPhase[0]), QStringLiteral("180'"));

    // A channel not on the page takes the value all the same.
    page->ShowItemValue(CHAN_ITEM_LEVEL + 12, 0);
    EXPECT_EQ(page->m_faderLevel[12].RawValue(), -600);
    page->ShowItemValue(CHAN_ITEM_MASTER_VOLUME, 0);
    EXPECT_EQ(page->m_faderMaster.RawValue(), -600);
    EXPECT_EQ(page->m_boxMaster.ShownText(), QStringLiteral("OFF"));

    // A type of 32 or more changes nothing.
    page->ShowItemValue(CHAN_ITEM_TYPE + 1, 7);
    page->ShowItemValue(CHAN_ITEM_TYPE + 1, 40);
    EXPECT_EQ(page->m_nSpeakerType[1], 7);
    EXPECT_EQ(Caption(page->m_btnType[1]), QStringLiteral("FR-Tweeter"));
    EXPECT_TRUE(main->TakeValues().empty());  // shown values are not reported back
}

TEST_F(WinChanTest, DelayUnitChangesOnlyTheDisplay)
{
    page->ShowItemValue(CHAN_ITEM_DELAY, 1000);
    EXPECT_EQ(page->m_boxDelay[0].ShownText(), QStringLiteral("1.000"));
    page->m_comboUnit.setCurrentIndex(1);
    emit page->m_comboUnit.activated(1);
    ev::Pump(5);
    EXPECT_EQ(page->m_boxDelay[0].ShownText(), QStringLiteral("34.60"));
    EXPECT_EQ(page->m_boxDelay[9].DisplayType(), DISPLAY_SAMPLES_CM);
    page->m_comboUnit.setCurrentIndex(2);
    emit page->m_comboUnit.activated(2);
    ev::Pump(5);
    EXPECT_EQ(page->m_boxDelay[0].ShownText(), QStringLiteral("13.62"));
    EXPECT_TRUE(main->Seen(WM_PAGE_VALUE).empty());
    EXPECT_EQ(page->m_boxDelay[0].RawValue(), 48);
}

// After a language switch refills the unit list the list marks the unit shown, so the
// first Down key goes on to the next unit, visibly.
TEST_F(WinChanTest, TheUnitListMarksTheShownUnitAfterALanguageSwitch)
{
    page->ShowItemValue(CHAN_ITEM_DELAY, 1000);
    page->m_comboUnit.setCurrentIndex(1);
    emit page->m_comboUnit.activated(1);
    ev::Pump(5);
    ASSERT_EQ(page->m_boxDelay[0].ShownText(), QStringLiteral("34.60"));
    g_Language = LANG_ZH_TW;
    for (int item = 0; item <= CHAN_TEXT_ITEM_LAST; ++item)
        page->RefreshText(item);
    g_Language = LANG_EN;
    ev::Pump(5);
    EXPECT_EQ(page->m_comboUnit.currentText(), page->m_comboUnit.itemText(1)) << "the list marks Cm";
    EXPECT_EQ(page->m_boxDelay[0].ShownText(), QStringLiteral("34.60"));
    ev::Key(&page->m_comboUnit, Qt::Key_Down);
    ev::Pump(5);
    EXPECT_EQ(page->m_comboUnit.GetCurSel(), 2);
    EXPECT_EQ(page->m_boxDelay[0].ShownText(), QStringLiteral("13.62")) << "one Down: inches";
}

TEST_F(WinChanTest, SelectionPressesTheLinkGroupAndShowsOneStrip)
{
    g_LinkGroup[2] = g_LinkGroup[5] = g_LinkGroup[11] = 3;
    SendMessage(Page(), IDC_CHAN_SELECT, 5, 5);
    // The main window heard of it before the handler returned.
    EXPECT_EQ(main->Seen(WM_SELECT_CHANNEL), (std::vector<Notification>{{WM_SELECT_CHANNEL, 0, 5}}));
    EXPECT_EQ(page->m_nCurChannel, 5);
    for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
        const bool pressed = j == 2 || j == 5 || j == 11;
        EXPECT_EQ(page->m_btnSelect[j].Check(), pressed ? 2 : 1) << j;
        EXPECT_EQ(page->m_btnType[j].Check(), pressed ? 2 : 1) << j;
        EXPECT_EQ(page->m_btnType[j].Frame(), pressed ? 1 : 0) << j;
        const bool onPage = j == 5;
        for (QWidget* w : std::initializer_list<QWidget*>{&page->m_btnPhase[j], &page->m_btnMute[j],
                                                          &page->m_boxLevel[j], &page->m_boxDelay[j]})
            EXPECT_EQ(w->y() >= 0, onPage) << j;
        EXPECT_EQ(page->m_faderLevel[j].y() >= 0 && page->m_faderLevel[j].ShowFlag(), onPage) << j;
    }
    EXPECT_EQ(page->m_btnPhase[5].geometry(), QRect(179, 109, 42, 20));
    EXPECT_EQ(page->m_boxLevel[5].geometry(), QRect(103, 109, 48, 20));
    EXPECT_EQ(page->m_faderLevel[5].geometry(), QRect(24, 139, 202, 11));
    EXPECT_EQ(page->m_boxDelay[5].geometry(), QRect(54, 432, 48, 20));
    EXPECT_EQ(page->m_btnPhase[0].geometry(), QRect(179, -1000, 42, 20));

    // The red frames follow the pressed select buttons: three frames.
    const QImage shot = Shot();
    auto red = [&](int x, int y) { return ev::Rgb(shot, x, y) == 0xFF0000u; };
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
        const RECT f = SelectionFrameRect(ch, PageScale{});
        const bool framed = ch == 2 || ch == 5 || ch == 11;
        // The left and right edges (the top and bottom rows of the two grid rows touch).
        EXPECT_EQ(red(f.left, (f.top + f.bottom) / 2), framed) << ch;
        EXPECT_EQ(red(f.right - 1, (f.top + f.bottom) / 2), framed) << ch;
    }

    // A click on the pressed select button keeps it pressed.
    main->seen.clear();
    ev::Click(&page->m_btnSelect[5]);
    ev::Pump(5);
    EXPECT_EQ(page->m_btnSelect[5].Check(), 2);
    EXPECT_EQ(main->Seen(WM_SELECT_CHANNEL).size(), 1u);
}

TEST_F(WinChanTest, ChannelsOutsideThePageDoNothing)
{
    SendMessage(Page(), IDC_CHAN_SELECT, 16, 16);
    SendMessage(Page(), IDC_CHAN_SELECT, 0, -1);
    SendMessage(Page(), IDC_CHAN_PHASE, 16, 16);
    SendMessage(Page(), IDC_CHAN_MUTE, 99, 99);
    SendMessage(Page(), IDC_CHAN_LEVEL_BOX, 16, 0);
    SendMessage(Page(), IDC_CHAN_LEVEL_FADER, static_cast<WPARAM>(-1), 0);
    SendMessage(Page(), IDC_CHAN_DELAY_BOX, 20, 0);
    SendMessage(Page(), IDC_CHAN_TYPE, 16, 16);
    SendMessage(Page(), IDC_CHAN_FUNCTION, 27, 27);
    SendMessage(Page(), IDC_CHAN_PICTURE, 21, 21);
    ev::Pump(5);
    EXPECT_TRUE(main->seen.empty());
    EXPECT_EQ(page->m_nCurChannel, 0);
    // A type command without a menu channel does nothing.
    SendMessage(Page(), ID_SPEAKER_TYPE_FIRST + 3, 0, 0);
    EXPECT_TRUE(main->seen.empty());
    EXPECT_EQ(page->m_nSpeakerType[0], 0);
}

TEST_F(WinChanTest, StripEditsReachTheMainWindow)
{
    page->ShowItemValue(CHAN_ITEM_LEVEL, 5000);  // 0 degrees, OFF
    // Typing a level: the fader follows in tenths and the value carries the phase flag.
    QLineEdit* edit = page->m_boxLevel[0].Edit();
    ev::Type(edit, QStringLiteral("-20.3"));
    ev::Key(edit, Qt::Key_Return);
    EXPECT_EQ(page->m_faderLevel[0].RawValue(), -203);
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_LEVEL, 5797}}));
    EXPECT_EQ(page->m_nLastItem, CHAN_ITEM_LEVEL);

    // One wheel step on the fader: the box follows.
    ev::Wheel(&page->m_faderLevel[0], 120);
    EXPECT_EQ(page->m_boxLevel[0].RawValue(), -202);
    EXPECT_EQ(page->m_boxLevel[0].ShownText(), QStringLiteral("-20.2dB"));
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_LEVEL, 5798}}));

    // The phase button: 180 degrees drops the flag of the level the channel holds (stored as
    // the main window stores the step); the caption follows.
    g_Param[PARAM_CH_LEVEL].value = 5798;
    ev::Click(&page->m_btnPhase[0]);
    ev::Pump(5);
    EXPECT_EQ(Caption(page->m_btnPhase[0]), QStringLiteral("180'"));
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_PHASE, 798}}));
    g_Param[PARAM_CH_LEVEL].value = 0;
    EXPECT_EQ(page->m_nLastItem, CHAN_ITEM_PHASE);

    ev::Click(&page->m_btnMute[0]);
    ev::Pump(5);
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_MUTE, 1}}));

    QLineEdit* delay = page->m_boxDelay[0].Edit();
    ev::Type(delay, QStringLiteral("4.0625"));
    ev::Key(delay, Qt::Key_Return);
    EXPECT_EQ(page->m_boxDelay[0].RawValue(), 195);
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_DELAY, 4062}}));

    // The master pair, wheel on the fader and a typed value.
    page->ShowItemValue(CHAN_ITEM_MASTER_VOLUME, 6000);
    ev::Wheel(&page->m_faderMaster, 120);
    EXPECT_EQ(page->m_boxMaster.ShownText(), QStringLiteral("0.1dB"));
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_MASTER_VOLUME, 6001}}));
    ev::Type(page->m_boxMaster.Edit(), QStringLiteral("-7.7"));
    ev::Key(page->m_boxMaster.Edit(), Qt::Key_Return);
    EXPECT_EQ(page->m_faderMaster.RawValue(), -77);
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_MASTER_VOLUME, 5923}}));

    ev::Click(&page->m_btnFunction[CHAN_BTN_MASTER_MUTE]);
    ev::Pump(5);
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_MASTER_MUTE, 1}}));
    EXPECT_EQ(page->m_nLastItem, CHAN_ITEM_MASTER_MUTE);
    for (const Notification& n : main->Seen(WM_PAGE_VALUE))
        EXPECT_EQ(n.wParam, CHANNEL_PAGE_ID);
}

// What the user types into a level box stays theirs while the unit's level arrives and the
// page is laid out at a new size; Enter commits it. Escape cancels typing, so that the next
// click commits nothing.
TEST_F(WinChanTest, TypedTextOutlastsAReportAndALayoutPassAndEscapeCancelsIt)
{
    page->ShowItemValue(CHAN_ITEM_LEVEL, 5800);  // -20.0 dB, 0 degrees
    CMy_Edit_0& level = page->m_boxLevel[0];
    QApplication::setActiveWindow(main.get());
    ev::Click(level, 2);
    ASSERT_TRUE(level.Edit()->hasFocus());
    ev::Type(level.Edit(), QStringLiteral("-12.5"));

    page->ShowItemValue(CHAN_ITEM_LEVEL, 5750);  // -25.0 dB from the unit
    page->m_dScaleX = page->m_dScaleY = page->m_dScale = 1.2;
    page->MoveWindow(0, 36, 1534, 547);
    ev::Pump(3);
    EXPECT_EQ(level.Edit()->text(), QStringLiteral("-12.5")) << "the typed text stays";
    EXPECT_EQ(level.RawValue(), -250) << "the box stores the unit's value";
    EXPECT_EQ(page->m_faderLevel[0].RawValue(), -250);
    EXPECT_TRUE(main->values.empty());

    ev::Key(level.Edit(), Qt::Key_Return);
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_LEVEL, 5875}}));
    EXPECT_EQ(page->m_faderLevel[0].RawValue(), -125);

    ev::Type(level.Edit(), QStringLiteral("-3"));
    ev::Key(level.Edit(), Qt::Key_Escape);
    EXPECT_EQ(level.Edit()->text(), QStringLiteral("-12.5dB"));
    ev::Click(page->m_boxDelay[0], 2);  // the next click leaves the box
    ASSERT_TRUE(page->m_boxDelay[0].Edit()->hasFocus());
    EXPECT_TRUE(main->TakeValues().empty()) << "nothing committed";
    EXPECT_EQ(page->GetItemValue(CHAN_ITEM_LEVEL), 5875);
}

TEST_F(WinChanTest, KeyboardNavigation)
{
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
    ev::Pump(5);
    page->setFocus();
    ev::Pump(5);
    page->m_nLastItem = 0;

    // Tab from 0 leaves the page once and keeps the focus where it is.
    ev::Key(page.get(), Qt::Key_Tab);
    ev::Pump(5);
    EXPECT_EQ(main->Seen(WM_FOCUS_LEAVE_PAGE), (std::vector<Notification>{{WM_FOCUS_LEAVE_PAGE, 20, 1}}));
    EXPECT_EQ(QApplication::focusWidget(), page.get());
    // The next Tab reaches the first level box, which takes the focus and reports nothing.
    ev::Key(page.get(), Qt::Key_Tab);
    ev::Pump(5);
    EXPECT_EQ(QApplication::focusWidget(), page->m_boxLevel[0].Edit());
    EXPECT_EQ(page->m_nLastItem, CHAN_ITEM_LEVEL);
    // Right inside the box is navigation too. The boxes of the channels not on the page are
    // stepped over: the next is CH1's delay box.
    ev::Key(page->m_boxLevel[0].Edit(), Qt::Key_Right);
    ev::Pump(5);
    EXPECT_EQ(QApplication::focusWidget(), page->m_boxDelay[0].Edit());
    EXPECT_EQ(page->m_nLastItem, CHAN_ITEM_DELAY);

    // Left from 0 leaves backwards and wraps to 29; the next Left steps over the delay boxes
    // of CH11 .. CH2 to CH1's.
    main->seen.clear();
    page->m_boxLevel[0].Edit()->setFocus();
    ev::Pump(5);
    page->m_nLastItem = 0;
    ev::Key(page->m_boxLevel[0].Edit(), Qt::Key_Left);
    ev::Pump(5);
    EXPECT_EQ(main->Seen(WM_FOCUS_LEAVE_PAGE),
              (std::vector<Notification>{{WM_FOCUS_LEAVE_PAGE, 20, static_cast<LPARAM>(-1)}}));
    EXPECT_EQ(page->m_nLastItem, 29);
    ev::Key(page->m_boxLevel[0].Edit(), Qt::Key_Left);
    ev::Pump(5);
    EXPECT_EQ(QApplication::focusWidget(), page->m_boxDelay[0].Edit());
    EXPECT_EQ(page->m_nLastItem, CHAN_ITEM_DELAY);
    // Left from the first level box comes to the master box after leaving once.
    page->m_nLastItem = 2;
    ev::Key(page->m_boxDelay[0].Edit(), Qt::Key_Left);
    ev::Key(page->m_boxDelay[0].Edit(), Qt::Key_Left);
    ev::Pump(5);
    EXPECT_EQ(QApplication::focusWidget(), page->m_boxMaster.Edit());
    EXPECT_TRUE(main->Seen(WM_PAGE_VALUE).empty()) << "the focus alone sends nothing";

    // Another channel selected: its boxes are the ones on the page, in the same order and wrap.
    page->OnSelectChannel(0, 6);
    ev::Pump(5);
    page->m_nLastItem = 0;
    std::vector<QWidget*> visited;
    for (int i = 0; i < 4; ++i) {
        ev::Key(QApplication::focusWidget(), Qt::Key_Tab);
        ev::Pump(5);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, (std::vector<QWidget*>{page->m_boxMaster.Edit(), page->m_boxLevel[6].Edit(),
                                              page->m_boxDelay[6].Edit(), page->m_boxDelay[6].Edit()}));
    EXPECT_EQ(page->m_nLastItem, 34) << "past the last delay box, as before";

    // Tab from outside the page never walks the window's focus chain into a box: the page
    // keeps that focus, and no box reports an edit.
    for (int key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        main->seen.clear();
        main->setFocus();
        ev::Pump(5);
        ASSERT_EQ(QApplication::focusWidget(), main.get());
        ev::Key(main.get(), key);
        ev::Pump(5);
        EXPECT_EQ(QApplication::focusWidget(), page.get());
        EXPECT_TRUE(main->Seen(WM_PAGE_VALUE).empty());
    }
    // A click still gives a box the focus.
    ev::Press(&page->m_boxDelay[0], QPoint(3, 3));
    ev::Pump(5);
    EXPECT_EQ(QApplication::focusWidget(), page->m_boxDelay[0].Edit());
}

TEST_F(WinChanTest, LayoutWindowRegionAndScaling)
{
    EXPECT_EQ(page->m_btnSelect[9].geometry(), QRect(648, 72, 45, 24));
    EXPECT_EQ(page->m_btnType[9].geometry(), QRect(693, 72, 96, 24));
    EXPECT_EQ(page->m_btnFunction[CHAN_BTN_MASTER_MUTE].geometry(), QRect(648, 6, 42, 20));
    const QRect pageRect(0, 0, 1279, 456);
    for (int b = 0; b < CHAN_FUNCTION_BUTTONS; ++b) {
        const bool visible =
            b == CHAN_BTN_RESET_OUT || b == CHAN_BTN_LINK_OUT || b == CHAN_BTN_LOCK || b == CHAN_BTN_MASTER_MUTE;
        EXPECT_EQ(pageRect.contains(page->m_btnFunction[b].geometry()), visible) << b;
    }
    EXPECT_EQ(Caption(page->m_btnFunction[CHAN_BTN_RESET_OUT]), QStringLiteral("Reset Out"));
    EXPECT_EQ(Caption(page->m_btnFunction[CHAN_BTN_LINK_OUT]), QStringLiteral("Link Out"));
    EXPECT_EQ(Caption(page->m_btnFunction[CHAN_BTN_LOCK]), QStringLiteral("LockedOut"));
    EXPECT_EQ(Caption(page->m_btnSelect[15]), QStringLiteral("CH16"));
    EXPECT_EQ(page->m_label[0].GetWindowText(), QStringLiteral("Volume"));
    EXPECT_EQ(page->m_label[17].GetWindowText(), QStringLiteral("Unit"));

    // Clicks at (500, 200) of the page reach the EQ page under it.
    EXPECT_FALSE(page->mask().contains(QPoint(500, 200)));
    EXPECT_TRUE(page->mask().contains(QPoint(10, 200)));
    EXPECT_EQ(main->childAt(500, 230), eqPage);
    EXPECT_EQ(main->childAt(20, 60)->parentWidget() == page.get() || main->childAt(20, 60) == page.get(), true);

    // The main window narrows the region to the top strip while locked; WM_SIZE gives the
    // page its own region back.
    page->SetWindowRgn(QRegion(310, 0, 610, 34), TRUE);
    EXPECT_FALSE(page->mask().contains(QPoint(10, 200)));
    PostMessage(Page(), WM_SIZE, SIZE_RESTORED, 0);
    ev::Pump(5);
    EXPECT_TRUE(page->mask().contains(QPoint(10, 200)));
    EXPECT_FALSE(page->mask().contains(QPoint(500, 200)));

    // Twice the width and one and a half the height: positions stretch, sizes follow 1.5.
    page->m_dScaleX = 2.0;
    page->m_dScaleY = 1.5;
    page->m_dScale = 1.5;
    main->resize(2558, 1092);
    page->MoveWindow(0, 45, 2558, 684);
    ev::Pump(5);
    EXPECT_EQ(page->m_btnSelect[0].geometry(), QRect(30, 61, 67, 36));
    EXPECT_EQ(page->m_btnPhase[0].geometry(), QRect(358, 163, 63, 30));
    EXPECT_EQ(page->m_btnPhase[1].geometry(), QRect(358, -1000, 63, 30));
    EXPECT_FALSE(page->mask().contains(QPoint(1000, 300)));
    EXPECT_TRUE(page->mask().contains(QPoint(460, 60)));

    // A factor below 0.5 (a minimised main window) leaves everything where it was.
    page->m_dScaleX = page->m_dScaleY = page->m_dScale = 0.2;
    page->MoveWindow(0, 0, 256, 91);
    ev::Pump(5);
    EXPECT_EQ(page->m_btnSelect[0].geometry(), QRect(30, 61, 67, 36));
}

}  // namespace
