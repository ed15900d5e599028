// Speaker roles and function buttons of the output-channel page: the role menu with its
// conflicts, pictures, Reset Out, Link Out, Lock Out, the link-group editor buttons and the
// bridge switch, with the dialogs scripted through the modal hook.
#include "channel_page_fixture.h"

#include "device/params/param_store.h"
#include "pages/channel/speaker_roles.h"
#include "pages/channel/ui/link_group_dialog.h"
#include "pages/channel/ui/link_out_direction.h"
#include "pages/channel/ui/reset_out_question.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <map>
#include <set>

namespace {

// The link-group and bridge buttons are parked off the page, hidden, out of the user's reach;
// the tests press them as if the page placed them.
void ClickParked(CGDI_Button& button)
{
    ASSERT_TRUE(button.isHidden());
    button.show();
    ev::Click(&button);
    button.hide();
}

// Every command of a menu and its submenus by type.
std::map<int, QAction*> Commands(QMenu& menu)
{
    std::map<int, QAction*> out;
    for (QAction* a : menu.actions()) {
        if (a->menu())
            out.merge(Commands(*a->menu()));
        else if (a->data().isValid())
            out[a->data().toInt()] = a;
    }
    return out;
}

std::set<int> VisiblePictures(const CWinChan& page)
{
    std::set<int> out;
    for (int p = 0; p < CHAN_PICTURES; ++p)
        if (!page.m_btnPicture[p].isHidden())
            out.insert(p);
    return out;
}

class WinChanRolesTest : public WinChanTest {
protected:
    // Opens the roles (Lock Out to "Lock Out").
    void OpenRoles()
    {
        ev::Click(&page->m_btnFunction[CHAN_BTN_LOCK]);
        ev::Pump(5);
        ASSERT_EQ(page->m_btnFunction[CHAN_BTN_LOCK].Check(), 2);
        main->seen.clear();
    }
    // Runs the next modal dialog of type D through `drive`.
    template <class D>
    void OnNextDialog(std::function<void(D&)> drive)
    {
        CDialog::SetModalHookForTesting([drive](CDialog& d) {
            auto* dialog = dynamic_cast<D*>(&d);
            ASSERT_NE(dialog, nullptr);
            drive(*dialog);
        });
    }
    std::vector<int> TypeItemsSent() const
    {
        std::vector<int> out;
        for (const Notification& n : main->Seen(WM_PAGE_VALUE))
            if (n.lParam >= CHAN_ITEM_TYPE && n.lParam < CHAN_ITEM_3D)
                out.push_back(static_cast<int>(n.lParam));
        return out;
    }
};

TEST_F(WinChanRolesTest, LockedRolesOnlySelect)
{
    bool menuOpened = false;
    CWinChan::SetTypeMenuHookForTesting([&](QMenu&) -> QAction* {
        menuOpened = true;
        return nullptr;
    });
    EXPECT_EQ(page->m_btnFunction[CHAN_BTN_LOCK].Check(), 1);
    ev::Click(&page->m_btnType[4]);
    ev::Pump(5);
    EXPECT_FALSE(menuOpened);
    EXPECT_EQ(page->m_nCurChannel, 4);
    EXPECT_EQ(main->Seen(WM_SELECT_CHANNEL), (std::vector<Notification>{{WM_SELECT_CHANNEL, 0, 4}}));
}

TEST_F(WinChanRolesTest, MenuGreysConflictsAndSetsTheRole)
{
    OpenRoles();
    EXPECT_EQ(page->m_btnFunction[CHAN_BTN_LOCK].GetWindowText(), QStringLiteral("Lock Out"));
    page->ShowItemValue(CHAN_ITEM_TYPE + 1, 4);  // CH2 FL-M & T
    page->ShowItemValue(CHAN_ITEM_TYPE + 0, 2);  // CH1's own FL-MID does not grey itself
    std::set<int> greyed;
    int checked = -1;
    CWinChan::SetTypeMenuHookForTesting([&](QMenu& menu) -> QAction* {
        auto commands = Commands(menu);
        EXPECT_EQ(commands.size(), 32u);
        for (auto& [type, action] : commands) {
            if (!action->isEnabled())
                greyed.insert(type);
            if (action->isChecked())
                checked = type;
        }
        EXPECT_EQ(commands[3]->text(), QStringLiteral("Woofer"));
        return commands[3];  // FL-Woofer
    });
    ev::Click(&page->m_btnType[0]);
    ev::Pump(5);
    EXPECT_EQ(greyed, (std::set<int>{1, 2, 4, 6}));
    EXPECT_EQ(checked, 2);
    EXPECT_EQ(page->m_nSpeakerType[0], 3);
    EXPECT_EQ(page->m_btnType[0].GetWindowText(), QStringLiteral("FL-Woofer"));
    // The channel is selected first, then the type goes to the main window.
    ASSERT_EQ(main->seen.size(), 2u);
    EXPECT_EQ(main->seen[0], (Notification{WM_SELECT_CHANNEL, 0, 0}));
    EXPECT_EQ(main->seen[1], (Notification{WM_PAGE_VALUE, 20, CHAN_ITEM_TYPE}));
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_TYPE, 3}}));
    EXPECT_EQ(VisiblePictures(*page), (std::set<int>{1, 2}));

    // A greyed role cannot be chosen.
    CWinChan::SetTypeMenuHookForTesting([](QMenu& menu) -> QAction* { return Commands(menu)[4]; });
    ev::Click(&page->m_btnType[0]);
    ev::Pump(5);
    EXPECT_EQ(page->m_nSpeakerType[0], 3);
    EXPECT_TRUE(main->TakeValues().empty());
}

