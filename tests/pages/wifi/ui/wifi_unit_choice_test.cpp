// The WiFi client choice, run modally offscreen as the main window runs it and driven from
// the test hook: the listed addresses, its texts in each language, a double click with
// either button, the ways to close it without one, and a click beside the rows.
#include "device/wifi/wifi_clients.h"
#include "pages/wifi/ui/wifi_unit_choice.h"
#include "support/widget_events.h"
#include "text/lang_text.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The centre of a row of the list, in the list's viewport.
QPoint RowCentre(QTableWidget* list, int row)
{
    // The rectangle is in viewport coordinates, so mouse events built from it must go to
    // list->viewport(), not to the list itself.
    const QRect r = list->visualItemRect(list->item(row, 0));
    return r.center();
}

// Each test starts and ends with no WiFi clients and English. TearDown also removes the modal
// hook, in case a test stopped before Run could remove it.
class WifiUserDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearWifiClients();
        g_Language = LANG_EN;
    }
    void TearDown() override
    {
        CDialog::SetModalHookForTesting(nullptr);
        ClearWifiClients();
        g_Language = LANG_EN;
    }

    // Runs the dialog as the main window does and drives it from inside the modal loop.
    int Run(const std::function<void(CWinWIFI_User&)>& drive)
    {
        // Only the hook's first call in each Run drives the dialog. A later call during the same
        // modal run does nothing, so a drive is never repeated.
        int calls = 0;
        CDialog::SetModalHookForTesting([&](CDialog& d) {
            if (calls++ > 0)
                return;
            // A few event passes let the dialog lay itself out and fill its list before the drive
            // looks at it.
            ev::Pump(4);
            drive(static_cast<CWinWIFI_User&>(d));
        });
        CWinWIFI_User dlg(&owner);
        dlg.m_nClientIp = 0;
        result = dlg.DoModal();
        chosen = dlg.m_nClientIp;
        CDialog::SetModalHookForTesting(nullptr);
        return result;
    }

    // The units are added in answer order. The third is the one the dialog takes when no row is
    // chosen, as the tests below expect.
    void ThreeUnits()
    {
        AddWifiClient(0xC0A80105u);
        AddWifiClient(0xC0A8010Au);
        AddWifiClient(0x0A00FE02u);
    }

    QWidget owner;
    int result = -1;
    unsigned int chosen = 0;
};

TEST_F(WifiUserDialog, ListsTheAddressesInTheOrderTheyAnswered)
{
    ThreeUnits();
    QStringList rows;
    QString header;
    // The list is read inside the modal loop and the dialog is ended with IDOK. The checks on rows
    // and header run after DoModal has returned.
    Run([&](CWinWIFI_User& d) {
        QTableWidget* list = d.ClientList();
        for (int r = 0; r < list->rowCount(); ++r)
            rows << list->item(r, 0)->text();
        header = list->horizontalHeaderItem(0)->text();
        EXPECT_EQ(list->columnCount(), 1);
        EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_TRUE(list->showGrid());
        // The one column fills the list.
        EXPECT_GE(list->columnWidth(0), list->viewport()->width() - 1);
        // Before any choice the last listed unit is the chosen one.
        EXPECT_EQ(d.m_nClientIp, 0x0A00FE02u);
        // A picture of the dialog is saved in the test output folder; no check reads it.
        QDir().mkpath(QStringLiteral(ORVAN_TEST_OUTPUT_DIR));
        d.grab().save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/wifi_user.png"));
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(rows, (QStringList{"192.168.1.5", "192.168.1.10", "10.0.254.2"}));
    EXPECT_EQ(header, QStringLiteral("Client IP"));
}

// Title, header and button in the language of the program; the button still takes the unit.
TEST_F(WifiUserDialog, SpeaksTheLanguageOfTheProgram)
{
    struct Case {
        int lang;
        const char* tag;
        const char* title;
        const char* header;
        const char* ok;
    };
    const Case cases[] = {
        {LANG_ZH_CN, "zh_cn", "选择WiFi设备", "客户端IP", "确定"},
        {LANG_ZH_TW, "zh_tw", "選擇WiFi設備", "客戶端IP", "確定"},
        {LANG_EN, "en", "Choose a WiFi unit", "Client IP", "OK"},
    };
    ThreeUnits();
    // Each language gets its own modal run over the same three units, so the last unit is the
    // expected address every time.
    for (const Case& c : cases) {
        g_Language = static_cast<std::int8_t>(c.lang);
        std::string title, header, ok;
        Run([&](CWinWIFI_User& d) {
            title = d.GetWindowText();
            header = d.ClientList()->horizontalHeaderItem(0)->text().toStdString();
            auto* button = d.findChild<QPushButton*>();
            ASSERT_NE(button, nullptr);
            ok = button->text().toStdString();
            // The button must be at least as wide as its text needs in each language.
            EXPECT_GE(button->width(), button->sizeHint().width()) << c.tag;
            QDir().mkpath(QStringLiteral(ORVAN_TEST_OUTPUT_DIR));
            d.grab().save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/wifi_user_") + QString::fromLatin1(c.tag) +
                          QStringLiteral(".png"));
            button->click();
        });
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(result, IDOK) << c.tag;
        EXPECT_EQ(chosen, 0x0A00FE02u) << c.tag;
    }
}

TEST_F(WifiUserDialog, ADoubleClickOnARowTakesThatUnit)
{
    ThreeUnits();
    // A double-click with either mouse button on row 1 must take the second address and end with
    // IDOK.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        Run([&](CWinWIFI_User& d) {
            QTableWidget* list = d.ClientList();
            ev::Mouse(list->viewport(), QEvent::MouseButtonDblClick, RowCentre(list, 1), button, button);
        });
        EXPECT_EQ(result, IDOK) << button;
        EXPECT_EQ(chosen, 0xC0A8010Au) << button;
    }
}

