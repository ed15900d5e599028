// The main window's own behaviour, offscreen, with no unit on the cable (the link keeps
// looking and leaves the parameter table to the window): layout, painting, dragging, the
// top bar, menus, sources, file and reset commands, and the dispatch rules.
#include "app/commands.h"
#include "app/file_commands.h"
#include "app/menus.h"
#include "app/ui/about_dlg.h"
#include "device/wifi/wifi_state.h"
#include "pages/channel/channel_items.h"
#include "pages/common/speaker_types.h"
#include "pages/common/value_encodings.h"
#include "pages/eq/eq_item_values.h"
#include "pages/eq/eq_items.h"
#include "pages/eq/eq_layout.h"
#include "pages/mixer/ui/input_mixer.h"
#include "pages/passwords/lock_passwords.h"
#include "pages/passwords/ui/lock_prompt.h"
#include "pages/passwords/ui/password_check.h"
#include "pages/wifi/ui/wifi_unit_choice.h"
#include "platform/ini_settings.h"
#include "support/box_keys.h"
#include "support/interleaved_reply.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <fstream>

namespace {

using namespace apptest;

class MainWindowWidget : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The base SetUp runs first so the fixture's device exists. Unplugging it then means no
        // unit answers during any test here, so only the window and these tests fill the parameter
        // table.
        hid.Unplug();
    }
    // Chooses `id` from the next popup menus and records what they offered.
    void Choose(std::vector<int> ids)
    {
        choices = std::move(ids);
        COrvanDlg::SetPopupHookForTesting([this](const PopupMenu& menu) {
            menus.push_back(menu);
            // An empty list answers 0. Tests also queue 0 explicitly when a popup should be opened
            // only to be inspected.
            if (choices.empty())
                return 0;
            // Ids are taken from the front, one per popup, in the order the popups appear. With
            // Choose({a, b}), the first popup gets a and the second gets b.
            const int id = choices.front();
            choices.erase(choices.begin());
            return id;
        });
    }
    // RECT stores exclusive right and bottom edges, while QRect takes a width and height. For
    // example, {10, 20, 110, 70} becomes QRect(10, 20, 100, 50).
    static QRect Geometry(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

    // Each popup shown while the hook is installed is appended in order. So menus[1] is always the
    // second popup since Choose was called.
    std::vector<PopupMenu> menus;
    // These are the ids still to be answered, front first.
    std::vector<int> choices;
};

// Drives the next file dialog: types `name` and presses Enter on it; a dialog still open
// afterwards is cancelled. A message box that does not come through the program's host
// (Qt's own questions) is counted in `strayBoxes` and closed.
void DriveNextFileDialog(const QString& name, int& strayBoxes, const bool& hostAsking)
{
    // The timer lives on the heap because this function returns before the command opens the
    // dialog. It polls every 5 ms from inside the command's modal loop and deletes itself once it
    // has found the dialog.
    auto* timer = new QTimer();
    // strayBoxes and hostAsking are captured by reference. The caller's variables must therefore
    // outlive the command call that follows, which is the only time the timer can fire.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, &strayBoxes, &hostAsking] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Ticks that find no visible file dialog do nothing. This covers message boxes and the
        // moments before the dialog is shown.
        if (!dialog || !dialog->isVisible())
            return;
        // The timer is stopped before anything else. The nested loops opened below would otherwise
        // let it fire again and drive the same dialog twice.
        timer->stop();
        timer->deleteLater();
        // Runs while the dialog is up, inside the loops the Enter below opens.
        QTimer watch;
        // This watch timer sits on this lambda's stack. That works because the Enter below runs
        // the dialog's accept, and any question it raises, inside this call; the watch is gone
        // once the lambda returns.
        QObject::connect(&watch, &QTimer::timeout, [&strayBoxes, &hostAsking] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // hostAsking is true only while the test's answer callback is showing the program's
            // own box. A modal box seen at any other time was opened by Qt itself, so it is
            // counted and closed with result 0.
            if (box && box->isVisible() && !hostAsking) {
                ++strayBoxes;
                box->done(0);
            }
        });
        watch.start(5);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // A failed ASSERT here only leaves this lambda. The dialog then stays open until the test
        // is aborted.
        ASSERT_TRUE(edit);
        edit->setText(name);
        // Pressing Return accepts the typed name. If the file exists, the program's overwrite
        // question is asked during this call, and the watch above checks it.
        ev::Key(edit, Qt::Key_Return);
        // The dialog can still be up, for example when a name was refused. Rejecting it lets the
        // command's modal call return.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start(5);
}

TEST_F(MainWindowWidget, LayoutFollowsTheWindowSize)
{
    Run([&](COrvanDlg& w) {
        // Settle lets pending layout and paint events run, so geometries are read after the window
        // has laid itself out.
        Settle();
        EXPECT_EQ(w.m_btnTop[TB_SCENES].geometry(), QRect(100, 4, 76, 20));
        EXPECT_EQ(w.m_btnTop[TB_LOCK].geometry(), QRect(464, 4, 76, 20));
        EXPECT_EQ(w.m_btnTop[TB_CONNECTION].geometry(), QRect(1175, 33, 100, 24));
        // Controls that are not used are hidden and parked at -1000, outside any window, so no
        // click can reach them.
        for (int j : {3, 8, 9, 10, 11, 13, 14, 15, 17}) {
            EXPECT_TRUE(w.m_btnTop[j].isHidden()) << j;
            EXPECT_EQ(w.m_btnTop[j].x(), -1000) << j;
        }
        EXPECT_EQ(w.m_lblSpare.y(), -1000);
        EXPECT_EQ(w.m_sldVolume[0].x(), -1000);
        EXPECT_EQ(w.m_cmbOption[2].y(), -1000);
        EXPECT_TRUE(w.m_cmbOption[2].isHidden());
        // The EQ page starts at design y 130 and is 598 high. 130 + 598 = 728, the window's design
        // height.
        EXPECT_EQ(w.m_pageEq.geometry(), QRect(0, 130, 1279, 598));
        EXPECT_EQ(w.m_pageChannel.geometry(), QRect(0, 30, 1279, 456));

        // Twice the width at the same height: twice as wide, as high as designed.
        w.resize(2558, 728);
        Settle();
        EXPECT_DOUBLE_EQ(w.m_dScaleX, 2.0);
        EXPECT_DOUBLE_EQ(w.m_dScale, 1.0);
        EXPECT_DOUBLE_EQ(w.m_pageEq.m_dScaleX, 2.0);
        EXPECT_EQ(w.m_btnTop[TB_SCENES].geometry(), QRect(200, 4, 152, 20));
        EXPECT_EQ(w.m_pageEq.geometry(), QRect(0, 130, 2558, 598));
        EXPECT_EQ(w.m_bkMemDc.m_dc.Width(), 2558) << "the background stretched over the window";
        EXPECT_EQ(w.m_btnTop[TB_EQ_CURVES].x(), -1000);
    });
}