// Choosing the role the channel plays already sends nothing, so the channel keeps the
// crossover it was tuned to; another role is sent.
TEST_F(WinChanRolesTest, TheRoleChosenAgainSendsNothing)
{
    OpenRoles();
    page->ShowItemValue(CHAN_ITEM_TYPE + 5, 3);  // CH6 FL-Woofer
    int choose = 3;
    CWinChan::SetTypeMenuHookForTesting([&](QMenu& menu) -> QAction* { return Commands(menu)[choose]; });
    ev::Click(&page->m_btnType[5]);
    ev::Pump(5);
    EXPECT_EQ(page->m_nSpeakerType[5], 3);
    EXPECT_TRUE(TypeItemsSent().empty());
    EXPECT_TRUE(main->TakeValues().empty());

    choose = 2;  // FL-MID
    ev::Click(&page->m_btnType[5]);
    ev::Pump(5);
    EXPECT_EQ(page->m_nSpeakerType[5], 2);
    EXPECT_EQ(TypeItemsSent(), (std::vector<int>{CHAN_ITEM_TYPE + 5}));
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_TYPE + 5, 2}}));
    EXPECT_EQ(page->m_btnType[5].GetWindowText(), QStringLiteral("FL-MID"));
}

TEST_F(WinChanRolesTest, PairedChannelsKeepTheRolesLocked)
{
    OpenRoles();
    page->m_btnFunction[CHAN_BTN_LINK_OUT].SetCheckType(2);  // as the main window's auto-link does
    bool menuOpened = false;
    CWinChan::SetTypeMenuHookForTesting([&](QMenu&) -> QAction* {
        menuOpened = true;
        return nullptr;
    });
    ev::Click(&page->m_btnType[2]);
    ev::Pump(5);
    EXPECT_FALSE(menuOpened);
    // While paired, Lock Out falls back to "LockedOut" whenever it is pressed.
    ev::Click(&page->m_btnFunction[CHAN_BTN_LOCK]);  // 2 -> 1
    ev::Pump(5);
    ev::Click(&page->m_btnFunction[CHAN_BTN_LOCK]);  // 1 -> 2, set back to 1 while paired
    ev::Pump(5);
    EXPECT_EQ(page->m_btnFunction[CHAN_BTN_LOCK].Check(), 1);
    EXPECT_EQ(page->m_btnFunction[CHAN_BTN_LOCK].GetWindowText(), QStringLiteral("LockedOut"));
}

