// The unit can report its lock at any moment (a recalled preset that carries one, the unit
// itself): an answer given to a question asked before the lock came is read again when it
// takes effect. Through the real main window against the simulated unit: the lock prompt
// read in the mode it was asked in, Link Out's question and the preset delete confirmed after
// the lock came; one table over every question, prompt and dialog the program opens (each
// opened unlocked, the lock arriving, the user confirming), and one over every message of
// the main window that changes the table, each sent while the unit is locked.
#include "app/lock_texts.h"
#include "app/menus.h"
#include "app/param_routes.h"
#include "controls/ui/progress_window.h"
#include "device/link/link_slots.h"
#include "pages/channel/channel_items.h"
#include "pages/channel/speaker_roles.h"
#include "pages/channel/ui/link_group_dialog.h"
#include "pages/channel/ui/link_out_direction.h"
#include "pages/channel/ui/reset_out_question.h"
#include "pages/eq/eq_items.h"
#include "pages/eq/eq_layout.h"
#include "pages/eq/eq_modes.h"
#include "pages/link_windows/link_window_items.h"
#include "pages/link_windows/link_window_texts.h"
#include "pages/link_windows/linked_change.h"
#include "pages/mixer/ui/input_mixer.h"
#include "pages/passwords/ui/lock_prompt.h"
#include "pages/presets/preset_manager_texts.h"
#include "pages/presets/preset_rows.h"
#include "pages/presets/ui/preset_list_view.h"
#include "pages/presets/ui/preset_manager.h"
#include "pages/settings/ui/source_settings.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using namespace apptest;

constexpr int kProbe = PARAM_CH_DELAY + 5;  // a register of the tuning only the reset changes
constexpr std::uint16_t kUnitProbe = 2400;

// Runs `pick` on the popup menu about to open, from inside its own loop. The menu opens
// within the click that asks for it: the caller ends the returned timer after the click.
QPointer<QTimer> OnNextPopup(std::function<void(QMenu&)> pick)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, pick] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            timer->stop();
            timer->deleteLater();
            pick(*menu);
        }
    });
    timer->start();
    return timer;
}

void EndTimer(const QPointer<QTimer>& timer)
{
    if (timer) {
        timer->stop();
        timer->deleteLater();
    }
}

// Chooses the command `id` from a menu, as the user does with the keys; records what it offered.
void Choose(QMenu& menu, UINT id, std::vector<UINT>* offered = nullptr)
{
    QAction* wanted = nullptr;
    for (QAction* a : menu.actions()) {
        if (offered)
            offered->push_back(a->data().toUInt());
        if (a->data().toUInt() == id)
            wanted = a;
    }
    if (wanted && wanted->isEnabled()) {
        menu.setActiveAction(wanted);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&menu, &enter);
    } else {
        menu.close();
    }
}

std::string Cell(const CWinOneMode& pm, int list, int row, int column)
{
    const QTableWidgetItem* item = pm.m_list[list]->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

void RightClickPreset(CWinOneMode& pm, int row)
{
    PresetListView* scenes = pm.m_list[0];
    const QPoint at = scenes->visualRect(scenes->model()->index(row, 1)).center();
    ev::Mouse(scenes->viewport(), QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    ev::Mouse(scenes->viewport(), QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
}

class QuestionsWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        unit.SetReg(kProbe, kUnitProbe);
        unit.SetReg(PARAM_PASSWORD_HI, 0x65);  // the owner's password 654321
        unit.SetReg(PARAM_PASSWORD_LO, 0x4321);
    }

    // The unit reports itself locked (a recalled preset carrying a lock, the unit itself),
    // while the user has a question open: the window learns it from the link's read.
    void UnitLocks()
    {
        unit.SetReg(PARAM_LOCK, 1);
        g_Param[PARAM_LOCK].readRequest = 1;
        ASSERT_TRUE(WaitUntil([] { return g_Locked == 1; }));
    }
    void UnitUnlocks()
    {
        unit.SetReg(PARAM_LOCK, 0);
        g_Param[PARAM_LOCK].readRequest = 1;
        ASSERT_TRUE(WaitUntil([] { return g_Locked == 0; }));
    }
    // The link held paused by the connection button is resumed: it connects anew and reads
    // the whole unit (a mark in its last register shows the new read).
    void ResumeAndReadAgain(COrvanDlg& w)
    {
        const auto mark = static_cast<std::uint16_t>(g_Param[kSyncMark].value + 1);
        unit.SetReg(kSyncMark, mark);
        ClickButton(w.m_btnTop[TB_CONNECTION]);
        ASSERT_TRUE(WaitUntil([] { return g_LinkPause == 0; }));
        ASSERT_TRUE(WaitConnected(w));
        ASSERT_TRUE(WaitUntil([&] { return g_Param[kSyncMark].value == mark; }, 30000));
        ASSERT_TRUE(WaitIdle());
    }
    // Unlocked on the unit, then read anew at a new connection, as after an unlock: the pages
    // show the unit's values again.
    void UnlockedAndReadAgain(COrvanDlg& w)
    {
        unit.SetReg(PARAM_LOCK, 0);
        ClickButton(w.m_btnTop[TB_CONNECTION]);
        ASSERT_TRUE(WaitUntil([] { return g_LinkPause == 1; }));
        ASSERT_NO_FATAL_FAILURE(ResumeAndReadAgain(w));
        ASSERT_TRUE(WaitUntil([&] { return g_Locked == 0 && !w.m_pageEq.isHidden(); }));
    }
    // A register of the unit changed by hand, and read into the table.
    void UnitValue(int param, std::uint16_t v)
    {
        unit.SetReg(param, v);
        g_Param[param].readRequest = 1;
        ASSERT_TRUE(WaitUntil([&] { return g_Param[param].value == v; }));
    }
    // What a question or message leaves behind is compared: the table, the unit (registers,
    // presets, names), the files, and what the program keeps for the tuning.
    struct Snapshot {
        std::vector<std::uint16_t> table, unitRegs, presets;
        std::vector<std::string> names;
        std::map<std::string, std::string> files;
        std::map<std::string, int> kept;
    };
    Snapshot Take(COrvanDlg& w)
    {
        Snapshot s;
        const auto image = unit.Image();
        for (int n = 0; n < PARAM_TABLE_SIZE; ++n)
            s.table.push_back(g_Param[n].value);
        for (int n = 0; n < PARAM_COUNT; ++n)
            s.unitRegs.push_back(image[n]);
        for (int p = 1; p <= PRESET_COUNT; ++p) {
            for (int n = 0; n < PARAM_COUNT; ++n)
                s.presets.push_back(unit.PresetValue(p, n));
            s.names.push_back(unit.PresetName(p));
        }
        for (const auto& e : std::filesystem::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().string().find("/run/") == std::string::npos)
                s.files[e.path().string()] = ReadText(e.path().string());
        for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
            const std::string c = "CH" + std::to_string(ch + 1);
            s.kept["link group " + c] = g_LinkGroup[ch];
            s.kept["speaker role " + c] = w.m_pageChannel.m_nSpeakerType[ch];
            for (int k = 0; k < DELAY_STRIP_BUTTONS; ++k)
                s.kept["delay letter " + c + " " + std::to_string(k)] = g_DelayLinkFlags[ch][k];
            for (int k = 0; k < LINK_LETTERS; ++k) {
                s.kept["crossover letter " + c + " " + std::to_string(k)] = g_HiLoLinkFlags[ch][k];
                if (w.m_pageDelayLink)
                    s.kept["delay letter button " + c + " " + std::to_string(k)] =
                        w.m_pageDelayLink->m_panel[ch].m_btn[k + 1].Check();
            }
            for (int b = 0; b < EQ_BANDS; ++b) {
                s.kept["bypass backup " + c + " band " + std::to_string(b + 1)] =
                    static_cast<int>(w.m_pageEq.m_dGainBackup[ch][b] * 1000);
                s.kept["bypass saved " + c + " band " + std::to_string(b + 1)] = w.m_pageEq.m_bGainSaved[ch][b];
            }
        }
        s.kept["EQ mode"] = w.m_pageEq.m_btnEq[EQ_BUTTON_MODE].Check();
        return s;
    }
    // What changed, but for the lock itself and the mark of a new read (the test's own doing),
    // the link's heartbeat, the preset command register (the link's name reads leave a preset
    // number there) and `allowed`; the table only when `table` (a test that set table values itself checks
    // them).
    static std::string Changes(const Snapshot& a, const Snapshot& b, const std::set<int>& allowed = {},
                               bool table = true)
    {
        std::ostringstream out;
        for (int n = 0; n < PARAM_TABLE_SIZE; ++n) {
            if (n == PARAM_LOCK || n == PARAM_HOST_PRESENCE || n == PARAM_PRESET_CMD || n == kSyncMark ||
                allowed.count(n))
                continue;
            if (table && a.table[n] != b.table[n])
                out << " table " << n << ": " << a.table[n] << " -> " << b.table[n] << ";";
            if (n < PARAM_COUNT && a.unitRegs[n] != b.unitRegs[n])
                out << " unit " << n << ": " << a.unitRegs[n] << " -> " << b.unitRegs[n] << ";";
        }
        for (std::size_t i = 0; i < a.presets.size(); ++i)
            if (a.presets[i] != b.presets[i])
                out << " preset " << i / PARAM_COUNT + 1 << " record " << i % PARAM_COUNT << ";";
        if (a.names != b.names)
            out << " preset names;";
        if (a.files != b.files)
            out << " files;";
        for (const auto& [what, v] : a.kept)
            if (b.kept.at(what) != v)
                out << " " << what << ": " << v << " -> " << b.kept.at(what) << ";";
        return out.str();
    }
    static std::string Marked(const std::set<int>& allowed = {})
    {
        std::ostringstream out;
        for (int n = 0; n < PARAM_COUNT; ++n)
            if (g_Param[n].dirty && n != PARAM_LOCK && !allowed.count(n))
                out << " " << n;
        return out.str();
    }
    bool WaitIdle()
    {
        return WaitUntil([] { return !LinkRequestBusy() && (!g_ProgressDlg || !g_ProgressDlg->isVisible()); }, 60000);
    }

    int Encrypted() { return boxes.Count(Text(TXT_DATA_ENCRYPTED)); }
    bool WaitBox(const std::string& text, int count = 1)
    {
        return WaitUntil([&] { return boxes.Count(text) >= count; });
    }
};

}  // namespace