TEST_F(MainWindowWidget, DraggedByTheTopStripOnly)
{
    Run([&](COrvanDlg& w) {
        Settle();
        const QPoint start = w.pos();
        // The drag moves the window by the mouse delta: (750 − 700, 71 − 41) = (50, 30).
        ev::Press(&w, QPoint(700, 41));  // just inside the strip (42 design pixels)
        ev::Drag(&w, QPoint(750, 71));
        ev::Release(&w, QPoint(750, 71));
        EXPECT_EQ(w.pos(), start + QPoint(50, 30));

        const QPoint moved = w.pos();
        // y 42 is the first row below the 42-pixel strip. A press there starts no drag, so the
        // window stays where it is.
        ev::Press(&w, QPoint(700, 42));
        ev::Drag(&w, QPoint(760, 90));
        ev::Release(&w, QPoint(760, 90));
        EXPECT_EQ(w.pos(), moved);

        // Maximised, the strip does not drag.
        Click(w.m_btnTop[TB_MAXIMISE], 30);
        ASSERT_TRUE(w.isMaximized());
        const QPoint maximised = w.pos();
        // Even y 10, well inside the strip, does not move a maximised window.
        ev::Press(&w, QPoint(700, 10));
        ev::Drag(&w, QPoint(760, 90));
        ev::Release(&w, QPoint(760, 90));
        EXPECT_EQ(w.pos(), maximised);
        // The same button toggles back to normal, and minimise is checked next.
        Click(w.m_btnTop[TB_MAXIMISE], 30);
        EXPECT_FALSE(w.isMaximized());
        Click(w.m_btnTop[TB_MINIMISE], 30);
        EXPECT_TRUE(w.isMinimized());
        // The window is restored so the rest of Run works on a normal window.
        w.showNormal();
    });
}

TEST_F(MainWindowWidget, TopBarButtons)
{
    Run([&](COrvanDlg& w) {
        Settle();
        // Close asks; "no" keeps the window.
        boxes.Answer([](const MessageBoxRequest&) { return IDNO; });
        Click(w.m_btnTop[TB_CLOSE], 30);
        Settle();
        EXPECT_EQ(boxes.Count("Whether to exit the program!"), 1);
        EXPECT_TRUE(w.isVisible());
        // The answer is cleared so later questions are no longer answered No.
        boxes.Answer(nullptr);

        // The connection button pauses the link and resumes it with a new connection.
        Click(w.m_btnTop[TB_CONNECTION], 30);
        EXPECT_EQ(g_LinkPause.load(), 1);
        EXPECT_EQ(Caption(w.m_btnTop[TB_CONNECTION]), "click to connect");
        Click(w.m_btnTop[TB_CONNECTION], 30);
        EXPECT_EQ(g_LinkPause.load(), 0);
        EXPECT_EQ(g_Connected.load(), 0);

        // The delay-link window opens beside the main window with its title.
        Click(w.m_btnTop[TB_DELAY_LINK], 30);
        EXPECT_TRUE(w.m_pageDelayLink->isVisible());
        EXPECT_EQ(w.m_pageDelayLink->m_strTitle, "DelayLink");
        EXPECT_TRUE(w.m_pageVolGroup->isHidden());
        for (const auto& panel : w.m_pageDelayLink->m_panel)
            EXPECT_EQ(panel.m_bShowLevel, 0);
        for (const auto& panel : w.m_pageVolGroup->m_panel)
            EXPECT_EQ(panel.m_bShowDelay, 0);

        // An index beyond the bar does nothing.
        SendMessage(w.GetSafeHwnd(), IDC_TOPBAR_BUTTON, 99, 99);
    });
}

TEST_F(MainWindowWidget, OptionsMenuLanguageAboutAndReset)
{
    unitWithoutLink = true;
    std::vector<std::string> about;
    Run(
        [&](COrvanDlg& w) {
            Settle();
            EXPECT_EQ(Caption(w.m_btnTop[TB_CONNECTION]), "unconnected");
            // One id is queued for each Options click below, in order: the language, About, the
            // refused reset, and the accepted reset.
            Choose({ID_LANG_TRADITIONAL, ID_ABOUT, ID_FACTORY_RESET, ID_FACTORY_RESET, 0});
            Click(w.m_btnTop[TB_OPTIONS], 30);
            Settle();
            EXPECT_EQ(g_Language.load(), LANG_ZH_TW);
            // The language choice is also written to the settings file, not only to the running
            // global.
            EXPECT_EQ(CQX_FileData::ReadLanguageSetting(), LANG_ZH_TW);
            EXPECT_EQ(Caption(w.m_btnTop[TB_SCENES]), Text(TXT_MEMORY, 0, LANG_ZH_TW));
            EXPECT_EQ(Caption(w.m_btnTop[TB_CONNECTION]), Text(TXT_CONNECTION, CONNECTION_UNCONNECTED, LANG_ZH_TW));
            EXPECT_EQ(w.m_lblMixSource.GetWindowText().toStdString(), Text(TXT_MIX_SOURCE, 0, LANG_ZH_TW));

            Click(w.m_btnTop[TB_OPTIONS], 30);  // the About box
            // menus[1] was shown after the switch, so its items are in Traditional Chinese, and
            // the second item, that language, is checked.
            ASSERT_EQ(menus.size(), 2u);
            EXPECT_FALSE(menus[1][0].checked);
            EXPECT_TRUE(menus[1][1].checked) << "the language in use is checked";
            EXPECT_EQ(menus[1][3].text, Text(TXT_NOISE_GATE, 0, LANG_ZH_TW));

            // Factory reset asks first; "no" changes nothing.
            g_LinkGroup[0] = g_LinkGroup[1] = 1;
            g_Param[PARAM_EQ_BASE + 2].value = 620;
            boxes.Answer([](const MessageBoxRequest&) { return IDNO; });
            Click(w.m_btnTop[TB_OPTIONS], 30);
            EXPECT_EQ(g_LinkRequest[LINK_REQ_FACTORY_RESET].load(), 0);
            EXPECT_EQ(g_LinkGroup[0], 1);
            boxes.Answer(nullptr);
            // A nonzero backup gain shows whether the confirmed reset also clears the EQ page's
            // saved gains.
            w.m_pageEq.m_dGainBackup[3][4] = 2.5;
            Click(w.m_btnTop[TB_OPTIONS], 30);
            // An accepted reset only raises the link request. The table and the pages change
            // later, when NOTIFY_RESET_DONE arrives.
            EXPECT_EQ(g_LinkRequest[LINK_REQ_FACTORY_RESET].load(), 1);
            // Nothing shows the reset before the unit confirmed it.
            EXPECT_EQ(g_LinkGroup[0], 1);
            EXPECT_EQ(g_Param[PARAM_EQ_BASE + 2].value, 620);
            EXPECT_EQ(w.m_pageEq.m_dGainBackup[3][4], 2.5);
            // The unit confirms it.
            SendMessage(w.GetSafeHwnd(), WM_PARAM_NOTIFY, NOTIFY_RESET_DONE, 0);
            EXPECT_EQ(g_LinkGroup[0], 0);
            // After the confirmation, this EQ register is back at 500 and both link groups are
            // cleared.
            EXPECT_EQ(g_Param[PARAM_EQ_BASE + 2].value, 500);
            EXPECT_EQ(w.m_pageEq.m_dGainBackup[3][4], 0.0);
            // The last box recorded is the accepted reset question. It carries the warning caption
            // in the current language.
            const auto seen = boxes.All();
            ASSERT_GE(seen.size(), 2u);
            EXPECT_EQ(seen.back().text, Text(TXT_ASK_FACTORY_RESET, 0, LANG_ZH_TW));
            EXPECT_EQ(seen.back().caption, Text(TXT_WARNING, 0, LANG_ZH_TW));
            EXPECT_EQ(seen.back().languageId, 0x0404);
            // The request is cleared by hand because, with no unit, nothing takes it.
            g_LinkRequest[LINK_REQ_FACTORY_RESET] = 0;
        },
        [&](CDialog& d) {
            // Every modal dialog the window runs comes here. Only the About box is read, and all
            // of them are closed with Cancel.
            if (auto* box = dynamic_cast<CAboutDlg*>(&d)) {
                about = {box->GetWindowText(), box->m_lblDevice->text().toStdString(),
                         box->m_lblSoftware->text().toStdString()};
            }
            d.EndDialog(IDCANCEL);
        });
    // No unit has told its version: the box shows none.
    EXPECT_EQ(about, (std::vector<std::string>{"關於", "設備版本 (設備未報告)", "軟件版本 TALO XR480-V3.9391"}));
}