TEST_F(WinChanRolesTest, ResetOutDefaultAndEmptied)
{
    OnNextDialog<CMyMessBox>([](CMyMessBox& box) { box.m_btn[1]->click(); });
    ev::Click(&page->m_btnFunction[CHAN_BTN_RESET_OUT]);
    ev::Pump(5);
    std::vector<int> items;
    for (int ch = 0; ch < 16; ++ch)
        items.push_back(CHAN_ITEM_TYPE + ch);
    EXPECT_EQ(TypeItemsSent(), items);
    const std::vector<PageValue> values = main->TakeValues();
    ASSERT_EQ(values.size(), 16u);
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_EQ(values[ch], (PageValue{CHAN_ITEM_TYPE + ch, g_DefaultOutputMap[ch]}));
    EXPECT_EQ(page->m_btnType[0].GetWindowText(), QStringLiteral("FL-Tweeter"));
    EXPECT_EQ(page->m_btnType[10].GetWindowText(), QStringLiteral("FC-Midrange"));
    EXPECT_EQ(page->m_btnType[15].GetWindowText(), QStringLiteral("R-SURR"));
    EXPECT_EQ(VisiblePictures(*page), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 11, 13, 15, 16, 17, 19, 20}));

    main->seen.clear();
    OnNextDialog<CMyMessBox>([](CMyMessBox& box) { box.m_btn[0]->click(); });
    ev::Click(&page->m_btnFunction[CHAN_BTN_RESET_OUT]);
    ev::Pump(5);
    EXPECT_EQ(TypeItemsSent(), items);
    for (const PageValue& v : main->TakeValues())
        EXPECT_EQ(v.value, 0);
    EXPECT_TRUE(VisiblePictures(*page).empty());
    EXPECT_EQ(page->m_btnType[3].GetWindowText(), QStringLiteral("Null"));
}

TEST_F(WinChanRolesTest, ResetOutCancelledChangesNothing)
{
    page->ShowItemValue(CHAN_ITEM_TYPE + 2, 13);
    for (auto drive : std::vector<std::function<void(CMyMessBox&)>>{
             [](CMyMessBox& box) { box.m_btn[2]->click(); },
             [](CMyMessBox& box) {
                 QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                 QApplication::sendEvent(&box, &esc);
             },
             [](CMyMessBox& box) {
                 // Enter never presses "Emptied", even with the focus on it.
                 box.m_btn[0]->setFocus();
                 QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                 QApplication::sendEvent(box.m_btn[0], &enter);
                 if (box.IsModalRunning())
                     box.m_btn[2]->click();
             },
         }) {
        OnNextDialog<CMyMessBox>(drive);
        ev::Click(&page->m_btnFunction[CHAN_BTN_RESET_OUT]);
        ev::Pump(5);
        EXPECT_TRUE(main->Seen(WM_PAGE_VALUE).empty());
        EXPECT_EQ(page->m_nSpeakerType[2], 13);
    }
}

TEST_F(WinChanRolesTest, LinkOutAsksTheDirection)
{
    OnNextDialog<CWinK300Joint>([](CWinK300Joint& d) {
        d.m_radio[1]->setChecked(true);
        d.m_btnOk->click();
    });
    ev::Click(&page->m_btnFunction[CHAN_BTN_LINK_OUT]);
    ev::Pump(5);
    EXPECT_EQ(main->Seen(WM_AUTO_LINK), (std::vector<Notification>{{WM_AUTO_LINK, 1, 2}}));
    EXPECT_EQ(page->m_btnFunction[CHAN_BTN_LINK_OUT].Check(), 2);

    // Off again: the main window clears the groups.
    main->seen.clear();
    ev::Click(&page->m_btnFunction[CHAN_BTN_LINK_OUT]);
    ev::Pump(5);
    EXPECT_EQ(main->Seen(WM_AUTO_LINK), (std::vector<Notification>{{WM_AUTO_LINK, 0, 0}}));

    // Cancelled: the button is released and nothing is asked of the main window.
    main->seen.clear();
    OnNextDialog<CWinK300Joint>([](CWinK300Joint& d) { d.m_btnCancel->click(); });
    ev::Click(&page->m_btnFunction[CHAN_BTN_LINK_OUT]);
    ev::Pump(5);
    EXPECT_TRUE(main->Seen(WM_AUTO_LINK).empty());
    EXPECT_EQ(page->m_btnFunction[CHAN_BTN_LINK_OUT].Check(), 1);
}