// Opened to set a lock, the prompt is answered OK after the unit locked: nothing is written
// (no new password, no unlock of a unit whose password was never given) and a box says so.
// Opened to unlock, OK after the unit unlocked itself locks nothing; the reset confirmed
// then erases nothing: the user asked for it only as the way out of a lock that is gone.
TEST_F(QuestionsWindow, TheLockPromptsAnswerActsOnlyInTheStateItWasAskedIn)
{
    int step = 0;
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, kProbe, kUnitProbe));
            // Set mode, the unit locks while the new password is typed.
            step = 1;
            ClickButton(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitBox(TXT_LOCKED_WHILE_ASKED.Get()));
            Settle(300);
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 1) << "the prompt unlocked the unit";
            EXPECT_EQ(unit.Reg(PARAM_PASSWORD_HI), 0x65);
            EXPECT_EQ(unit.Reg(PARAM_PASSWORD_LO), 0x4321);
            EXPECT_EQ(g_Locked, 1);
            EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), "Decryption");
            EXPECT_TRUE(w.m_pageEq.isHidden());
            EXPECT_EQ(g_Param[PARAM_LOCK].dirty, 0);
            EXPECT_EQ(g_Param[PARAM_PASSWORD_HI].dirty, 0);
            EXPECT_EQ(g_Param[PARAM_PASSWORD_LO].dirty, 0);

            // Unlock mode, the unit unlocks itself while the password is typed.
            step = 2;
            ClickButton(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitBox(TXT_UNLOCKED_WHILE_ASKED.Get()));
            Settle(300);
            EXPECT_EQ(unit.Reg(PARAM_LOCK), 0) << "the prompt locked the unit";
            EXPECT_EQ(g_Locked, 0);
            EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), "Encrypt");
            EXPECT_EQ(g_Param[PARAM_LOCK].dirty, 0);

            // The reset confirmed in the unlock prompt after the unit unlocked itself.
            ASSERT_NO_FATAL_FAILURE(UnitLocks());
            step = 3;
            ClickButton(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitBox(TXT_RESET_NOT_NEEDED.Get()));
            Settle(500);
            EXPECT_FALSE(LinkRequestBusy()) << "a reset was raised";
            EXPECT_EQ(unit.Reg(kProbe), kUnitProbe) << "the unit was reset";
            EXPECT_EQ(unit.PresetName(1), "Preset 1");
            EXPECT_EQ(g_Locked, 0);
            EXPECT_EQ(Caption(w.m_btnTop[TB_LOCK]), "Encrypt");
            EXPECT_EQ(boxes.Count(Text(TXT_ASK_FACTORY_RESET)), 1);

            // Nothing changing meanwhile, the same answers lock and unlock.
            step = 4;
            ClickButton(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitUntil([&] { return g_Locked == 1 && unit.Reg(PARAM_LOCK) == 1; }));
            EXPECT_EQ(unit.Reg(PARAM_PASSWORD_HI), 0x12);
            EXPECT_EQ(unit.Reg(PARAM_PASSWORD_LO), 0x3456);
            step = 5;
            ClickButton(w.m_btnTop[TB_LOCK]);
            ASSERT_TRUE(WaitUntil([&] { return g_Locked == 0 && unit.Reg(PARAM_LOCK) == 0; }));
            EXPECT_EQ(boxes.Count(TXT_LOCKED_WHILE_ASKED.Get()), 1);
            EXPECT_EQ(boxes.Count(TXT_UNLOCKED_WHILE_ASKED.Get()), 1);
            EXPECT_EQ(boxes.Count(TXT_RESET_NOT_NEEDED.Get()), 1);
        },
        [&](CDialog& d) {
            auto* prompt = dynamic_cast<CInPutPassWord*>(&d);
            if (!prompt) {
                d.EndDialog(IDCANCEL);
                return;
            }
            Settle(20);
            EXPECT_EQ(prompt->m_nMode, step == 1 || step == 4 ? 0 : 1) << "step " << step;
            if (step == 1)
                UnitLocks();
            if (step == 2)
                UnitUnlocks();
            if (step == 3) {
                boxes.Answer([&](const MessageBoxRequest& r) {
                    if (r.text == Text(TXT_ASK_FACTORY_RESET)) {
                        UnitUnlocks();
                        return IDYES;
                    }
                    return IDOK;
                });
                prompt->m_btnReset->click();
                boxes.Answer(nullptr);
                return;
            }
            // A new password; to unlock, the owner's (after step 4, the one just set).
            prompt->m_editPassword->setText(step == 2 ? QStringLiteral("654321") : QStringLiteral("123456"));
            prompt->m_btnOk->click();
        });
}

// Link Out's direction question is confirmed after the unit locked: nothing is paired and no
// head channel's value is copied into the locked unit; the box says why and Link Out is off.
// Unlocked, the same answer pairs the channels and copies the head's level.
TEST_F(QuestionsWindow, LinkOutConfirmedAfterTheUnitLockedCopiesNothing)
{
    unit.SetReg(PARAM_CH_SPEAKER_TYPE + 0, 1);  // CH1 FL tweeter, the head keyed by the left roles
    unit.SetReg(PARAM_CH_SPEAKER_TYPE + 1, 7);  // CH2 FR tweeter, its partner
    unit.SetReg(PARAM_CH_LEVEL + 0, 5700);
    unit.SetReg(PARAM_CH_LEVEL + 1, 5000);
    bool lockArrives = true;
    int questions = 0;
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, PARAM_CH_LEVEL + 1, 5000));
            CWinChan& page = w.m_pageChannel;
            ASSERT_TRUE(WaitUntil([&] { return page.m_nSpeakerType[0] == 1 && page.m_nSpeakerType[1] == 7; }));
            ASSERT_TRUE(WaitUntil([] { return !g_ProgressDlg || !g_ProgressDlg->isVisible(); }));
            ClickButton(page.m_btnFunction[CHAN_BTN_LINK_OUT]);
            ASSERT_TRUE(WaitUntil([&] { return Encrypted() == 1; }));
            Settle(300);
            EXPECT_EQ(questions, 1);
            EXPECT_EQ(unit.Reg(PARAM_CH_LEVEL + 1), 5000) << "the head's level reached the locked unit";
            EXPECT_EQ(g_Param[PARAM_CH_LEVEL + 1].value, 5000);
            EXPECT_EQ(g_Param[PARAM_CH_LEVEL + 1].dirty, 0);
            for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
                EXPECT_EQ(g_LinkGroup[ch], 0) << "CH" << ch + 1 << " was paired";
            EXPECT_EQ(page.m_btnFunction[CHAN_BTN_LINK_OUT].Check(), CHECK_OFF);

            ASSERT_NO_FATAL_FAILURE(UnlockedAndReadAgain(w));
            lockArrives = false;
            ClickButton(page.m_btnFunction[CHAN_BTN_LINK_OUT]);
            EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_CH_LEVEL + 1) == 5700; }));
            EXPECT_EQ(g_LinkGroup[0], 1);
            EXPECT_EQ(g_LinkGroup[1], 1);
            EXPECT_EQ(page.m_btnFunction[CHAN_BTN_LINK_OUT].Check(), CHECK_ON);
            EXPECT_EQ(Encrypted(), 1);
        },
        [&](CDialog& d) {
            auto* joint = dynamic_cast<CWinK300Joint*>(&d);
            if (!joint) {
                d.EndDialog(IDCANCEL);
                return;
            }
            ++questions;
            Settle(20);
            if (lockArrives)
                UnitLocks();
            joint->m_btnOk->click();
        });
}