// Enter, Space and Escape on the fresh factory-reset question, in every language: No is the
// default, nothing is reset.
TEST_F(MainWindowWidget, KeysOnTheFactoryResetQuestionResetNothing)
{
    unitWithoutLink = true;
    // SetLanguage runs before each Run, so each window starts in that language. The reset question
    // is then checked in each of them.
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
        SetLanguage(lang);
        Run([&](COrvanDlg& w) {
            Settle();
            g_LinkGroup[0] = g_LinkGroup[1] = 1;
            g_Param[PARAM_EQ_BASE + 2].value = 620;
            for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
                boxkeys::Seen seen;
                // The answer presses one key on the question and records into seen the result,
                // text, title and default button.
                boxes.Answer([&](const MessageBoxRequest& r) { return boxkeys::PressKey(r, key, &seen); });
                Choose({ID_FACTORY_RESET});
                // Each key gets a fresh popup choice, and the Options click raises the question
                // again.
                Click(w.m_btnTop[TB_OPTIONS], 30);
                boxes.Answer(nullptr);
                EXPECT_EQ(seen.result, IDNO) << lang << " key " << key;
                EXPECT_EQ(seen.text, Text(TXT_ASK_FACTORY_RESET, 0, lang));
                EXPECT_EQ(seen.title, Text(TXT_WARNING, 0, lang));
                EXPECT_EQ(seen.defaultButton, lang == LANG_EN ? "No" : "否");
                EXPECT_EQ(g_LinkRequest[LINK_REQ_FACTORY_RESET].load(), 0) << lang << " key " << key;
                EXPECT_EQ(g_LinkGroup[0], 1);
                EXPECT_EQ(g_Param[PARAM_EQ_BASE + 2].value, 620);
            }
            // The link groups are cleared before the next language's window starts.
            g_LinkGroup[0] = g_LinkGroup[1] = 0;
        });
    }
}

// Saving a scene or whole-machine file over an existing one asks in the UI language with
// Cancel as the default: Enter, Space and Escape keep the file and raise nothing; OK
// replaces it.
TEST_F(MainWindowWidget, SavingOverAFileAsksFirstAndKeysKeepIt)
{
    unitWithoutLink = true;
    const struct {
        int command;
        const char* file;
        int request;
    } saves[] = {{ID_SAVE_SCENE_FILE, "club.kvb", LINK_REQ_SAVE_SCENE_FILE},
                 {ID_SAVE_MACHINE_SCENE, "car.kvs", LINK_REQ_SAVE_MACHINE_FILE}};
    // The files are created before any Run, so every save below hits an existing file and must
    // raise the overwrite question.
    for (const auto& save : saves)
        std::ofstream(root / save.file) << "old";
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
        SetLanguage(lang);
        Run([&](COrvanDlg& w) {
            Settle();
            for (const auto& save : saves) {
                const std::string path = (root / save.file).string();
                for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
                    boxkeys::Seen seen;
                    int stray = 0;
                    // asking tells DriveNextFileDialog which boxes are the program's own. It is
                    // set only while the answer callback is running.
                    bool asking = false;
                    boxes.Answer([&](const MessageBoxRequest& r) {
                        asking = true;
                        const int answer = boxkeys::PressKey(r, key, &seen);
                        asking = false;
                        return answer;
                    });
                    // The driver is armed before OnCommand, because OnCommand blocks in the file
                    // dialog until the driver has typed the name and pressed Enter.
                    DriveNextFileDialog(QString::fromStdString(path), stray, asking);
                    w.OnCommand(save.command);
                    boxes.Answer(nullptr);
                    // Settle lets the driver's deleteLater and any other queued events run before
                    // the next key.
                    Settle();
                    EXPECT_EQ(stray, 0) << "every question speaks the UI language";
                    EXPECT_EQ(seen.result, IDCANCEL) << lang << " key " << key;
                    EXPECT_EQ(seen.text, path + "\n" + Text(TXT_ASK_OVERWRITE, 0, lang));
                    EXPECT_EQ(seen.title, Text(TXT_WARNING, 0, lang));
                    EXPECT_EQ(seen.defaultButton, lang == LANG_EN ? "Cancel" : "取消");
                    EXPECT_EQ(g_LinkRequest[save.request].load(), 0) << lang << " key " << key;
                }
                // Last pass for each save: OK is returned without showing a box, so asking can
                // stay false.
                int stray = 0;
                const bool asking = false;  // the answer below shows no box
                boxes.Answer([](const MessageBoxRequest&) { return IDOK; });
                DriveNextFileDialog(QString::fromStdString(path), stray, asking);
                w.OnCommand(save.command);
                boxes.Answer(nullptr);
                EXPECT_EQ(stray, 0);
                EXPECT_EQ(g_LinkRequest[save.request].load(), 1);
                // The typed path already ends in the save's extension, so the link receives it
                // unchanged.
                EXPECT_EQ(GetLinkFilePath(), path);
                g_LinkRequest[save.request] = 0;
            }
        });
    }
    // After all languages, each file still holds "old". Even the OK answers only raise a link
    // request, and with no unit nothing writes the file.
    for (const auto& save : saves) {
        std::ifstream in(root / save.file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    }
}

// A save writes the chosen name with the extension appended unless the name holds it: the
// question before a file is replaced names the file that will be written, and the link is
// handed that name.
TEST_F(MainWindowWidget, TheSaveAsksAboutTheFileItWrites)
{
    unitWithoutLink = true;
    // club.txt.kvb exists but plain.txt.kvb does not. The question is therefore expected only for
    // the club cases, because the check looks at the name with the extension appended.
    std::ofstream(root / "club.txt.kvb") << "old";
    std::ofstream(root / "plain.txt") << "old";
    const struct {
        const char* typed;
        const char* written;
        int answer;  // to the question, when asked
        // asked says whether the overwrite question must appear. When it does not appear, the
        // answer is never used.
        bool asked;
    } cases[] = {
        {"club.txt", "club.txt.kvb", IDCANCEL, true},
        {"plain.txt", "plain.txt.kvb", IDOK, false},
        {"club.txt", "club.txt.kvb", IDOK, true},
    };
    Run([&](COrvanDlg& w) {
        Settle();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            // For example, a typed "club.txt" has no ".kvb" in it, so "club.txt.kvb" is written
            // and questioned.
            const std::string written = (root / c.written).string();
            std::vector<std::string> asked;
            boxes.Answer([&](const MessageBoxRequest& r) {
                asked.push_back(r.text);
                return c.answer;
            });
            int stray = 0;
            // The answer callback returns without showing a box, so any box the watch sees is a
            // stray one.
            const bool hostAsking = false;  // the answer above shows no box
            DriveNextFileDialog(QString::fromStdString((root / c.typed).string()), stray, hostAsking);
            w.OnCommand(ID_SAVE_SCENE_FILE);
            boxes.Answer(nullptr);
            EXPECT_EQ(stray, 0);
            const std::vector<std::string> question{written + "\n" + Text(TXT_ASK_OVERWRITE)};
            EXPECT_EQ(asked, c.asked ? question : std::vector<std::string>{});
            // A save is raised only when the question was accepted, or when no question was
            // needed: plain.txt is IDOK and not asked.
            const bool raised = c.answer == IDOK;
            EXPECT_EQ(g_LinkRequest[LINK_REQ_SAVE_SCENE_FILE].load(), raised ? 1 : 0);
            if (raised) {
                EXPECT_EQ(GetLinkFilePath(), written);
            }
            g_LinkRequest[LINK_REQ_SAVE_SCENE_FILE] = 0;
        }
    });
    // Only the cancelled and the accepted club saves touched this name, and neither wrote to it.
    std::ifstream in(root / "club.txt.kvb");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