TEST_F(WifiUserDialog, ClosingWithoutADoubleClickLeavesTheLastUnit)
{
    ThreeUnits();
    // The close box.
    Run([&](CWinWIFI_User& d) { d.close(); });
    EXPECT_EQ(chosen, 0x0A00FE02u);
    // Escape.
    Run([&](CWinWIFI_User& d) { ev::Key(&d, Qt::Key_Escape); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(chosen, 0x0A00FE02u);
    // The button.
    Run([&](CWinWIFI_User& d) {
        auto* ok = d.findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        ok->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(chosen, 0x0A00FE02u);
}

// OK, by the button or by Enter, takes the unit selected in the list (by a click or the
// arrow keys), not the last one listed; with nothing selected it still takes the last.
TEST_F(WifiUserDialog, OkTakesTheUnitSelectedInTheList)
{
    ThreeUnits();
    // Each case chooses in a different way, then the dialog's result and address are compared with
    // the expected unit.
    const struct {
        const char* how;
        std::function<void(CWinWIFI_User&, QTableWidget*)> choose;
        unsigned int expected;
    } cases[] = {
        {"click on the first row, then the button",
         [](CWinWIFI_User& d, QTableWidget* list) {
             ev::Press(list->viewport(), RowCentre(list, 0));
             ev::Release(list->viewport(), RowCentre(list, 0));
             d.findChild<QPushButton*>()->click();
         },
         0xC0A80105u},
        {"click on the second row, then Enter",
         [](CWinWIFI_User& d, QTableWidget* list) {
             ev::Press(list->viewport(), RowCentre(list, 1));
             ev::Release(list->viewport(), RowCentre(list, 1));
             // Enter goes to the list first. If that did not end the dialog, it is sent to the
             // dialog itself.
             ev::Key(list, Qt::Key_Return);
             if (!d.HasEnded())
                 ev::Key(&d, Qt::Key_Return);
         },
         0xC0A8010Au},
        {"arrow keys to the second row, then the button",
         [](CWinWIFI_User& d, QTableWidget* list) {
             // Focus is given to the list so the keys reach it. Home then Down lands on row 1.
             list->setFocus();
             ev::Key(list, Qt::Key_Home);
             ev::Key(list, Qt::Key_Down);
             d.findChild<QPushButton*>()->click();
         },
         0xC0A8010Au},
        {"nothing selected, the button", [](CWinWIFI_User& d, QTableWidget*) { d.findChild<QPushButton*>()->click(); },
         0x0A00FE02u},
    };
    for (const auto& c : cases) {
        int selected = -2;
        Run([&](CWinWIFI_User& d) {
            QTableWidget* list = d.ClientList();
            c.choose(d, list);
            // selected only feeds the failure message: -1 means no row was selected, and -2 means
            // the drive never reached this point.
            selected = list->selectionModel()->selectedRows().isEmpty()
                           ? -1
                           : list->selectionModel()->selectedRows().front().row();
            // A case that did not close the dialog is ended with IDCANCEL, so it fails on the
            // result check instead of leaving the modal run open.
            if (!d.HasEnded())
                d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(result, IDOK) << c.how;
        EXPECT_EQ(chosen, c.expected) << c.how << " (row selected: " << selected << ")";
    }
}

TEST_F(WifiUserDialog, ADoubleClickBesideTheRowsChangesNothing)
{
    ThreeUnits();
    bool stillOpen = false;
    unsigned int during = 0;
    Run([&](CWinWIFI_User& d) {
        QTableWidget* list = d.ClientList();
        // A point three pixels above the viewport's bottom edge lies below the three rows; the
        // assert confirms rowAt gives -1 there.
        const QPoint below(10, list->viewport()->height() - 3);
        ASSERT_EQ(list->rowAt(below.y()), -1);
        ev::Mouse(list->viewport(), QEvent::MouseButtonDblClick, below, Qt::LeftButton, Qt::LeftButton);
        ev::Pump(4);
        // Read before EndDialog: after the stray double-click the dialog must still be running and
        // shown, with the last unit still chosen.
        stillOpen = d.IsModalRunning() && d.isVisible();
        during = d.m_nClientIp;
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(during, 0x0A00FE02u);
    EXPECT_EQ(result, IDCANCEL);
}

// With no units added the list has no rows, so a double-click hits nothing. Even an end with IDOK
// then leaves the address at 0.
TEST_F(WifiUserDialog, AnEmptyListShowsNoRowsAndGivesNoAddress)
{
    int rows = -1;
    Run([&](CWinWIFI_User& d) {
        rows = d.ClientList()->rowCount();
        ev::Mouse(d.ClientList()->viewport(), QEvent::MouseButtonDblClick, QPoint(10, 10), Qt::LeftButton,
                  Qt::LeftButton);
        ev::Pump(4);
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(chosen, 0u);
}

}  // namespace