// "Delete the scene or not?" is answered Yes after the unit locked: the preset stays, on the
// unit and in its name, and "Current data is encrypted" says why. Unlocked, Yes deletes it.
TEST_F(QuestionsWindow, APresetDeleteConfirmedAfterTheUnitLockedErasesNothing)
{
    bool lockArrives = true;
    std::vector<std::uint16_t> preset1;
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, kProbe, kUnitProbe));
            for (int n = 0; n < PARAM_COUNT; ++n)
                preset1.push_back(unit.PresetValue(1, n));
            boxes.Answer([&](const MessageBoxRequest& r) {
                if (r.text == Text(TXT_ASK_DELETE_SCENE)) {
                    if (lockArrives)
                        UnitLocks();
                    return IDYES;
                }
                return (r.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
            });
            w.OnCommand(ID_LOAD_DEVICE_PRESET);
            EXPECT_EQ(boxes.Count(Text(TXT_ASK_DELETE_SCENE)), 1);
            EXPECT_EQ(Encrypted(), 1);
            Settle(300);
            EXPECT_FALSE(LinkRequestBusy()) << "the delete was raised";
            EXPECT_EQ(unit.PresetName(1), "Preset 1");
            for (int n = 0; n < PARAM_COUNT; ++n)
                ASSERT_EQ(unit.PresetValue(1, n), preset1[n]) << "record " << n;

            ASSERT_NO_FATAL_FAILURE(UnlockedAndReadAgain(w));
            lockArrives = false;
            w.OnCommand(ID_LOAD_DEVICE_PRESET);
            EXPECT_TRUE(WaitUntil([&] { return unit.PresetName(1).empty(); }));
            EXPECT_EQ(Encrypted(), 1);
        },
        [&](CDialog& d) {
            auto* pm = dynamic_cast<CWinOneMode*>(&d);
            if (!pm) {
                d.EndDialog(IDCANCEL);
                return;
            }
            ASSERT_TRUE(WaitUntil([&] { return Cell(*pm, 0, 0, 1) == "Preset 1"; }));
            const QPointer<QTimer> menu = OnNextPopup([](QMenu& m) { Choose(m, CWinOneMode::ID_SCENE_DELETE); });
            RightClickPreset(*pm, 0);
            EndTimer(menu);
            Settle(50);
            ASSERT_TRUE(WaitUntil([] { return !LinkRequestBusy(); }, 30000));
            pm->EndDialog(IDCANCEL);
        });
}

// What the unit reports while locked (a recalled preset's tuning, say) is not shown; once the
// lock is gone, from the unit itself or from the lock button, the pages show what the unit
// holds, not what they showed before the lock.
TEST_F(QuestionsWindow, OnceUnlockedThePagesShowWhatTheUnitReportedWhileLocked)
{
    unit.SetReg(PARAM_CH_LEVEL + 0, 5700);
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, PARAM_CH_LEVEL, 5700));
            CWinChan& page = w.m_pageChannel;
            ASSERT_TRUE(WaitUntil([&] { return page.GetItemValue(CHAN_ITEM_LEVEL) == 5700; }));
            for (const bool byButton : {false, true}) {
                SCOPED_TRACE(byButton ? "unlocked by the lock button" : "unlocked by the unit");
                ASSERT_NO_FATAL_FAILURE(UnitLocks());
                const auto level = static_cast<std::uint16_t>(byButton ? 5900 : 5800);  // -10, -20 dB
                ASSERT_NO_FATAL_FAILURE(UnitValue(PARAM_CH_LEVEL, level));
                Settle(100);
                EXPECT_NE(page.GetItemValue(CHAN_ITEM_LEVEL), level) << "shown while locked";
                if (byButton) {
                    ClickButton(w.m_btnTop[TB_LOCK]);
                    ASSERT_TRUE(WaitUntil([] { return g_Locked == 0; }));
                } else {
                    ASSERT_NO_FATAL_FAILURE(UnitUnlocks());
                }
                EXPECT_TRUE(WaitUntil([&] { return page.GetItemValue(CHAN_ITEM_LEVEL) == level; }))
                    << "the page shows " << page.GetItemValue(CHAN_ITEM_LEVEL);
                EXPECT_EQ(unit.Reg(PARAM_CH_LEVEL), level);
            }
        },
        [&](CDialog& d) {
            if (auto* prompt = dynamic_cast<CInPutPassWord*>(&d)) {
                prompt->m_editPassword->setText(QStringLiteral("654321"));
                prompt->m_btnOk->click();
                return;
            }
            d.EndDialog(IDCANCEL);
        });
}

namespace {

// What the lock's arrival does to a question the user then confirms.
enum class AfterLock {
    Refused,  // the answer is refused and a box says why: nothing changes
    Ended,    // the lock ends the dialog before it can be confirmed
    Usable,   // left usable on purpose: the answer works as it does unlocked
};

struct Question {
    std::string name;
    std::string key;  // the dialog or question it waits for (DialogKey, BoxKey, file dialogs)
    AfterLock afterLock;
    std::string why;
    std::function<void()> open;             // the user's way to it
    std::function<void(CDialog&)> confirm;  // a dialog: how the user confirms it (a box: Yes or OK)
    std::function<void()> done;             // what the confirmed answer does
    std::string refusal = "";               // the box that says why (empty: "Current data is encrypted")
    std::function<void()> setup = nullptr;  // before each walk of the row
    std::function<void()> after = nullptr;  // puts back what the answer changed, for the rows after it
    bool unlocks = false;                   // asked on a locked unit, which unlocks itself meanwhile
    bool walked = true;                     // false: the confirmation ends the program
    std::string file = "";                  // a file dialog: the file the user chooses
};

bool IsQuestion(UINT type)
{
    const UINT t = type & MB_TYPEMASK;
    return t == MB_YESNO || t == MB_OKCANCEL || t == MB_YESNOCANCEL;
}
int Yes(UINT type) { return (type & MB_TYPEMASK) == MB_OKCANCEL ? IDOK : IDYES; }
int No(UINT type) { return (type & MB_TYPEMASK) == MB_OKCANCEL ? IDCANCEL : IDNO; }

// A dialog by its class, the lock prompt and the source settings by their mode.
std::string DialogKey(CDialog& d)
{
    std::string name = d.metaObject()->className();
    if (auto* p = dynamic_cast<CInPutPassWord*>(&d))
        name += p->m_nMode == 1 ? " unlock" : " lock";
    if (auto* s = dynamic_cast<CDefaultSet*>(&d))
        name += " " + std::to_string(s->m_nMode);
    return name;
}

// A question by its text; a file's name in front of it is "<file>", the exit question in any
// of its forms "exit".
std::string BoxKey(const std::string& text)
{
    if (text.find(Text(TXT_ASK_EXIT)) != std::string::npos)
        return "exit";
    const std::size_t ext = text.find(".kv");
    if (ext != std::string::npos && ext < text.find('\n') - 3) {
        std::size_t rest = ext + 4;
        if (rest < text.size() && text[rest] == '\n')
            ++rest;
        return "<file>" + text.substr(rest);
    }
    return text;
}

// A function button of the channel page pressed: clicked where the page shows it; a button
// the page keeps off screen reports as its click would (toggled, then its notification).
void PressFunctionButton(CWinChan& page, int b)
{
    CGDI_Button& button = page.m_btnFunction[b];
    if (button.isVisible()) {
        ClickButton(button);
        return;
    }
    if (button.Check() == CHECK_ON || button.Check() == CHECK_OFF)
        button.SetCheckType(button.Check() == CHECK_ON ? CHECK_OFF : CHECK_ON);
    PostMessage(page.GetSafeHwnd(), IDC_CHAN_FUNCTION, static_cast<WPARAM>(b), b);
}

class QuestionTable : public QuestionsWindow {
protected:
    void SetUp() override
    {
        QuestionsWindow::SetUp();
        unit.SetReg(PARAM_CH_SPEAKER_TYPE + 0, 1);  // CH1 FL tweeter
        unit.SetReg(PARAM_CH_SPEAKER_TYPE + 1, 7);  // CH2 FR tweeter
        unit.SetReg(PARAM_CH_LEVEL + 0, 5700);
        unit.SetReg(PARAM_CH_LEVEL + 1, 5000);
        unit.SetReg(PARAM_EQ_BASE + 4 * 3 + 2, 560);  // CH1 band 4 at +6 dB
        unit.SetReg(PARAM_BOOT_SOURCE, 1);
        unit.SetPresetName(6, "");
        WriteText((root / "cwd" / "old.kvb").string(), "not a scene");
        WriteText((root / "cwd" / "gone.kvb").string(), "not a scene either");
        COrvanDlg::SetPopupHookForTesting([this](const PopupMenu&) { return std::exchange(chosen, 0); });
        COrvanDlg::SetFileDialogHookForTesting(
            [this](const COrvanDlg::FileDialogRequest& r) -> std::optional<std::string> {
                const std::string key = std::string("file dialog ") + (r.open ? "open " : "save ") + r.extension;
                if (discovering)
                    seen.insert(key);
                if (!current || current->key != key)
                    return std::nullopt;
                Meet(nullptr);
                return current->file;
            });
        boxes.Answer([this](const MessageBoxRequest& r) {
            if (!IsQuestion(r.type))
                return IDOK;
            const std::string key = BoxKey(r.text);
            if (discovering)
                seen.insert(key);
            if (current && current->key == key) {
                Meet(nullptr);
                return Yes(r.type);
            }
            // The run's own close, after the walk, is answered Yes.
            if (key == "exit" && !discovering && !current)
                return IDYES;
            return No(r.type);
        });
    }