// Opening a scene or whole-machine file loads it over the unit's settings: Enter, Space and
// Escape on the fresh open dialog choose nothing.
TEST_F(MainWindowWidget, KeysOnAFreshOpenDialogLoadNothing)
{
    unitWithoutLink = true;
    // Both files exist, so when nothing is loaded it is because of the keys, not because there was
    // nothing to pick.
    std::ofstream(root / "cwd" / "club.kvb") << "old";
    std::ofstream(root / "cwd" / "car.kvs") << "old";
    Run([&](COrvanDlg& w) {
        Settle();
        for (const auto& [command, request] : {std::pair{ID_LOAD_SCENE_FILE, LINK_REQ_LOAD_SCENE_FILE},
                                               std::pair{ID_LOAD_MACHINE_SCENE, LINK_REQ_LOAD_MACHINE_FILE}}) {
            for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
                // The 50 ms single shot fires inside OnCommand's modal loop, after the dialog has
                // been shown.
                QTimer::singleShot(50, [key] {
                    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                    ASSERT_TRUE(dialog);
                    // Keys go to the dialog's focused child, as a user's would, or to the dialog
                    // itself when nothing has focus.
                    QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
                    // Space also carries " " as its text, because widgets that act on typed text
                    // need it.
                    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
                    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
                    QApplication::sendEvent(focus, &press);
                    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
                    QApplication::sendEvent(focus, &release);
                    // A dialog the key left open is rejected, so OnCommand returns whatever the
                    // key did.
                    if (dialog->isVisible())
                        dialog->reject();
                });
                w.OnCommand(command);
                EXPECT_EQ(g_LinkRequest[request].load(), 0) << command << " key " << key;
            }
        }
    });
    EXPECT_TRUE(boxes.All().size() <= 1u) << "only the exit question";
}

// Every file dialog of the scenes menu belongs to the main window and opens over it, not in
// the middle of the screen.
TEST_F(MainWindowWidget, TheFileDialogsOpenOverTheMainWindow)
{
    unitWithoutLink = true;
    Run([&](COrvanDlg& w) {
        Settle();
        // The window is moved away from its start, so a dialog centred on the screen would no
        // longer match the window's centre.
        w.move(40, 60);
        Settle();
        int dialogs = 0;
        // Only scenes-menu items that map to a file command open a dialog. There must be four of
        // them.
        for (const PopupItem& item : ScenesMenu(LANG_EN)) {
            if (!FindFileCommand(item.id))
                continue;
            ++dialogs;
            const QWidget* owner = nullptr;
            QRect placed;
            // The dialog's parent and frame are read from inside the modal loop, and then it is
            // rejected so OnCommand returns.
            QTimer::singleShot(50, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                ASSERT_TRUE(dialog);
                owner = dialog->parentWidget();
                placed = dialog->frameGeometry();
                dialog->reject();
            });
            w.OnCommand(item.id);
            EXPECT_EQ(owner, &w) << item.text;
            // A dialog counts as over the window when its centre is within 2 pixels, in Manhattan
            // distance, of the window frame's centre.
            EXPECT_LE((placed.center() - w.frameGeometry().center()).manhattanLength(), 2)
                << item.text << ": centred at " << placed.center().x() << ", " << placed.center().y();
        }
        EXPECT_EQ(dialogs, 4);
    });
}

TEST_F(MainWindowWidget, SourcesFollowTheClashRule)
{
    Run([&](COrvanDlg& w) {
        Settle();
        g_Param[PARAM_DBB].value = 3;  // mix source Hi Level
        // The clean flag shows whether clearing the clashing mix source would have marked it for
        // sending.
        g_Param[PARAM_DBB].dirty = 0;
        Choose({1546, 0});  // main source Hi Level
        Click(w.m_btnMainSource, 30);
        EXPECT_EQ(g_Param[PARAM_MAIN_SOURCE].value, 3);
        EXPECT_EQ(g_Param[PARAM_MAIN_SOURCE].dirty.load(), 1);
        EXPECT_EQ(g_Param[PARAM_DBB].value, 0) << "the clashing mix source is cleared";
        EXPECT_EQ(g_Param[PARAM_DBB].dirty.load(), 0) << "and not sent";
        EXPECT_EQ(Caption(w.m_btnMainSource), "Hi Level");
        EXPECT_EQ(Caption(w.m_btnMixSource), "OFF");

        // This popup is answered by the 0 still queued from Choose({1546, 0}). It is only
        // inspected, and nothing is chosen.
        Click(w.m_btnMixSource, 30);  // offered with Hi Level greyed
        ASSERT_EQ(menus.size(), 2u);
        for (const PopupItem& item : menus[1])
            EXPECT_EQ(item.greyed, item.id == 1650) << item.text;

        Choose({1649});  // mix source BT
        Click(w.m_btnMixSource, 30);
        EXPECT_EQ(g_Param[PARAM_DBB].value, 2);
        EXPECT_EQ(g_Param[PARAM_DBB].dirty.load(), 1);
        EXPECT_EQ(Caption(w.m_btnMixSource), "BT");

        // A source chosen again is no edit: nothing is stored or sent.
        g_Param[PARAM_MAIN_SOURCE].dirty = 0;
        g_Param[PARAM_DBB].dirty = 0;
        Choose({1546});
        Click(w.m_btnMainSource, 30);
        Choose({1649});
        Click(w.m_btnMixSource, 30);
        EXPECT_EQ(g_Param[PARAM_MAIN_SOURCE].value, 3);
        EXPECT_EQ(g_Param[PARAM_DBB].value, 2);
        EXPECT_EQ(g_Param[PARAM_MAIN_SOURCE].dirty.load(), 0);
        EXPECT_EQ(g_Param[PARAM_DBB].dirty.load(), 0);
        EXPECT_EQ(Caption(w.m_btnMainSource), "Hi Level");
        EXPECT_EQ(Caption(w.m_btnMixSource), "BT");

        // The hidden option combos share the source buttons' handler and do nothing.
        menus.clear();
        // Each hidden option combo id is sent with a nonzero argument. No popup may open, so menus
        // stays empty.
        for (UINT id = IDC_OPTION_COMBO; id <= IDC_OPTION_COMBO_LAST; ++id)
            SendMessage(w.GetSafeHwnd(), id, 0, 1);
        EXPECT_TRUE(menus.empty());
    });
}