TEST_F(WinChanRolesTest, PictureClickSelectsTheChannelOfItsRole)
{
    g_Param[PARAM_CH_SPEAKER_TYPE + 6].value = 16;
    g_Param[PARAM_CH_SPEAKER_TYPE + 2].value = 15;
    SendMessage(Page(), IDC_CHAN_PICTURE, 8, 8);
    ev::Pump(5);
    EXPECT_EQ(page->m_nCurChannel, 2);
    main->seen.clear();
    SendMessage(Page(), IDC_CHAN_PICTURE, 0, 0);  // nobody holds FL-Tweeter
    ev::Pump(5);
    EXPECT_TRUE(main->seen.empty());
    g_Param[PARAM_CH_SPEAKER_TYPE + 6].value = 0;
    g_Param[PARAM_CH_SPEAKER_TYPE + 2].value = 0;
}

TEST_F(WinChanRolesTest, LinkGroupButtonsEditAndDissolveGroups)
{
    // Link button 3 (CH4): join CH6 in the editor, OK.
    OnNextDialog<CJointCH>([](CJointCH& d) {
        EXPECT_EQ(d.m_nCurrent, 4);
        EXPECT_EQ(d.m_nCount, 16);
        const RECT c = d.m_rcCircle[5];
        const QPoint at((c.left + c.right) / 2, (c.top + c.bottom) / 2);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), d.mapToGlobal(QPointF(at)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&d, &release);
        d.m_btnOk->click();
    });
    ClickParked(page->m_btnFunction[3]);
    ev::Pump(5);
    EXPECT_EQ(g_LinkGroup[3], 4);
    EXPECT_EQ(g_LinkGroup[5], 4);
    EXPECT_EQ(page->m_btnFunction[3].Check(), 2);
    EXPECT_EQ(page->m_nCurChannel, 3);
    EXPECT_EQ(page->m_btnSelect[5].Check(), 2);
    EXPECT_TRUE(main->Seen(WM_AUTO_LINK).empty());  // the edited groups stand

    // Off: the group is dissolved and its former head selected.
    SendMessage(Page(), IDC_CHAN_SELECT, 0, 0);
    ClickParked(page->m_btnFunction[3]);
    ev::Pump(5);
    EXPECT_EQ(g_LinkGroup[3], 0);
    EXPECT_EQ(g_LinkGroup[5], 0);
    EXPECT_EQ(page->m_nCurChannel, 3);
    EXPECT_EQ(page->m_btnSelect[5].Check(), 1);

    // OK without a group ends as a cancel: the groups and the button stay as they were.
    OnNextDialog<CJointCH>([](CJointCH& d) { d.m_btnOk->click(); });
    ClickParked(page->m_btnFunction[7]);
    ev::Pump(5);
    EXPECT_EQ(page->m_btnFunction[7].Check(), 1);
    for (int g : g_LinkGroup)
        EXPECT_EQ(g, 0);
    // Buttons 12..16 act on nothing.
    main->seen.clear();
    for (int b = 12; b <= 16; ++b)
        SendMessage(Page(), IDC_CHAN_FUNCTION, b, b);
    EXPECT_TRUE(main->seen.empty());
}

TEST_F(WinChanRolesTest, SwitchesAndUnits)
{
    ev::Click(&page->m_btnFunction[CHAN_BTN_3D]);
    ev::Click(&page->m_btnFunction[CHAN_BTN_DBB]);
    ev::Pump(5);
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_3D, 1}, {CHAN_ITEM_DBB, 1}}));
    EXPECT_EQ(page->m_nLastItem, CHAN_ITEM_DBB);

    page->ShowItemValue(CHAN_ITEM_DELAY + 4, 1000);
    ev::Click(&page->m_btnFunction[CHAN_BTN_UNIT_INCH]);
    ev::Pump(5);
    EXPECT_EQ(page->m_btnFunction[CHAN_BTN_UNIT_MS].Check(), 1);
    EXPECT_EQ(page->m_btnFunction[CHAN_BTN_UNIT_INCH].Check(), 2);
    EXPECT_EQ(page->m_boxDelay[4].ShownText(), QStringLiteral("13.62"));
    EXPECT_EQ(page->m_comboUnit.GetCurSel(), 0);  // the combo keeps its choice
}