    // Every dialog the window opens comes here.
    void OnDialog(CDialog& d)
    {
        const std::string key = DialogKey(d);
        Settle(20);
        if (discovering) {
            seen.insert(key);
            if (auto* pm = dynamic_cast<CWinOneMode*>(&d))
                DiscoverPresetManager(*pm);
        } else if (current && current->key == key) {
            Meet(&d);
        } else if (pathAction) {
            std::exchange(pathAction, nullptr)(d);
        }
        if (!d.HasEnded())
            d.EndDialog(IDCANCEL);
    }

    // The row's question is open: the lock arrives (or, for a question asked on a locked unit,
    // goes), then the user confirms.
    void Meet(CDialog* d)
    {
        asked = true;
        metDialog = d != nullptr;
        if (lockArrives) {
            if (current->unlocks)
                UnitUnlocks();
            else
                UnitLocks();
        }
        if (!d)
            return;
        Settle(50);
        endedBeforeConfirm = d->HasEnded();
        if (!endedBeforeConfirm && current->confirm)
            current->confirm(*d);
    }

    // The preset manager's own ways to its questions: each command of its two menus, the
    // name edit left with a new name, the file name typed over an existing file.
    void DiscoverPresetManager(CWinOneMode& pm);
    // Runs `act` in the preset manager, opened from the scenes menu.
    void InPresetManager(std::function<void(CWinOneMode&)> act)
    {
        pathAction = [act](CDialog& d) {
            auto* pm = dynamic_cast<CWinOneMode*>(&d);
            ASSERT_TRUE(pm);
            ASSERT_TRUE(WaitUntil([&] { return Cell(*pm, 0, 1, 1) == "Preset 2"; })) << "the unit's names";
            pm->activateWindow();
            QApplication::setActiveWindow(pm);
            act(*pm);
            Settle(50);
            ASSERT_TRUE(WaitUntil([] { return !LinkRequestBusy(); }, 60000));
        };
        window->OnCommand(ID_LOAD_DEVICE_PRESET);
    }
    int FileRow(CWinOneMode& pm, const std::string& name)
    {
        for (int r = 0; r < pm.m_list[1]->rowCount(); ++r) {
            const std::string cell = Cell(pm, 1, r, 1);
            if (name.empty() ? cell.empty() : cell.find(name) != std::string::npos)
                return r;
        }
        return -1;
    }
    // Chooses `id` from the menu of a row of the preset list or of the file list; returns
    // the commands the menu offered.
    std::vector<UINT> FromMenu(CWinOneMode& pm, int list, int row, UINT id)
    {
        std::vector<UINT> offered;
        const QPointer<QTimer> menu = OnNextPopup([&offered, id](QMenu& m) { Choose(m, id, &offered); });
        if (list == 0)
            RightClickPreset(pm, row);
        else
            pm.m_list[1]->onRightClick(row, 1, QPoint());
        EndTimer(menu);
        Settle(30);
        return offered;
    }
    // The preset manager's file dialog (a Qt dialog of its own) is met, then cancelled. It
    // opens within the command that asks for it: the caller ends the returned timer after it.
    QPointer<QTimer> OnNextFileDialog()
    {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this, timer] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                const std::string key = "preset manager file dialog";
                if (discovering)
                    seen.insert(key);
                if (current && current->key == key)
                    Meet(nullptr);
                dialog->reject();
            }
        });
        timer->start();
        return timer;
    }

    // The paths of the program's own lists, walked unlocked with every question answered No
    // and every dialog cancelled: what opens is recorded.
    void Discover(COrvanDlg& w);

    // One row: opened unlocked, the lock arriving (withLock) or not, the user confirming.
    void Walk(COrvanDlg& w, const Question& q, bool withLock)
    {
        SCOPED_TRACE(q.name + (withLock ? " (the lock arrives: " : " (unlocked: ") + q.why + ")");
        ASSERT_TRUE(WaitIdle());
        if (q.setup)
            q.setup();
        Settle(50);
        const Snapshot before = Take(w);
        const std::string refusal = q.refusal.empty() ? Text(TXT_DATA_ENCRYPTED) : q.refusal;
        const int refusals = boxes.Count(refusal);
        const int encrypted = Encrypted();
        const int partsBefore = Parts();
        const std::size_t boxesBefore = boxes.All().size();
        current = &q;
        lockArrives = withLock;
        asked = metDialog = endedBeforeConfirm = false;
        q.open();
        EXPECT_TRUE(WaitUntil([&] { return asked; })) << "the question did not open";
        Settle(100);
        ASSERT_TRUE(WaitIdle());
        current = nullptr;
        if (!withLock || q.afterLock == AfterLock::Usable) {
            EXPECT_EQ(Encrypted(), encrypted) << "refused";
            EXPECT_FALSE(endedBeforeConfirm) << "the dialog ended before it was confirmed";
            q.done();
        } else {
            if (q.afterLock == AfterLock::Ended) {
                EXPECT_TRUE(metDialog && endedBeforeConfirm) << "the lock left the dialog open";
            } else {
                EXPECT_EQ(boxes.Count(refusal), refusals + 1) << "no box says why";
            }
            Settle(200);
            EXPECT_EQ(Marked(), "") << "marked for the unit";
            EXPECT_EQ(Changes(before, Take(w)), "");
        }
        if (Parts() > partsBefore) {
            // What the row said, to tell why it failed.
            std::string said;
            const auto seenBoxes = boxes.All();
            for (std::size_t i = boxesBefore; i < seenBoxes.size(); ++i)
                said += " \"" + seenBoxes[i].text + "\"";
            ADD_FAILURE() << "the boxes of the row:" << said;
        }
        if (q.after)
            q.after();
        // The unit opens again; the window shows what it holds.
        if (g_Locked == 1 || unit.Reg(PARAM_LOCK) != 0) {
            ASSERT_NO_FATAL_FAILURE(UnitUnlocks());
        }
        ASSERT_TRUE(WaitUntil([&] { return !w.m_pageEq.isHidden(); }));
    }
    static int Parts() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

    std::vector<Question> rows;
    std::set<std::string> seen;
    bool discovering = false;
    const Question* current = nullptr;
    bool lockArrives = false;
    bool asked = false;
    bool metDialog = false;
    bool endedBeforeConfirm = false;
    std::function<void(CDialog&)> pathAction;
    int chosen = 0;
};