TEST_F(MainWindowWidget, MixerRowsFollowTheMainSource)
{
    std::vector<int> rows;
    Run(
        [&](COrvanDlg& w) {
            Settle();
            // The mixer is opened twice, with main source 0 and then 2, to compare how many rows
            // it builds each time.
            g_Param[PARAM_MAIN_SOURCE].value = 0;
            Click(w.m_btnTop[TB_MIXER], 30);
            g_Param[PARAM_MAIN_SOURCE].value = 2;
            Click(w.m_btnTop[TB_MIXER], 30);
        },
        [&](CDialog& d) {
            // Only the mixer dialog's row count is recorded, and every dialog is cancelled.
            if (auto* mixer = dynamic_cast<CRoute*>(&d))
                rows.push_back(mixer->m_nRows);
            d.EndDialog(IDCANCEL);
        });
    // Main source 0 gives 12 rows, and main source 2 gives 2.
    EXPECT_EQ(rows, (std::vector<int>{12, 2}));
}

TEST_F(MainWindowWidget, FileCommandsHandTheirFileToTheLink)
{
    unitWithoutLink = true;
    std::vector<COrvanDlg::FileDialogRequest> requests;
    // There is one answer per file command, in order: a cancel, an empty choice, a load path with
    // ".kvb" inside it, and a save path without ".kvs".
    std::vector<std::optional<std::string>> answers = {std::nullopt, std::string(), std::string("/data/old.kvb.d/car"),
                                                       std::string("/data/all")};
    COrvanDlg::SetFileDialogHookForTesting([&](const COrvanDlg::FileDialogRequest& r) {
        requests.push_back(r);
        auto a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    Run([&](COrvanDlg& w) {
        Settle();
        // The preset register starts at 3, so a load's rewrite to 0x603 and its dirty flag can be
        // seen.
        g_Param[PARAM_PRESET_CMD].value = 3;
        w.OnCommand(ID_LOAD_SCENE_FILE);  // cancelled
        EXPECT_EQ(g_LinkRequest[LINK_REQ_LOAD_SCENE_FILE].load(), 0);
        w.OnCommand(ID_LOAD_SCENE_FILE);  // nothing chosen
        EXPECT_EQ(boxes.Count("No files."), 1);
        EXPECT_EQ(g_LinkRequest[LINK_REQ_LOAD_SCENE_FILE].load(), 0);
        // Neither failed load marks the preset register for sending.
        EXPECT_EQ(g_Param[PARAM_PRESET_CMD].dirty.load(), 0);

        w.OnCommand(ID_LOAD_SCENE_FILE);
        EXPECT_EQ(GetLinkFilePath(), "/data/old.kvb.d/car") << "a path holding the extension anywhere is kept";
        EXPECT_EQ(g_Param[PARAM_PRESET_CMD].value, 0x603);
        EXPECT_EQ(g_Param[PARAM_PRESET_CMD].dirty.load(), 1);
        EXPECT_EQ(g_LinkRequest[LINK_REQ_LOAD_SCENE_FILE].load(), 1);

        w.OnCommand(ID_SAVE_MACHINE_SCENE);
        EXPECT_EQ(GetLinkFilePath(), "/data/all.kvs") << "a save hands on the name the file is written under";
        EXPECT_EQ(g_LinkRequest[LINK_REQ_SAVE_MACHINE_FILE].load(), 1);
        // Every link request slot is cleared, since no unit takes them.
        for (auto& slot : g_LinkRequest)
            slot = 0;
    });
    // The hook saw all four commands, in order, so requests[3] is the machine save.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_TRUE(requests[0].open);
    EXPECT_EQ(requests[0].extension, ".kvb");
    EXPECT_EQ(requests[0].nameFilters, (std::vector<std::string>{"The default file(*.kvb)", "All the files (*)"}));
    EXPECT_FALSE(requests[3].open);
    EXPECT_EQ(requests[3].extension, ".kvs");
}

// A read reply from the unit lands while the window writes the file-command flag and the
// lock password: the unit's older values must not replace them.
TEST_F(MainWindowWidget, FileFlagAndLockPasswordStandAgainstAReadReplyLandingMeanwhile)
{
    unitWithoutLink = true;
    // Every file dialog answers this path, so the load below goes ahead without showing a dialog.
    COrvanDlg::SetFileDialogHookForTesting(
        [](const COrvanDlg::FileDialogRequest&) { return std::optional<std::string>("/data/car.kvb"); });
    Run(
        [&](COrvanDlg& w) {
            Settle();
            const std::map<int, std::uint16_t> before = {
                {PARAM_PRESET_CMD, 3}, {PARAM_PASSWORD_HI, 0x12}, {PARAM_PASSWORD_LO, 0x3456}};
            for (const auto& [n, v] : before) {
                g_Param[n].value = v;
                g_Param[n].dirty = 0;
            }
            // The unit holds the same, but for the preset register.
            std::map<int, std::uint16_t> unit = before;
            unit[PARAM_PRESET_CMD] = 1;
            // The reply carries the unit's values, which differ only in the preset register.
            // Landed(n) reports how many times it reached register n during the commands below.
            support::InterleavedReadReply reply(unit);
            w.OnCommand(ID_LOAD_SCENE_FILE);
            // The reply landed during the load, yet the window's 0x603 and its dirty flag survive
            // it.
            EXPECT_EQ(reply.Landed(PARAM_PRESET_CMD), 1);
            EXPECT_EQ(g_Param[PARAM_PRESET_CMD].value, 0x603);
            EXPECT_EQ(g_Param[PARAM_PRESET_CMD].dirty.load(), 1);
            EXPECT_EQ(g_LinkRequest[LINK_REQ_LOAD_SCENE_FILE].load(), 1);
            g_LinkRequest[LINK_REQ_LOAD_SCENE_FILE] = 0;

            // The unit echoes each write of the lock as the window waits for it; what the
            // window marked for sending is seen then.
            std::map<int, std::pair<std::uint16_t, int>> sent;
            QTimer echo;
            // Every 5 ms, while the lock waits, each newly dirty lock register is recorded once
            // with its value and flag. It is then echoed back as the unit would echo it.
            QObject::connect(&echo, &QTimer::timeout, [&] {
                for (int n : {PARAM_PASSWORD_HI, PARAM_PASSWORD_LO, PARAM_LOCK})
                    if (g_Param[n].dirty && !sent.count(n)) {
                        sent[n] = {g_Param[n].value, g_Param[n].dirty};
                        ApplyLinkReply(LinkReply{reply::WriteEcho{{ParamItem{n, g_Param[n].value}}}});
                    }
            });
            echo.start(5);
            Click(w.m_btnTop[TB_LOCK], 30);
            echo.stop();
            EXPECT_EQ(g_Locked, 1);
            // The password "987654" splits as in the default-password test: hi takes the first two
            // digits as hex digits, 0x98, and lo the last four, 0x7654.
            const std::map<int, std::uint16_t> locked = {{PARAM_PASSWORD_HI, 0x98}, {PARAM_PASSWORD_LO, 0x7654}};
            for (const auto& [n, v] : locked) {
                EXPECT_EQ(reply.Landed(n), 1) << n;
                // Each password half was still marked for sending, with its new value, when the
                // echo came. So the read reply that landed in between did not clear it.
                EXPECT_EQ(sent[n], std::make_pair(v, 1)) << n;
                EXPECT_EQ(g_Param[n].value, v) << n;
            }
        },
        [&](CDialog& d) {
            // The password prompt must be the only dialog here.
            auto* p = dynamic_cast<CInPutPassWord*>(&d);
            ASSERT_TRUE(p);
            p->m_strPassword = "987654";
            p->EndDialog(IDOK);
        });
}

TEST_F(MainWindowWidget, HiddenControlsWithoutAnOpener)
{
    Run([&](COrvanDlg& w) {
        Settle();
        // The EQ curves keep their number on the PC: the lock register is not touched.
        g_Param[PARAM_LOCK].value = 0;
        g_Param[PARAM_LOCK].dirty = 0;
        // EQ registers sit at PARAM_EQ_BASE + 124 × channel + 4 × band + item. Channel 0, band 5,
        // item 2 is base + 22, which is 560 after the BASS curve. Channel 3, band 28, item 1 is
        // base + 484, which is 12500.
        w.OnCommand(ID_EQ_CURVE_FIRST + 1);  // BASS
        EXPECT_EQ(g_Param[PARAM_LOCK].value, 0);
        EXPECT_EQ(g_Param[PARAM_LOCK].dirty.load(), 0);
        EXPECT_EQ(g_Param[PARAM_EQ_BASE + 4 * 5 + 2].value, 560);  // ch 0 band 5
        EXPECT_EQ(g_Param[PARAM_EQ_BASE + 124 * 3 + 4 * 28 + 1].value, 12500);
        EXPECT_EQ(g_Param[PARAM_EQ_BASE + 124 * 4 + 4 * 5 + 2].value, 500) << "channel 4 keeps its gain";
        Choose({0});
        // The curve menu checks the curve just chosen. Choose({0}) then picks nothing from it.
        w.OnTopBarButton(0, TB_EQ_CURVES);
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_TRUE(menus[0][1].checked);
        EXPECT_FALSE(menus[0][0].checked);

        // The master slider speaks the master-volume rule: -10 dB is 5900, -60 dB OFF 5000.
        w.m_sldVolume[0].SetValue(-10);
        SendMessage(w.GetSafeHwnd(), IDC_VOLUME_SLIDER, 0, -10);
        EXPECT_EQ(g_Param[PARAM_MASTER_VOLUME].value, 5900);
        EXPECT_EQ(w.m_lblVolume[0].GetWindowText(), "Volume:-10");
        w.m_sldVolume[0].SetValue(-60);
        SendMessage(w.GetSafeHwnd(), IDC_VOLUME_SLIDER, 0, -60);
        EXPECT_EQ(g_Param[PARAM_MASTER_VOLUME].value, 5000);
        EXPECT_EQ(w.m_lblVolume[0].GetWindowText(), "Volume:OFF");
        // The OPT/COAX slider stores its position as it is, 37, with no rule applied.
        w.m_sldVolume[1].SetValue(37);
        SendMessage(w.GetSafeHwnd(), IDC_VOLUME_SLIDER, 1, 37);
        EXPECT_EQ(g_Param[PARAM_VOL_OPT_COAX].value, 37);
        EXPECT_EQ(w.m_lblVolume[1].GetWindowText(), "OPT/COX:37");

        // Dbass: the switch follows its check type and the table value; never sent.
        w.m_btnTop[TB_DBASS].SetCheckType(CHECK_ON);
        w.OnTopBarButton(0, TB_DBASS);
        EXPECT_EQ(g_Param[PARAM_DBASS].value, 1);
        EXPECT_EQ(Caption(w.m_btnTop[TB_DBASS]), "DbassON");
        g_Param[PARAM_DBASS].value = 0;
        // Showing the table's value 0 turns the switch and its caption off without a press.
        w.ShowParamValue(PARAM_DBASS, 0);
        EXPECT_EQ(w.m_btnTop[TB_DBASS].Check(), CHECK_OFF);
        EXPECT_EQ(Caption(w.m_btnTop[TB_DBASS]), "DbassOFF");
    });
}

TEST_F(MainWindowWidget, IndexesFromMessagesAreChecked)
{
    Run([&](COrvanDlg& w) {
        Settle();
        const HWND h = w.GetSafeHwnd();
        // Parameter notices with -1, 4065 and 2^40 as the index all still return 1.
        for (LPARAM bad : {LPARAM{-1}, LPARAM{4065}, LPARAM{1} << 40})
            EXPECT_EQ(SendMessage(h, WM_PARAM_NOTIFY, NOTIFY_PARAM, bad), 1);
        SendMessage(h, WM_SELECT_CHANNEL, 0, 5);
        EXPECT_EQ(w.m_nCurChannel, 5);
        // 17 and -3 leave the channel at 5, while 16 is accepted. SELECT_KEEP_CHANNEL keeps 5 and
        // brings the EQ page's channel into line with it.
        SendMessage(h, WM_SELECT_CHANNEL, 0, 17);
        SendMessage(h, WM_SELECT_CHANNEL, 0, -3);
        EXPECT_EQ(w.m_nCurChannel, 5);
        SendMessage(h, WM_SELECT_CHANNEL, 0, SELECT_KEEP_CHANNEL);
        EXPECT_EQ(w.m_nCurChannel, 5);
        EXPECT_EQ(w.m_pageEq.m_nChannel, 5);
        SendMessage(h, WM_SELECT_CHANNEL, 0, 16);
        EXPECT_EQ(w.m_nCurChannel, 16);

        // All dirty flags are cleared, so any write by the unknown pages or items below would
        // show.
        for (int n = 0; n < PARAM_TABLE_SIZE; ++n)
            g_Param[n].dirty = 0;
        // None of these page ids is one the window knows. Item 102 on page 0 and items 85 and -1
        // on the channel page must also write nothing.
        for (WPARAM page : {WPARAM{16}, WPARAM{19}, WPARAM{21}, ~WPARAM{0}})
            SendMessage(h, WM_PAGE_VALUE, page, 0);
        SendMessage(h, WM_PAGE_VALUE, 0, 102);
        SendMessage(h, WM_PAGE_VALUE, CHANNEL_PAGE_ID, 85);
        SendMessage(h, WM_PAGE_VALUE, CHANNEL_PAGE_ID, -1);
        for (int n = 0; n < PARAM_TABLE_SIZE; ++n)
            ASSERT_EQ(g_Param[n].dirty.load(), 0) << n;

        // The whole 64-bit value counts: 2^32 + 62 is no EQ gain item, 2^32 + 2 no level, and
        // 2^32 + 3 no band. Each message alone writes nothing, where its low half would.
        auto written = [] {
            int count = 0;
            for (int n = 0; n < PARAM_TABLE_SIZE; ++n)
                count += g_Param[n].dirty.exchange(0) != 0 ? 1 : 0;
            return count;
        };
        const HWND eq = w.m_pageEq.GetSafeHwnd();
        // high is 2^32. Adding it keeps the low 32 bits of each index the same.
        const LPARAM high = LPARAM{1} << 32;
        struct Case {
            HWND to;
            UINT msg;
            WPARAM wParam;
            LPARAM lParam;
            const char* what;
        };
        const Case cases[] = {
            {h, WM_PAGE_VALUE, 0, high + EQ_ITEM_GAIN, "EQ gain item + 2^32"},
            {h, WM_PAGE_VALUE, 0, high + EQ_ITEM_FREQ + 3, "EQ frequency item + 2^32"},
            {h, WM_PAGE_VALUE, 0, EQ_ITEM_GAIN - high, "EQ gain item - 2^32"},
            {h, WM_PAGE_VALUE, CHANNEL_PAGE_ID, high + CHAN_ITEM_LEVEL, "level item + 2^32"},
            {h, WM_PAGE_VALUE, CHANNEL_PAGE_ID, high + CHAN_ITEM_TYPE + 3, "type item + 2^32"},
            {h, WM_PAGE_VALUE, CHANNEL_PAGE_ID, CHAN_ITEM_MUTE - high, "mute item - 2^32"},
            // The EQ page's own controls and its graph report their band the same way.
            {eq, EQ_ID_FREQ_BOX + 3, static_cast<WPARAM>(high) + 3, 0, "frequency box of band 3 + 2^32"},
            {eq, EQ_ID_GRAPH, GRAPH_NOTIFY_BAND, high + 3, "graph band 3 + 2^32"},
        };
        // Every parameter the messages name holds a value no control shows, so that the low
        // half is a change (a value the table holds already would be no edit).
        std::vector<std::pair<int, std::uint16_t>> named;
        // Every EQ item register and every level and mute register of each output channel is
        // listed with the value it holds now.
        for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
            for (int item = 0; item <= EQ_ITEM_LAST; ++item)
                if (const int p = EqItemParam(ch, item))
                    named.push_back({p, g_Param[p].value});
            for (int p : {PARAM_CH_LEVEL + ch, PARAM_CH_MUTE + ch})
                named.push_back({p, g_Param[p].value});
        }
        // Flipping bit 0x10 makes each value differ from what is shown. For example, 500 becomes
        // 484, so the low-half message counts as an edit.
        auto unlike = [&] {
            for (const auto& [p, shown] : named)
                g_Param[p].value = static_cast<std::uint16_t>(shown ^ 0x10);
        };
        for (const Case& c : cases) {
            SendMessage(c.to, c.msg, c.wParam, c.lParam);
            EXPECT_EQ(written(), 0) << c.what;
            // The same message with the low half alone is an edit, and writes.
            unlike();
            // Masking to the low 32 bits turns, for example, 2^32 + 3 back into 3, which is a
            // valid band.
            SendMessage(c.to, c.msg, c.wParam & 0xFFFFFFFFu, c.lParam & 0xFFFFFFFF);
            EXPECT_GT(written(), 0) << c.what << ", low half";
        }
        // Leaving the page's focus is answered with 0.
        EXPECT_EQ(SendMessage(h, WM_FOCUS_LEAVE_PAGE, 0, 1), 0);
    });
}

TEST_F(MainWindowWidget, SpeakerTypeChangeSetsTheCrossoverOfTheType)
{
    Run([&](COrvanDlg& w) {
        Settle();
        // The current type is read first. The message carries no new type, so what gets stored and
        // applied is the page's own current value.
        const int type = w.m_pageChannel.GetItemValue(CHAN_ITEM_TYPE + 3);
        SendMessage(w.GetSafeHwnd(), WM_PAGE_VALUE, CHANNEL_PAGE_ID, CHAN_ITEM_TYPE + 3);
        EXPECT_EQ(g_Param[PARAM_LP_FREQ + 6].value, LpDefaultFreq(type));
        EXPECT_EQ(g_Param[PARAM_HP_FREQ + 6].value, HpDefaultFreq(type));
        EXPECT_EQ(g_Param[PARAM_LP_TYPE + 6].value, 9);
        EXPECT_EQ(g_Param[PARAM_HP_TYPE + 6].value, 8);
        EXPECT_EQ(g_Param[PARAM_CH_SPEAKER_TYPE + 3].value, type);
        for (int p :
             {PARAM_LP_FREQ + 6, PARAM_HP_FREQ + 6, PARAM_LP_TYPE + 6, PARAM_HP_TYPE + 6, PARAM_CH_SPEAKER_TYPE + 3})
            EXPECT_EQ(g_Param[p].dirty.load(), 1) << p;
    });
}

TEST_F(MainWindowWidget, AutoLinkLeavesBothPagesOnChannelZero)
{
    Run([&](COrvanDlg& w) {
        Settle();
        const int types[OUTPUT_CHANNELS] = {1, 7};  // FL and FR tweeter
        for (int i = 0; i < OUTPUT_CHANNELS; ++i)
            w.m_pageChannel.m_nSpeakerType[i] = types[i];
        g_Param[PARAM_EQ_BASE + 2].value = 560;        // ch 0 band 0 gain
        g_Param[PARAM_EQ_BASE + 124 + 2].value = 480;  // ch 1 band 0 gain
        g_Param[PARAM_CH_MUTE + 0].value = 1;
        g_Param[PARAM_CH_MUTE + 1].value = 0;
        // Selecting channel 3 first makes the later return to channel 0 visible on both pages.
        SendMessage(w.GetSafeHwnd(), WM_SELECT_CHANNEL, 0, 3);

        // Linking copies the first channel's EQ to the second, but leaves its mute alone, and
        // switches the link button on.
        SendMessage(w.GetSafeHwnd(), WM_AUTO_LINK, 1, 1);
        // The channel page answers its select message by reporting channel 0.
        SendMessage(w.GetSafeHwnd(), WM_SELECT_CHANNEL, 0, 0);
        Settle();
        EXPECT_EQ(g_LinkGroup[0], 1);
        EXPECT_EQ(g_LinkGroup[1], 1);
        EXPECT_EQ(g_LinkGroup[2], 0);
        EXPECT_EQ(g_Param[PARAM_EQ_BASE + 124 + 2].value, 560) << "the member takes the head's EQ";
        EXPECT_EQ(g_Param[PARAM_CH_MUTE + 1].value, 0) << "but not its mute";
        EXPECT_EQ(w.m_pageChannel.m_btnFunction[CHAN_BTN_LINK_OUT].Check(), CHECK_ON);
        EXPECT_EQ(w.m_nCurChannel, 0);
        EXPECT_EQ(w.m_pageEq.m_nChannel, 0) << "EQ edits go to the channel the channel page shows";

        // Unlinking clears every link group and turns the link button off again.
        SendMessage(w.GetSafeHwnd(), WM_AUTO_LINK, 0, 0);
        Settle();
        for (int g : g_LinkGroup)
            EXPECT_EQ(g, 0);
        EXPECT_EQ(w.m_pageChannel.m_btnFunction[CHAN_BTN_LINK_OUT].Check(), CHECK_OFF);
    });
}

TEST_F(MainWindowWidget, LockCoverAndTheResetPath)
{
    unitWithoutLink = true;
    Run(
        [&](COrvanDlg& w) {
            Settle();
            // The unit reports its data locked.
            g_Param[PARAM_LOCK].value = 1;
            // The lock is reported through the same notice as any other parameter. It locks the
            // window, hides the EQ page and changes the lock caption.
            SendMessage(w.GetSafeHwnd(), WM_PARAM_NOTIFY, NOTIFY_PARAM, PARAM_LOCK);
            Settle();
            EXPECT_EQ(g_Locked, 1);
            EXPECT_TRUE(w.m_pageEq.isHidden());
            EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), "Decryption");
            // A report while locked changes nothing.
            g_Param[PARAM_MAIN_SOURCE].value = 2;
            SendMessage(w.GetSafeHwnd(), WM_PARAM_NOTIFY, NOTIFY_PARAM, PARAM_MAIN_SOURCE);
            EXPECT_NE(Caption(w.m_btnMainSource), "BT");

            // The lock button's reset path: the window stays locked until the unit confirms the
            // reset; then it is unlocked, and the type buttons wait.
            Click(w.m_btnTop[TB_LOCK], 30);
            EXPECT_EQ(g_LinkRequest[LINK_REQ_FACTORY_RESET].load(), 1);
            EXPECT_EQ(g_Locked, 1);
            EXPECT_EQ(w.m_btnTop[TB_LOCK].Check(), CHECK_ON);
            for (const CGDI_Button& b : w.m_pageChannel.m_btnType)
                EXPECT_TRUE(b.isEnabled());
            g_LinkRequest[LINK_REQ_FACTORY_RESET] = 0;
            // Once the reset is confirmed, the window is unlocked but the type buttons stay
            // disabled until the unit reports the lock open.
            SendMessage(w.GetSafeHwnd(), WM_PARAM_NOTIFY, NOTIFY_RESET_DONE, 0);
            EXPECT_EQ(g_Locked, 0);
            EXPECT_EQ(w.m_btnTop[TB_LOCK].Check(), CHECK_OFF);
            for (const CGDI_Button& b : w.m_pageChannel.m_btnType)
                EXPECT_FALSE(b.isEnabled());

            // The unit reports the lock open: the buttons come back.
            g_Param[PARAM_LOCK].value = 0;
            SendMessage(w.GetSafeHwnd(), WM_PARAM_NOTIFY, NOTIFY_PARAM, PARAM_LOCK);
            Settle();
            for (const CGDI_Button& b : w.m_pageChannel.m_btnType)
                EXPECT_TRUE(b.isEnabled());
            EXPECT_FALSE(w.m_pageEq.isHidden());
            EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), "Encrypt");
        },
        [&](CDialog& d) {
            auto* p = dynamic_cast<CInPutPassWord*>(&d);
            ASSERT_TRUE(p);
            // Mode 1 is the prompt the lock button shows while locked.
            EXPECT_EQ(p->m_nMode, 1);
            p->m_bResetRequested = 1;
            p->EndDialog(IDCANCEL);
        });
}