TEST_F(WinChanRolesTest, BridgeMovesTheSelectionOffCh10)
{
    SendMessage(Page(), IDC_CHAN_SELECT, 9, 9);
    main->seen.clear();
    ClickParked(page->m_btnFunction[CHAN_BTN_BRIDGE]);
    ev::Pump(5);
    EXPECT_EQ(page->m_nCurChannel, 8);
    EXPECT_FALSE(page->m_btnSelect[9].isEnabled());
    EXPECT_FALSE(page->m_btnType[9].isEnabled());
    EXPECT_EQ(page->m_btnFunction[CHAN_BTN_BRIDGE].GetWindowText(), QStringLiteral("Bridge"));
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_BRIDGE, 1}}));

    ClickParked(page->m_btnFunction[CHAN_BTN_BRIDGE]);
    ev::Pump(5);
    EXPECT_TRUE(page->m_btnSelect[9].isEnabled());
    EXPECT_EQ(page->m_btnFunction[CHAN_BTN_BRIDGE].GetWindowText(), QStringLiteral("Stereo"));
    EXPECT_EQ(main->TakeValues(), (std::vector<PageValue>{{CHAN_ITEM_BRIDGE, 0}}));
}

// The unit's values on the page: the default roles, levels, delays, mutes and the master.
void ShowUnitValues(CWinChan& page)
{
    for (int ch = 0; ch < 16; ++ch) {
        page.ShowItemValue(CHAN_ITEM_TYPE + ch, g_DefaultOutputMap[ch]);
        page.ShowItemValue(CHAN_ITEM_LEVEL + ch, 5000 + 1000 - 15 * ch);
        page.ShowItemValue(CHAN_ITEM_DELAY + ch, 250 * ch);
    }
    page.ShowItemValue(CHAN_ITEM_LEVEL + 2, 795);  // CH3 at 180 degrees
    page.ShowItemValue(CHAN_ITEM_MUTE + 2, 1);
    page.ShowItemValue(CHAN_ITEM_MASTER_VOLUME, 5940);
}

TEST_F(WinChanRolesTest, Screenshots)
{
    ShowUnitValues(*page);
    SendMessage(Page(), IDC_CHAN_SELECT, 0, 0);
    ev::Pump(5);
    SaveShot(Shot(), "channel_page_all_channels.png");

    // A linked group of three: three frames, CH3's strip on the page.
    g_LinkGroup[2] = g_LinkGroup[3] = g_LinkGroup[6] = 3;
    SendMessage(Page(), IDC_CHAN_SELECT, 2, 2);
    ev::Pump(5);
    const QImage shot = Shot();
    SaveShot(shot, "channel_page_linked_group.png");
    int frames = 0;
    for (int ch = 0; ch < 16; ++ch) {
        const RECT f = SelectionFrameRect(ch, PageScale{});
        frames += ev::Rgb(shot, f.left, (f.top + f.bottom) / 2) == 0xFF0000u;
    }
    EXPECT_EQ(frames, 3);
    // The picture the main window composes under its lock cover holds the controls as the
    // window shows them.
    CDC composed;
    composed.CreateBitmap(1279, 728);
    composed.BitBlt(0, 0, 1279, 728, main->Back(), 0, 0);
    page->DrawControls(&composed);
    for (QWidget* w : std::initializer_list<QWidget*>{&page->m_btnType[2], &page->m_btnPhase[2],
                                                      &page->m_btnFunction[CHAN_BTN_RESET_OUT]}) {
        const QRect box = w->geometry().translated(0, 30);
        EXPECT_EQ(composed.Image().copy(box), shot.copy(box).convertToFormat(composed.Image().format()));
    }

    // A locked-out channel: bridged, CH10 takes no selection; the roles are locked.
    for (int& g : g_LinkGroup)
        g = 0;
    SendMessage(Page(), IDC_CHAN_SELECT, 9, 9);
    ClickParked(page->m_btnFunction[CHAN_BTN_BRIDGE]);
    ev::Pump(5);
    ASSERT_FALSE(page->m_btnSelect[9].isEnabled());
    SaveShot(Shot(), "channel_page_locked_out_ch10.png");
    ev::Click(&page->m_btnSelect[9]);
    ev::Pump(5);
    EXPECT_EQ(page->m_nCurChannel, 8);
}

}  // namespace