void QuestionTable::DiscoverPresetManager(CWinOneMode& pm)
{
    ASSERT_TRUE(WaitUntil([&] { return Cell(pm, 0, 0, 1) == "Preset 1"; })) << "the unit's names";
    pm.activateWindow();
    QApplication::setActiveWindow(&pm);
    // The preset list: a named row and the blank one.
    for (int row : {0, PRESET_ROWS - 1}) {
        for (UINT id : FromMenu(pm, 0, row, 0)) {
            if (id == CWinOneMode::ID_SCENE_LOAD)
                continue;  // the recall asks nothing; it would only change the preset the unit runs
            QApplication::setActiveWindow(&pm);
            FromMenu(pm, 0, row, id);
            if (pm.m_editName) {
                pm.m_editName->setText(QStringLiteral("Renamed"));
                pm.m_list[0]->setFocus(Qt::OtherFocusReason);
                Settle(30);
            }
            ASSERT_TRUE(WaitIdle());
        }
    }
    // The file list (off screen): a file's row and the empty row.
    for (const char* name : {"old.kvb", ""}) {
        const int row = FileRow(pm, name);
        ASSERT_GE(row, 0) << name;
        for (UINT id : FromMenu(pm, 1, row, 0)) {
            QApplication::setActiveWindow(&pm);  // again after a file dialog
            const QPointer<QTimer> browse = id == CWinOneMode::ID_FILE_BROWSE ? OnNextFileDialog() : nullptr;
            FromMenu(pm, 1, row, id);
            EndTimer(browse);
            if (pm.m_editFile) {
                pm.m_editFile->setText(QStringLiteral("old"));
                pm.m_list[0]->setFocus(Qt::OtherFocusReason);
                Settle(30);
            }
            ASSERT_TRUE(WaitIdle());
        }
    }
}

void QuestionTable::Discover(COrvanDlg& w)
{
    discovering = true;
    const HWND hwnd = w.GetSafeHwnd();
    // The top bar, every button.
    for (int i = 0; i < TOPBAR_BUTTON_COUNT; ++i) {
        SendMessage(hwnd, IDC_TOPBAR_BUTTON, static_cast<WPARAM>(i), i);
        Settle(30);
        if (i == TB_MINIMISE)
            w.showNormal();
        if (i == TB_MAXIMISE || i == TB_DBASS)
            SendMessage(hwnd, IDC_TOPBAR_BUTTON, static_cast<WPARAM>(i), i);
        if (i == TB_CONNECTION) {
            ASSERT_NO_FATAL_FAILURE(ResumeAndReadAgain(w));
        }
        ASSERT_TRUE(WaitIdle());
    }
    // The link windows the top bar opened, and their Reset Link.
    for (CLinkWindow* lw :
         {static_cast<CLinkWindow*>(w.m_pageDelayLink.get()), static_cast<CLinkWindow*>(w.m_pageVolGroup.get()),
          static_cast<CLinkWindow*>(w.m_pageHiLoGroup.get())}) {
        ASSERT_TRUE(lw);
        SendMessage(lw->GetSafeHwnd(), IDC_LINK_RESET, 0, 0);
        lw->hide();
    }
    // Every command of the menus, and those of commands.h no menu offers.
    std::set<int> commands;
    for (const PopupMenu& menu : {ScenesMenu(LANG_EN), OptionsMenu(LANG_EN), EqCurveMenu(LANG_EN, -1),
                                  MainSourceMenu(LANG_EN), MixSourceMenu(LANG_EN, 0)})
        for (const PopupItem& item : menu)
            commands.insert(item.id);
    for (int id = ID_LANG_SIMPLIFIED; id <= ID_SAVE_MACHINE_SCENE; ++id)
        commands.insert(id);
    for (const int id : commands) {
        w.OnCommand(id);
        Settle(30);
        if (CurrentLanguage() != LANG_EN)
            w.OnCommand(ID_LANG_ENGLISH);  // the questions after it in English again
        ASSERT_TRUE(WaitIdle());
    }
    // The channel page's function buttons, each clicked as the user does (twice for a switch
    // that acts both ways).
    const std::set<int> switches = {CHAN_BTN_LOCK, CHAN_BTN_3D, CHAN_BTN_DBB, CHAN_BTN_MASTER_MUTE, CHAN_BTN_BRIDGE};
    for (int b = 0; b < CHAN_FUNCTION_BUTTONS; ++b)
        for (int click = 0; click < (switches.count(b) ? 2 : 1); ++click) {
            PressFunctionButton(w.m_pageChannel, b);
            Settle(30);
            ASSERT_TRUE(WaitIdle());
        }
    // The EQ page's buttons (the bypass twice: on and off again).
    for (int k = 0; k < EQ_BUTTONS; ++k)
        for (int click = 0; click < (k == EQ_BUTTON_BYPASS ? 2 : 1); ++click) {
            ClickButton(w.m_pageEq.m_btnEq[k]);
            Settle(30);
            ASSERT_TRUE(WaitIdle());
        }
    discovering = false;
}

}  // namespace