TEST_F(MainWindowWidget, APasswordThatIsNotSixDigitsDoesNotLock)
{
    unitWithoutLink = true;
    Run(
        [&](COrvanDlg& w) {
            Settle();
            Click(w.m_btnTop[TB_LOCK], 30);
            EXPECT_EQ(g_Locked, 0);
            EXPECT_EQ(g_Param[PARAM_PASSWORD_HI].dirty.load(), 0);
            EXPECT_EQ(w.m_btnTop[TB_LOCK].Check(), CHECK_OFF);
        },
        [&](CDialog& d) {
            auto* p = dynamic_cast<CInPutPassWord*>(&d);
            ASSERT_TRUE(p);
            // The password is six characters, but not six digits. Nothing locks and no password
            // half is marked for sending.
            p->m_strPassword = "12345x";
            p->EndDialog(IDOK);
        });
}

TEST_F(MainWindowWidget, WifiChoiceAndARefusedDevicePassword)
{
    const int result = Run(
        [&](COrvanDlg& w) {
            Settle();
            // The address starts at 1 so the chosen unit's address can be seen replacing it.
            g_DeviceIp = 1;
            SendMessage(w.GetSafeHwnd(), WM_PARAM_NOTIFY, NOTIFY_CHOOSE_WIFI, 2);
            EXPECT_EQ(g_DeviceIp.load(), 0xC0A80102u) << "the chosen unit, whatever the dialog's result";
            // The device password refused: the program ends in order, the link stopped first.
            SendMessage(w.GetSafeHwnd(), WM_PARAM_NOTIFY, NOTIFY_ASK_PASSWORD, 0);
            EXPECT_FALSE(IsLinkThreadRunning());
            EXPECT_FALSE(w.isVisible());
        },
        [&](CDialog& d) {
            // The Wi-Fi choice sets the unit's address and is then cancelled. The only other
            // dialog expected is the device password prompt, and cancelling it refuses the
            // password.
            if (auto* wifi = dynamic_cast<CWinWIFI_User*>(&d))
                wifi->m_nClientIp = 0xC0A80102u;
            else
                EXPECT_TRUE(dynamic_cast<CPassWord*>(&d));
            d.EndDialog(IDCANCEL);
        });
    // Run returns 0 once the window has closed itself after the refused password.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(boxes.Count("Whether to exit the program!"), 0) << "no question after a refused password";
    // The link thread has stopped, so the thread count is back where it started.
    EXPECT_EQ(threadsAfter, threadsBefore);
}

// Without the test hooks: the popup menus and file dialogs the user really sees.
TEST_F(MainWindowWidget, RealMenusAndFileDialogsSpeakTheLanguage)
{
    unitWithoutLink = true;
    SetLanguage(LANG_ZH_CN);
    Run([&](COrvanDlg& w) {
        Settle();
        QStringList items;
        // Both flags start opposite to the expected result, so a popup that was never read fails
        // the checks.
        bool englishChecked = true, chineseChecked = false;
        // The single shot reads the real menu while OnTopBarButton is blocked in it, and then
        // closes it.
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction* a : menu->actions())
                items << a->text();
            // In this menu the first action is Simplified Chinese, the language set for this Run,
            // and the third is English.
            chineseChecked = menu->actions()[0]->isChecked();
            englishChecked = menu->actions()[2]->isChecked();
            menu->close();
        });
        w.OnTopBarButton(0, TB_OPTIONS);
        ASSERT_EQ(items.size(), 8);
        EXPECT_EQ(items[3].toStdString(), Text(TXT_NOISE_GATE, 0, LANG_ZH_CN));
        EXPECT_TRUE(chineseChecked);
        EXPECT_FALSE(englishChecked);

        QString title, accept, fileType;
        QStringList filters;
        // The real save dialog's title, button labels and filters are read, and then it is
        // rejected.
        QTimer::singleShot(50, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            title = dialog->windowTitle();
            accept = dialog->labelText(QFileDialog::Accept);
            fileType = dialog->labelText(QFileDialog::FileType);
            filters = dialog->nameFilters();
            dialog->reject();
        });
        w.OnCommand(ID_SAVE_SCENE_FILE);
        EXPECT_EQ(title.toStdString(), "另存为");
        EXPECT_EQ(accept.toStdString(), "保存");
        EXPECT_EQ(fileType.toStdString(), "文件类型:");
        EXPECT_EQ(filters, (QStringList{QStringLiteral("默认文件(*.kvb)"), QStringLiteral("所有文件 (*)")}));
        EXPECT_EQ(g_LinkRequest[LINK_REQ_SAVE_SCENE_FILE].load(), 0) << "cancelled: nothing raised";
    });
}

}  // namespace

TEST_F(MainWindowWidget, TheDefaultLockPasswordSettingReachesTheParameterDefaults)
{
    // The setting is written before Run and the cached password settings are forgotten. The window
    // then builds its parameter defaults from the new value.
    ASSERT_EQ(WriteUserSetting(SETTING_DEFAULT_LOCK_PASSWORD, "246810"), 1);
    ForgetLockPasswordSettingsForTesting();
    int hi = -1, lo = -1;
    Run([&](COrvanDlg&) {
        hi = g_Param[PARAM_PASSWORD_HI].value;
        lo = g_Param[PARAM_PASSWORD_LO].value;
    });
    // "246810": hi = 2*16 + 4, lo = 6*4096 + 8*256 + 1*16 + 0.
    EXPECT_EQ(hi, 0x24);
    EXPECT_EQ(lo, 0x6810);
    // The cache is forgotten again, so tests after this one do not start with this password.
    ForgetLockPasswordSettingsForTesting();
}