// Every question, prompt and dialog the program opens, from the hooks that see them all: each
// opened unlocked, the lock arriving while it is open, the user confirming. Nothing of the
// locked tuning changes (unit, table, files, what the program keeps for the tuning) and a box
// or the ended dialog says why; what the rules leave usable works. The same answer without
// the lock does what was confirmed. A question the walk of the program's paths meets without
// a row fails the test.
TEST_F(QuestionTable, EveryAnswerIsReadAgainWhenTheLockArrivedWhileItWasAsked)
{
    Run(
        [&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, kProbe, kUnitProbe));
            ASSERT_TRUE(WaitIdle());
            QApplication::setActiveWindow(&w);
            CWinChan& page = w.m_pageChannel;
            CWin_EQ& eq = w.m_pageEq;
            const std::string cwd = (root / "cwd").string() + "/";
            const std::uint16_t preset3Probe = unit.PresetValue(3, kProbe);
            auto prompt = [](CDialog& d) -> CInPutPassWord& { return dynamic_cast<CInPutPassWord&>(d); };

            rows = {
                {"lock prompt, set mode", "CInPutPassWord lock", AfterLock::Refused,
                 "a new password for a unit that locked meanwhile", [&] { ClickButton(w.m_btnTop[TB_LOCK]); },
                 [&](CDialog& d) {
                     prompt(d).m_editPassword->setText(QStringLiteral("123456"));
                     prompt(d).m_btnOk->click();
                 },
                 [&] {
                     EXPECT_TRUE(WaitUntil([&] { return g_Locked == 1 && unit.Reg(PARAM_LOCK) == 1; }));
                     EXPECT_EQ(unit.Reg(PARAM_PASSWORD_HI), 0x12);
                     EXPECT_EQ(unit.Reg(PARAM_PASSWORD_LO), 0x3456);
                 },
                 TXT_LOCKED_WHILE_ASKED.Get()},
                {"lock prompt, unlock mode", "CInPutPassWord unlock", AfterLock::Refused,
                 "the unit unlocked itself meanwhile: nothing to unlock, nothing locked again",
                 [&] {
                     UnitLocks();
                     ClickButton(w.m_btnTop[TB_LOCK]);
                 },
                 [&](CDialog& d) {
                     prompt(d).m_editPassword->setText(QString::fromStdString(
                         PasswordFromBcd(g_Param[PARAM_PASSWORD_HI].value, g_Param[PARAM_PASSWORD_LO].value)));
                     prompt(d).m_btnOk->click();
                 },
                 [&] { EXPECT_TRUE(WaitUntil([&] { return g_Locked == 0 && unit.Reg(PARAM_LOCK) == 0; })); },
                 TXT_UNLOCKED_WHILE_ASKED.Get(), nullptr, nullptr, true},
                {"mixer", "CRoute", AfterLock::Ended, "edits the tuning", [&] { ClickButton(w.m_btnTop[TB_MIXER]); },
                 [](CDialog& d) { d.EndDialog(IDOK); }, [] {}},
                {"noise gate", "CNoise_Gate", AfterLock::Ended, "edits the tuning", [&] { w.OnCommand(ID_NOISE_GATE); },
                 [](CDialog& d) { d.EndDialog(IDOK); }, [] {}},
                {"input volumes", "CWin_InVOL", AfterLock::Ended, "edits the tuning",
                 [&] { w.OnCommand(ID_INPUT_VOLUME); }, [](CDialog& d) { d.EndDialog(IDOK); }, [] {}},
                {"attenuation", "CDefaultSet 1", AfterLock::Ended, "edits the tuning",
                 [&] { w.OnCommand(ID_MASTER_ATTENUATION); }, [](CDialog& d) { d.EndDialog(IDOK); }, [] {}},
                {"boot source", "CDefaultSet 0", AfterLock::Usable, "a source",
                 [&] { w.OnCommand(ID_BOOT_DEFAULT_SOURCE); },
                 [](CDialog& d) {
                     auto& s = dynamic_cast<CDefaultSet&>(d);
                     s.m_comboBootSource->setCurrentIndex(2);  // OPT
                     emit s.m_comboBootSource->activated(2);
                     d.EndDialog(IDOK);
                 },
                 [&] { EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_BOOT_SOURCE) == 5; })); }, "",
                 [&] { unit.SetReg(PARAM_BOOT_SOURCE, 1); }},
                {"About", "CAboutDlg", AfterLock::Usable, "changes nothing", [&] { w.OnCommand(ID_ABOUT); },
                 [](CDialog& d) { d.EndDialog(IDOK); }, [] {}},
                {"Reset Out", "CMyMessBox", AfterLock::Refused, "new roles and their crossovers",
                 [&] { ClickButton(page.m_btnFunction[CHAN_BTN_RESET_OUT]); },
                 [](CDialog& d) { dynamic_cast<CMyMessBox&>(d).OnCommand(IDC_MESS_BOX_FIRST + MESS_BOX_DEFAULT); },
                 [&] {
                     // The default map: CH3 plays the rear left tweeter.
                     EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_CH_SPEAKER_TYPE + 2) == 13; }));
                     EXPECT_EQ(page.m_nSpeakerType[2], 13);
                 }},
                {"Link Out", "CWinK300Joint", AfterLock::Refused, "pairs the channels and copies the heads' values",
                 [&] { ClickButton(page.m_btnFunction[CHAN_BTN_LINK_OUT]); },
                 [](CDialog& d) { dynamic_cast<CWinK300Joint&>(d).m_btnOk->click(); },
                 [&] {
                     EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_CH_LEVEL + 1) == 5700; }));
                     EXPECT_EQ(g_LinkGroup[1], 1);
                 },
                 "", nullptr,
                 [&] {
                     if (page.m_btnFunction[CHAN_BTN_LINK_OUT].Check() == CHECK_ON)
                         ClickButton(page.m_btnFunction[CHAN_BTN_LINK_OUT]);
                     EXPECT_TRUE(WaitUntil([] { return g_LinkGroup[1] == 0; }));
                 }},
                {"link-group editor", "CJointCH", AfterLock::Refused, "the groups decide where edits are copied",
                 [&] { PressFunctionButton(page, CHAN_BTN_LINK_FIRST); },
                 [](CDialog& d) {
                     auto& e = dynamic_cast<CJointCH&>(d);
                     e.m_nGroup[0] = 1;
                     e.m_nGroup[1] = 1;
                     e.m_btnOk->click();
                 },
                 [&] { EXPECT_TRUE(g_LinkGroup[0] == 1 && g_LinkGroup[1] == 1); }, "", nullptr,
                 [&] {
                     if (page.m_btnFunction[CHAN_BTN_LINK_FIRST].Check() == CHECK_ON)
                         PressFunctionButton(page, CHAN_BTN_LINK_FIRST);
                     EXPECT_TRUE(WaitUntil([] { return g_LinkGroup[1] == 0; }));
                 }},
                {"EQ mode, to parametric", Text(EqModeQuestion(EqMode::Parametric)), AfterLock::Refused,
                 "the page's mode and the Qs it sends", [&] { ClickButton(eq.m_btnEq[EQ_BUTTON_MODE]); }, nullptr,
                 [&] { EXPECT_EQ(Caption(eq.m_btnEq[EQ_BUTTON_MODE]), "PEQ"); }},
                {"EQ mode, to graphic", Text(EqModeQuestion(EqMode::Graphic)), AfterLock::Refused,
                 "every band's Q set to the graphic EQ's", [&] { ClickButton(eq.m_btnEq[EQ_BUTTON_MODE]); }, nullptr,
                 [&] { EXPECT_EQ(Caption(eq.m_btnEq[EQ_BUTTON_MODE]), "GEQ"); }},
                {"Reset EQ", Text(TXT_ASK_RESET_EQ), AfterLock::Refused, "the bands and the bypass backups",
                 [&] { ClickButton(eq.m_btnEq[EQ_BUTTON_RESET]); }, nullptr,
                 [&] {
                     EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_EQ_BASE + 4 * 3 + 2) == 500; }));
                     EXPECT_EQ(eq.m_dGainBackup[0][3], 0);
                 },
                 "",
                 [&] {
                     // Band 4 of CH1 bypassed by the user: its gain saved for the way back.
                     eq.m_dGainBackup[0][3] = 6.0;
                     eq.m_bGainSaved[0][3] = true;
                 }},
                {"Reset Link", LINK_TEXT_ASK_RESET.Get(), AfterLock::Refused, "the link letters",
                 [&] { ClickButton(w.m_pageDelayLink->m_btnResetLink); }, nullptr,
                 [&] {
                     EXPECT_EQ(g_DelayLinkFlags[0][1], 0);
                     EXPECT_EQ(w.m_pageDelayLink->m_panel[1].m_btn[1].Check(), CHECK_OFF);
                 },
                 "",
                 [&] {
                     // CH1 and CH2 share letter A.
                     ClickButton(w.m_btnTop[TB_DELAY_LINK]);
                     ASSERT_TRUE(WaitUntil([&] { return w.m_pageDelayLink && w.m_pageDelayLink->isVisible(); }));
                     for (int ch : {0, 1}) {
                         w.m_pageDelayLink->m_panel[ch].m_btn[1].SetCheckType(CHECK_ON);
                         g_DelayLinkFlags[ch][1] = 1;
                     }
                 },
                 [&] { w.m_pageDelayLink->hide(); }},
                {"preset delete", Text(TXT_ASK_DELETE_SCENE), AfterLock::Refused, "erases a preset",
                 [&] { InPresetManager([&](CWinOneMode& pm) { FromMenu(pm, 0, 3, CWinOneMode::ID_SCENE_DELETE); }); },
                 nullptr, [&] { EXPECT_TRUE(WaitUntil([&] { return unit.PresetName(4).empty(); })); }},
                {"preset name changed", TXT_PM_NAME_CHANGED.Get(), AfterLock::Refused,
                 "stores the unit's data into the preset",
                 [&] {
                     InPresetManager([&](CWinOneMode& pm) {
                         FromMenu(pm, 0, 0, CWinOneMode::ID_SCENE_MODIFY_NAME);
                         ASSERT_TRUE(pm.m_editName);
                         pm.m_editName->setText(QStringLiteral("Renamed"));
                         pm.m_list[0]->setFocus(Qt::OtherFocusReason);
                     });
                 },
                 nullptr, [&] { EXPECT_TRUE(WaitUntil([&] { return unit.PresetName(1) == "Renamed"; })); }},
                {"file list, overwrite", std::string("<file>") + Text(TXT_ASK_OVERWRITE), AfterLock::Refused,
                 "writes the unit's data to a file",
                 [&] {
                     InPresetManager([&](CWinOneMode& pm) {
                         FromMenu(pm, 1, FileRow(pm, ""), CWinOneMode::ID_FILE_SAVE_TO_PC);
                         ASSERT_TRUE(pm.m_editFile);
                         pm.m_editFile->setText(QStringLiteral("old"));
                         pm.m_list[0]->setFocus(Qt::OtherFocusReason);
                     });
                 },
                 nullptr, [&] { EXPECT_TRUE(WaitUntil([&] { return ReadText(cwd + "old.kvb") != "not a scene"; })); },
                 "", nullptr, [&] { WriteText(cwd + "old.kvb", "not a scene"); }},
                {"file list, delete a file", std::string("<file>") + Text(TXT_ASK_DELETE_SCENE), AfterLock::Usable,
                 "a file on the PC",
                 [&] {
                     InPresetManager([&](CWinOneMode& pm) {
                         FromMenu(pm, 1, FileRow(pm, "gone.kvb"), CWinOneMode::ID_FILE_DELETE);
                     });
                 },
                 nullptr, [&] { EXPECT_FALSE(std::filesystem::exists(cwd + "gone.kvb")); }, "",
                 [&] { WriteText(cwd + "gone.kvb", "not a scene either"); }},
                {"file list, browse", "preset manager file dialog", AfterLock::Usable, "picks a file on the PC",
                 [&] {
                     InPresetManager([&](CWinOneMode& pm) {
                         const QPointer<QTimer> browse = OnNextFileDialog();
                         FromMenu(pm, 1, FileRow(pm, "old.kvb"), CWinOneMode::ID_FILE_BROWSE);
                         EndTimer(browse);
                     });
                 },
                 nullptr, [] {}},
                {"scene file save", "file dialog save .kvb", AfterLock::Refused, "takes the tuning off the unit",
                 [&] { w.OnCommand(ID_SAVE_SCENE_FILE); }, nullptr,
                 [&] { EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(cwd + "saved.kvb"); })); }, "",
                 nullptr, nullptr, false, true, cwd + "saved.kvb"},
                {"scene file load", "file dialog open .kvb", AfterLock::Refused, "changes the tuning",
                 [&] { w.OnCommand(ID_LOAD_SCENE_FILE); }, nullptr,
                 [&] { EXPECT_TRUE(WaitUntil([&] { return unit.Reg(kProbe) == kUnitProbe; })); }, "",
                 [&] { UnitValue(kProbe, 1234); }, nullptr, false, true, cwd + "saved.kvb"},
                {"machine file save", "file dialog save .kvs", AfterLock::Refused, "takes the presets off the unit",
                 [&] { w.OnCommand(ID_SAVE_MACHINE_SCENE); }, nullptr,
                 [&] { EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(cwd + "saved.kvs"); })); }, "",
                 nullptr, nullptr, false, true, cwd + "saved.kvs"},
                {"machine file load", "file dialog open .kvs", AfterLock::Refused, "changes the presets",
                 [&] { w.OnCommand(ID_LOAD_MACHINE_SCENE); }, nullptr,
                 [&] { EXPECT_TRUE(WaitUntil([&] { return unit.PresetValue(3, kProbe) == preset3Probe; })); }, "",
                 [&] { unit.SetPresetValue(3, kProbe, static_cast<std::uint16_t>(preset3Probe ^ 0x40)); }, nullptr,
                 false, true, cwd + "saved.kvs"},
                {"preset manager", "CWinOneMode", AfterLock::Usable, "preset recall stays usable",
                 [&] { w.OnCommand(ID_LOAD_DEVICE_PRESET); },
                 [&](CDialog& d) {
                     auto& pm = dynamic_cast<CWinOneMode&>(d);
                     ASSERT_TRUE(WaitUntil([&] { return Cell(pm, 0, 1, 1) == "Preset 2"; }));
                     FromMenu(pm, 0, 1, CWinOneMode::ID_SCENE_LOAD);
                     ASSERT_TRUE(WaitIdle());
                     d.EndDialog(IDCANCEL);
                 },
                 [&] { EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_CUR_PRESET) == 2; })); }},
                {"lock prompt, reset", Text(TXT_ASK_FACTORY_RESET), AfterLock::Refused,
                 "the way out of a lock the unit no longer has",
                 [&] {
                     UnitLocks();
                     pathAction = [&](CDialog& d) { prompt(d).m_btnReset->click(); };
                     ClickButton(w.m_btnTop[TB_LOCK]);
                 },
                 nullptr,
                 [&] {
                     EXPECT_TRUE(WaitUntil([&] { return unit.Reg(kProbe) == g_ParamDefaults[kProbe]; }));
                     EXPECT_TRUE(WaitUntil([] { return g_Locked == 0; }));
                 },
                 TXT_RESET_NOT_NEEDED.Get(), [&] { UnitValue(kProbe, kUnitProbe); }, nullptr, true},
                {"factory reset", Text(TXT_ASK_FACTORY_RESET), AfterLock::Usable, "the owner's way out",
                 [&] { w.OnCommand(ID_FACTORY_RESET); }, nullptr,
                 [&] {
                     EXPECT_TRUE(WaitUntil([&] { return unit.Reg(kProbe) == g_ParamDefaults[kProbe]; }));
                     EXPECT_TRUE(WaitUntil([] { return g_Locked == 0; }));
                 },
                 "", [&] { UnitValue(kProbe, kUnitProbe); }},
                {"exit", "exit", AfterLock::Usable, "the program ends; confirmed by every run's own close", nullptr,
                 nullptr, nullptr, "", nullptr, nullptr, false, false},
            };

            ASSERT_NO_FATAL_FAILURE(Discover(w));
            std::set<std::string> keys;
            for (const Question& q : rows)
                keys.insert(q.key);
            for (const std::string& key : seen)
                EXPECT_TRUE(keys.count(key)) << "\"" << key << "\" has no row";
            // The walk reaches every row's question but those asked only on a locked unit and
            // the switch back to the graphic EQ (the page starts in it).
            for (const Question& q : rows) {
                if (!q.unlocks && q.key != Text(EqModeQuestion(EqMode::Graphic))) {
                    EXPECT_TRUE(seen.count(q.key)) << "the walk did not reach " << q.name;
                }
            }
            ASSERT_NO_FATAL_FAILURE(UnlockedAndReadAgain(w));

            for (const Question& q : rows) {
                if (!q.walked)
                    continue;
                Walk(w, q, true);
                if (q.afterLock != AfterLock::Usable)
                    Walk(w, q, false);
            }
        },
        [&](CDialog& d) { OnDialog(d); });
}

namespace {

// A table value the page's item differs from, so that storing the item is an edit. A phase
// item offers the level the table holds with the phase of its button: there the table holds
// the other phase.
std::uint16_t UnlikeValue(int page, int item, int shown)
{
    if (page == PAGE_VALUE_CHANNEL_PAGE && item >= CHAN_ITEM_PHASE && item < CHAN_ITEM_MUTE)
        return static_cast<std::uint16_t>(shown >= LEVEL_PHASE_FLAG ? shown - LEVEL_PHASE_FLAG
                                                                    : shown + LEVEL_PHASE_FLAG);
    return static_cast<std::uint16_t>(shown ^ 0x10);
}

// A message of the main window's map, sent while the unit is locked.
struct MessageRow {
    std::string why;
    std::function<void()> send;
    int refusals = 0;                       // "Current data is encrypted" boxes it brings
    std::set<int> allowed = {};             // what the rules leave usable may change
    std::function<void()> works = nullptr;  // and does
    bool tableSetByTest = false;            // the send sets table values itself and checks them
};

}  // namespace

// Every message the main window handles, from its own message map, sent after the unit
// locked: what would change the locked tuning is refused and writes nothing (the table, the
// unit, the link groups); what the rules leave usable (the master volume and mute, the
// sources) still works. Unlocked, the refused ones do their work.
TEST_F(QuestionsWindow, EveryMessageOfTheMainWindowIsRefusedWhileLockedUnlessLeftUsable)
{
    unit.SetReg(PARAM_CH_SPEAKER_TYPE + 0, 1);  // CH1 FL tweeter: pairing copies its level to CH2
    unit.SetReg(PARAM_CH_SPEAKER_TYPE + 1, 7);
    unit.SetReg(PARAM_CH_LEVEL + 0, 5700);
    unit.SetReg(PARAM_CH_LEVEL + 1, 5000);
    unit.SetReg(PARAM_MAIN_SOURCE, 4);
    unit.SetReg(PARAM_DBB, 0);
    int chosen = 0;
    COrvanDlg::SetPopupHookForTesting([&](const PopupMenu&) { return std::exchange(chosen, 0); });
    COrvanDlg::SetFileDialogHookForTesting([](const COrvanDlg::FileDialogRequest&) { return std::nullopt; });
    bool walking = false;  // questions are answered No while the messages are walked, then Yes (the close)
    boxes.Answer([&](const MessageBoxRequest& r) {
        const UINT t = r.type & MB_TYPEMASK;
        if (!walking)
            return t == MB_YESNO ? IDYES : IDOK;
        return t == MB_YESNO ? IDNO : t == MB_OKCANCEL ? IDCANCEL : IDOK;
    });
    const auto walk = [&](COrvanDlg& w) {
        ASSERT_TRUE(WaitSynced(w, PARAM_CH_LEVEL + 1, 5000));
        ASSERT_TRUE(WaitIdle());
        const HWND hwnd = w.GetSafeHwnd();
        CWinChan& page = w.m_pageChannel;
        ASSERT_TRUE(WaitUntil([&] { return page.m_nSpeakerType[0] == 1 && page.m_nSpeakerType[1] == 7; }));
        ASSERT_NO_FATAL_FAILURE(UnitLocks());
        // CH5 and CH6 grouped by hand: ending the pairs would dissolve the group.
        g_LinkGroup[4] = g_LinkGroup[5] = 5;

        auto routed = [&](const std::function<void(int page, int item, int param)>& each) {
            for (int p = 0; p <= PAGE_VALUE_CHANNEL_PAGE; ++p)
                for (int item = 0; item < 256; ++item) {
                    const PageValueRoute route = RouteOfPageValue(p, item);
                    if (route.kind == PageRouteKind::None)
                        continue;
                    each(p, item,
                         route.kind == PageRouteKind::SpeakerType ? PARAM_CH_SPEAKER_TYPE + route.channel
                                                                  : route.param);
                }
        };
        const std::set<int> master = {PARAM_MASTER_VOLUME, PARAM_MASTER_MUTE};
        std::map<MainMessage, MessageRow> rows = {
            {MainMessage::ParamNotify,
             {"the link's reports: shown, never stored",
              [&] {
                  SendMessage(hwnd, WM_PARAM_NOTIFY, NOTIFY_PARAM, PARAM_CH_LEVEL + 1);
                  SendMessage(hwnd, WM_PARAM_NOTIFY, NOTIFY_OP_DONE, 0);
                  SendMessage(hwnd, WM_PARAM_NOTIFY, NOTIFY_SYNC_DONE, 0);
                  SendMessage(hwnd, WM_PARAM_NOTIFY, NOTIFY_PROGRESS_HIDDEN, 0);
                  // A new connection's question about unsent edits, answered No: nothing is sent.
                  SendMessage(hwnd, WM_PARAM_NOTIFY, NOTIFY_ASK_SEND_EDITS, 3);
                  // NOTIFY_RESET_DONE comes only once the unit confirmed a factory reset, and
                  // NOTIFY_ASK_PASSWORD ends the program unless answered: neither is sent here.
              }}},
            {MainMessage::PageValue,
             {"every edit a page reports; the strip's master volume and mute stay usable",
              [&] {
                  int routes = 0;
                  routed([&](int p, int item, int param) {
                      SCOPED_TRACE("page " + std::to_string(p) + " item " + std::to_string(item));
                      const int shown =
                          p == PAGE_VALUE_CHANNEL_PAGE ? page.GetItemValue(item) : w.m_pageEq.GetItemValue(item);
                      const std::uint16_t unlike = UnlikeValue(p, item, shown);
                      const std::uint16_t held = g_Param[param].value;
                      g_Param[param].value = unlike;
                      g_Param[param].dirty = 0;
                      SendMessage(hwnd, WM_PAGE_VALUE, static_cast<WPARAM>(p), item);
                      if (p == PAGE_VALUE_CHANNEL_PAGE && master.count(param)) {
                          EXPECT_NE(g_Param[param].value, unlike) << "the master control did not edit";
                          return;
                      }
                      EXPECT_EQ(g_Param[param].value, unlike);
                      EXPECT_EQ(g_Param[param].dirty, 0);
                      // The table and the page as they were: the refused edit showed the
                      // table's value, which only this walk had set.
                      g_Param[param].value = held;
                      if (p == PAGE_VALUE_CHANNEL_PAGE)
                          page.ShowItemValue(item, held);
                      ++routes;
                  });
                  EXPECT_GT(routes, 16 * 90);  // but the two master items
              },
              0, master, nullptr, true}},
            {MainMessage::SelectChannel,
             {"a channel chosen: nothing stored, the cover stays",
              [&] {
                  SendMessage(hwnd, WM_SELECT_CHANNEL, 0, 3);
                  SendMessage(hwnd, WM_SELECT_CHANNEL, 0, SELECT_KEEP_CHANNEL);
              },
              0,
              {},
              [&] { EXPECT_TRUE(w.m_pageEq.isHidden()); }}},
            {MainMessage::RefreshText, {"texts only", [&] { SendMessage(hwnd, WM_REFRESH_TEXT, 0, 0); }}},
            {MainMessage::AutoLink,
             {"Link Out: pairing copies the heads' values, ending it dissolves the groups",
              [&] {
                  SendMessage(hwnd, WM_AUTO_LINK, 1, 1);
                  SendMessage(hwnd, WM_AUTO_LINK, 1, 2);
                  SendMessage(hwnd, WM_AUTO_LINK, 0, 0);
              },
              3}},
            {MainMessage::FocusLeavePage,
             {"no action", [&] { SendMessage(hwnd, WM_FOCUS_LEAVE_PAGE, CHANNEL_PAGE_ID, 1); }}},
            {MainMessage::Close, {"the exit question, answered No", [&] { SendMessage(hwnd, WM_CLOSE, 0, 0); }}},
            {MainMessage::TopBarButton,
             {"every button; what opens is cancelled (each button's own rule: the lock table)",
              [&] {
                  for (int i = 0; i < TOPBAR_BUTTON_COUNT; ++i) {
                      SendMessage(hwnd, IDC_TOPBAR_BUTTON, static_cast<WPARAM>(i), i);
                      Settle(30);
                      if (i == TB_MINIMISE)
                          w.showNormal();
                      if (i == TB_MAXIMISE)
                          SendMessage(hwnd, IDC_TOPBAR_BUTTON, static_cast<WPARAM>(i), i);
                      if (i == TB_CONNECTION) {
                          ASSERT_NO_FATAL_FAILURE(ResumeAndReadAgain(w));
                      }
                      ASSERT_TRUE(WaitIdle());
                  }
              },
              6}},  // the mixer, the EQ curves, the three link windows, Dbass
            {MainMessage::SourceButton,
             {"the sources stay usable",
              [&] {
                  chosen = ID_MAIN_SOURCE_FIRST;  // AUX: InputSource 1
                  SendMessage(hwnd, IDC_SOURCE_BUTTON, 0, 0);
              },
              0,
              {PARAM_MAIN_SOURCE, PARAM_DBB},
              [&] { EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_MAIN_SOURCE) == 1; })); }}},
            {MainMessage::OptionCombo,
             {"no action",
              [&] {
                  for (int k = 0; k <= static_cast<int>(IDC_OPTION_COMBO_LAST - IDC_OPTION_COMBO); ++k)
                      SendMessage(hwnd, IDC_OPTION_COMBO + k, static_cast<WPARAM>(k), 0);
              }}},
            {MainMessage::VolumeSlider,
             {"the OPT/COAX volume is refused, the master volume stays usable",
              [&] {
                  w.m_sldVolume[1].SetValue(37);
                  SendMessage(hwnd, IDC_VOLUME_SLIDER, 1, 37);
                  w.m_sldVolume[0].SetValue(-10);
                  SendMessage(hwnd, IDC_VOLUME_SLIDER, 0, -10);
              },
              1,
              {PARAM_MASTER_VOLUME},
              [&] { EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_MASTER_VOLUME) == 5900; })); }}},
        };

        std::set<MainMessage> walked;
        for (const MainMessageRange& r : MAIN_WINDOW_MESSAGES) {
            const auto row = rows.find(r.kind);
            if (row == rows.end()) {
                ADD_FAILURE() << "message " << r.first << " has no row";
                continue;
            }
            if (!walked.insert(r.kind).second)
                continue;
            const MessageRow& m = row->second;
            SCOPED_TRACE("message " + std::to_string(r.first) + " (" + m.why + ")");
            ASSERT_TRUE(WaitIdle());
            const Snapshot before = Take(w);
            const int encrypted = Encrypted();
            m.send();
            Settle(200);
            EXPECT_EQ(Encrypted(), encrypted + m.refusals);
            EXPECT_EQ(Marked(m.allowed), "") << "marked for the unit";
            EXPECT_EQ(Changes(before, Take(w), m.allowed, !m.tableSetByTest), "");
            if (m.works)
                m.works();
            EXPECT_EQ(g_Locked, 1);
        }

        // Unlocked, the refused ones do their work.
        ASSERT_NO_FATAL_FAILURE(UnlockedAndReadAgain(w));
        SendMessage(hwnd, WM_AUTO_LINK, 1, 1);
        EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_CH_LEVEL + 1) == 5700; })) << "the pairing copied nothing";
        EXPECT_EQ(g_LinkGroup[1], 1);
        SendMessage(hwnd, WM_AUTO_LINK, 0, 0);
        EXPECT_EQ(g_LinkGroup[4], 0) << "the groups stayed";
        w.m_sldVolume[1].SetValue(37);
        SendMessage(hwnd, IDC_VOLUME_SLIDER, 1, 37);
        EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_VOL_OPT_COAX) == 37; }));
        const auto level = static_cast<std::uint16_t>(page.GetItemValue(CHAN_ITEM_LEVEL + 2));
        g_Param[PARAM_CH_LEVEL + 2].value = UnlikeValue(PAGE_VALUE_CHANNEL_PAGE, CHAN_ITEM_LEVEL + 2, level);
        unit.SetReg(PARAM_CH_LEVEL + 2, g_Param[PARAM_CH_LEVEL + 2].value);
        SendMessage(hwnd, WM_PAGE_VALUE, CHANNEL_PAGE_ID, CHAN_ITEM_LEVEL + 2);
        EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_CH_LEVEL + 2) == level; })) << "the page's edit was refused";
    };
    Run([&](COrvanDlg& w) {
        walking = true;
        walk(w);
        walking = false;
    });
}
