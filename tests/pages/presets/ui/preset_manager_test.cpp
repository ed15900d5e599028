// The preset manager against the simulated unit, with the real link thread behind the HID
// backend: names listed (Chinese names through GBK both ways), the current preset marked,
// recall, rename, new and delete through the request slots with the link's success and
// failure boxes, the row rules, the timer, and the hidden file list.
#include "device/files/qx_file_data.h"
#include "device/link/link_slots.h"
#include "device/link/link_state.h"
#include "device/link/link_texts.h"
#include "pages/common/main_state.h"
#include "pages/presets/preset_manager_texts.h"
#include "pages/presets/preset_rows.h"
#include "pages/presets/ui/preset_list_view.h"
#include "pages/presets/ui/preset_manager.h"
#include "platform/file_dialog_folder.h"
#include "support/box_keys.h"
#include "support/dialog_script.h"
#include "support/interleaved_reply.h"
#include "support/link_harness.h"
#include "support/widget_events.h"
#include "text/text_table.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using dlgtest::RunModal;

// GBK bytes, worked out from the code page's tables.
const std::string kGbkChineseScene = "\xD6\xD0\xCE\xC4\xB3\xA1\xBE\xB0";  // 中文场景
const std::string kGbkTraditional = "\x88\xF6\xBE\xB0";                   // 場景
const std::string kGbkNewScene = "\xD0\xC2\xB3\xA1\xBE\xB0";              // 新场景

// The dialog with its menus and file dialog scripted.
class ScriptedPresetManager : public CWinOneMode {
public:
    using CWinOneMode::OnFileBrowse;
    using CWinOneMode::OnFileDelete;
    using CWinOneMode::OnFileLoadToDevice;
    using CWinOneMode::OnNMRClickFileList;
    using CWinOneMode::OnSceneLoad;
    using CWinOneMode::OnTimer;
    using CWinOneMode::RefreshFileList;

    std::vector<std::vector<MenuItem>> menus;
    std::deque<UINT> choices;          // the command chosen from each menu (0: dismissed)
    std::function<void()> duringMenu;  // runs while a menu is open
    std::string browsed;

    // The enabled commands of the last menu.
    std::vector<UINT> Enabled() const
    {
        std::vector<UINT> out;
        if (!menus.empty())
            for (const auto& item : menus.back())
                if (item.enabled)
                    out.push_back(item.command);
        return out;
    }

protected:
    UINT TrackPopupMenu(const std::vector<MenuItem>& items, const QPoint&) override
    {
        menus.push_back(items);
        if (duringMenu)
            duringMenu();
        if (choices.empty())
            return 0;
        const UINT c = choices.front();
        choices.pop_front();
        return c;
    }
    std::string BrowseForSceneFile() override { return browsed; }

public:
    // The program's own file dialog, not the script.
    std::string RealBrowse() { return CWinOneMode::BrowseForSceneFile(); }
};

// Processes events (the dialog's timer among them) until the condition holds.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (done())
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return done();
}

void RightClickAt(PresetListView* list, QPoint at)
{
    ev::Mouse(list->viewport(), QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    ev::Mouse(list->viewport(), QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
}

void RightClick(PresetListView* list, int row, int column)
{
    RightClickAt(list, list->visualRect(list->model()->index(row, column)).center());
}

bool OnUiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

std::string Cell(const CWinOneMode& d, int list, int row, int column)
{
    const QTableWidgetItem* item = d.m_list[list]->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

class PresetManager : public linktest::LinkE2E {
protected:
    void SetUp() override
    {
        LinkE2E::SetUp();
        SetMessageBoxHost(&answers);
        g_Language = LANG_EN;
        g_LastShownPreset = 0xFFFF;
        unit.SetPresetName(1, "Club");
        unit.SetPresetName(2, kGbkChineseScene);
        unit.SetPresetName(3, "");
        unit.SetPresetName(4, kGbkTraditional);
        unit.SetPresetName(5, "Road trip");
        unit.SetPresetName(6, " ");
        unit.SetCurrentPreset(2);
    }
    void TearDown() override
    {
        SetMessageBoxHost(nullptr);
        LinkE2E::TearDown();
    }
    void Connect()
    {
        Start();
        ASSERT_TRUE(WaitConnected());
        ASSERT_TRUE(linktest::Eventually([&] { return g_PresetNameRcvd[6] == 1; }));
    }
    // Runs the dialog; with a link, the script gets it once the first tick has shown the
    // unit's names and the name read of the opening has been served.
    void Run(const std::function<void(ScriptedPresetManager&)>& script, bool linked = true)
    {
        ScriptedPresetManager dlg;
        dlg.m_strTitle = Text(TXT_LOAD_MACHINE_PRESETS);
        RunModal(dlg, [&](CDialog& d) {
            EXPECT_TRUE(PumpUntil([&] {
                return g_PresetNamesChanged == 0 && (!linked || g_LinkRequest[LINK_REQ_READ_PRESET_NAME] == 0);
            }));
            script(dlg);
            d.EndDialog(IDCANCEL);
        });
    }
    bool WaitBox(const std::string& text)
    {
        return PumpUntil([&] {
            for (const auto& t : answers.Texts())
                if (t == text)
                    return true;
            return false;
        });
    }
    // The unit that is there takes a rename of row `row`'s preset to `name`, then its delete,
    // each with its success box.
    void RenameThenDeleteGoThrough(ScriptedPresetManager& d, int row, const QString& name);
    bool WaitSlotsIdle()
    {
        return PumpUntil([&] {
            for (int k = 1; k < LINK_REQ_COUNT; ++k)
                if (g_LinkRequest[k])
                    return false;
            return !progress.Visible();
        });
    }

    // Every box is answered Yes (or OK); a box the link opens stays open (`held`) while
    // `release` is false, so the link is busy until the test lets it go.
    void AnswerYesHoldingTheLinksBoxes(std::atomic<bool>& held, std::atomic<bool>& release)
    {
        answers.answerWith = [&held, &release](const MessageBoxRequest& r) {
            if (!OnUiThread()) {
                held = true;
                while (!release)
                    std::this_thread::sleep_for(1ms);
                held = false;
            }
            return (r.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        };
    }

    dlgtest::Boxes answers;
};

}  // namespace

TEST_F(PresetManager, ListsTheUnitsNamesAndMarksTheCurrentPreset)
{
    Connect();
    Run([&](ScriptedPresetManager& d) {
        EXPECT_EQ(d.GetWindowText(), "Load machine preset scenarios");
        EXPECT_EQ(d.m_list[0]->rowCount(), 6);
        // The receiver drops a name's trailing blanks, so preset 6 (" ") arrives empty.
        const char* names[6] = {"Club", "中文场景", "", "場景", "Road trip", ""};
        const char* numbers[6] = {"1", "2-Current", "3", "4", "5", "6"};
        for (int row = 0; row < 6; ++row) {
            EXPECT_EQ(Cell(d, 0, row, 1), names[row]) << row;
            EXPECT_EQ(Cell(d, 0, row, 0), numbers[row]) << row;
        }
        EXPECT_EQ(d.m_list[0]->horizontalHeaderItem(0)->text().toStdString(), "Model");
        EXPECT_EQ(d.m_list[0]->horizontalHeaderItem(1)->text().toStdString(), "Model Name");
        EXPECT_EQ(d.m_grpBox[0]->title().toStdString(), "Machine mode storage(Right-click menu)");
        EXPECT_EQ(d.size(), QSize(300, 300));
        EXPECT_EQ(d.m_list[0]->geometry(), QRect(15, 30, 260, 220));
        // The file list and the other boxes lie off screen.
        EXPECT_EQ(d.m_list[1]->geometry().top(), -1000);
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(d.m_grpBox[i]->geometry().top(), -1000) << i;
        EXPECT_TRUE(dlgtest::SaveShot(d, "dialog_preset_manager"));

        // Ticks with nothing new leave the list untouched.
        int changes = 0;
        const auto counter =
            QObject::connect(d.m_list[0]->model(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
        d.OnTimer();
        d.OnTimer();
        QObject::disconnect(counter);
        EXPECT_EQ(changes, 0);
    });
    EXPECT_TRUE(answers.Texts().empty());
}

TEST_F(PresetManager, ChineseScreenshot)
{
    g_Language = LANG_ZH_CN;
    Connect();
    ScriptedPresetManager dlg;
    dlg.m_strTitle = Text(TXT_SAVE_MACHINE_PRESETS);
    RunModal(dlg, [&](CDialog& d) {
        EXPECT_TRUE(PumpUntil([&] { return Cell(dlg, 0, 1, 0) == "2-当前场景"; }));
        EXPECT_EQ(dlg.m_list[0]->horizontalHeaderItem(1)->text().toStdString(), "场景名称:");
        EXPECT_TRUE(dlgtest::SaveShot(d, "dialog_preset_manager_zh"));
        d.EndDialog(IDCANCEL);
    });
    g_Language = LANG_EN;
}

TEST_F(PresetManager, MenuOffersWhatTheSlotAllows)
{
    Connect();
    Run([&](ScriptedPresetManager& d) {
        using W = CWinOneMode;
        const std::vector<UINT> named = {W::ID_SCENE_LOAD, W::ID_SCENE_SAVE, W::ID_SCENE_MODIFY_NAME,
                                         W::ID_SCENE_DELETE};
        const std::vector<UINT> blank = {W::ID_SCENE_NEW};
        const struct {
            int row;
            std::vector<UINT> enabled;
        } cases[] = {{0, named}, {1, named}, {2, blank}, {3, named}, {5, blank}};
        for (const auto& c : cases) {
            RightClick(d.m_list[0], c.row, 1);
            EXPECT_EQ(d.Enabled(), c.enabled) << c.row;
            EXPECT_EQ(g_Param[PARAM_PRESET_CMD].value, c.row + 1) << c.row;
        }
        ASSERT_FALSE(d.menus.empty());
        std::vector<std::string> texts;
        for (const auto& item : d.menus.back())
            texts.push_back(item.text.toStdString());
        EXPECT_EQ(texts, (std::vector<std::string>{"Load the scene", "Save the scene", "ModifyName", "New scene",
                                                   "Delete scene"}));

        // Below the last row there is no preset: no menu, no box.
        const QRect last = d.m_list[0]->visualRect(d.m_list[0]->model()->index(5, 1));
        const QPoint below(last.center().x(), last.bottom() + 4);
        ASSERT_LT(below.y(), d.m_list[0]->viewport()->height());
        ASSERT_FALSE(d.m_list[0]->indexAt(below).isValid());
        const std::size_t menus = d.menus.size();
        RightClickAt(d.m_list[0], below);
        EXPECT_EQ(d.menus.size(), menus);
    });
    EXPECT_TRUE(answers.Texts().empty());
}

TEST_F(PresetManager, RecallMovesTheCurrentMark)
{
    Connect();
    Run([&](ScriptedPresetManager& d) {
        d.choices = {CWinOneMode::ID_SCENE_LOAD};
        {
            // A read reply with the unit's older preset command lands while the recall is set.
            support::InterleavedReadReply reply(std::map<int, std::uint16_t>{{PARAM_PRESET_CMD, 3}});
            RightClick(d.m_list[0], 0, 0);
            EXPECT_EQ(reply.Landed(PARAM_PRESET_CMD), 1);
        }
        EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 0, 0) == "1-Current"; }));
        EXPECT_EQ(Cell(d, 0, 1, 0), "2");
        EXPECT_EQ(unit.Reg(PARAM_CUR_PRESET), 1);
        const auto log = unit.Log();
        int recalled = 0;
        for (const auto& f : log)
            if (f.command == LINK_CMD_RECALL_PRESET && !f.payload.empty())
                recalled = f.payload[0];
        EXPECT_EQ(recalled, 1);
        EXPECT_TRUE(WaitSlotsIdle());
    });
    EXPECT_TRUE(answers.Texts().empty());
}

TEST_F(PresetManager, NewSceneWithAChineseNameReachesTheUnitInGbk)
{
    Connect();
    Run([&](ScriptedPresetManager& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        d.choices = {CWinOneMode::ID_SCENE_NEW};
        RightClick(d.m_list[0], 2, 1);
        ASSERT_TRUE(d.m_editName);
        EXPECT_EQ(d.m_bEditing, 1);
        EXPECT_EQ(d.m_editName->parentWidget(), d.m_list[0]->viewport());
        d.m_editName->setText(QString::fromUtf8("新场景"));
        answers.Answer(IDYES);
        d.m_list[0]->setFocus();  // leaving the edit asks whether to store the changed name
        EXPECT_EQ(d.m_editName, nullptr);
        EXPECT_EQ(d.m_bEditing, 0);
        ASSERT_TRUE(WaitBox("Save successfully!"));
        EXPECT_EQ(unit.PresetName(3), kGbkNewScene);
        EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 2, 1) == "新场景"; }));
        const auto texts = answers.Texts();
        ASSERT_GE(texts.size(), 1u);
        EXPECT_EQ(texts[0], "The scene name has changed to save the scene content!");
        EXPECT_EQ(answers.All()[0].caption, "Warning");
        EXPECT_EQ(answers.All()[0].type & MB_TYPEMASK, MB_YESNO);
    });
}

TEST_F(PresetManager, RenameLeftUnchangedOrDeclinedSendsNothing)
{
    Connect();
    Run([&](ScriptedPresetManager& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        // Unchanged: no question.
        d.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
        RightClick(d.m_list[0], 0, 1);
        ASSERT_TRUE(d.m_editName);
        EXPECT_EQ(d.m_editName->text().toStdString(), "Club");
        d.m_list[0]->setFocus();
        EXPECT_TRUE(answers.Texts().empty());
        EXPECT_EQ(d.m_bEditing, 0);

        // Changed, then No: the stored name comes back and nothing goes out.
        d.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
        RightClick(d.m_list[0], 0, 1);
        ASSERT_TRUE(d.m_editName);
        d.m_editName->setText(QStringLiteral("Lounge"));
        answers.Answer(IDNO);
        d.m_list[0]->setFocus();
        EXPECT_EQ(answers.Texts().size(), 1u);
        EXPECT_EQ(Cell(d, 0, 0, 1), "Club");
        EXPECT_EQ(g_LinkRequest[LINK_REQ_SAVE_PRESET_NAME], 0);

        // Enter ends the edit like leaving it.
        d.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
        RightClick(d.m_list[0], 0, 1);
        ASSERT_TRUE(d.m_editName);
        ev::Key(d.m_editName, Qt::Key_Return);
        EXPECT_EQ(d.m_bEditing, 0);
        EXPECT_TRUE(d.isVisible());

        // Escape drops the edit without a question and leaves the dialog open.
        d.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
        RightClick(d.m_list[0], 0, 1);
        ASSERT_TRUE(d.m_editName);
        d.m_editName->setText(QStringLiteral("Lounge"));
        ev::Key(d.m_editName, Qt::Key_Escape);
        EXPECT_EQ(d.m_bEditing, 0);
        EXPECT_EQ(d.m_editName, nullptr);
        EXPECT_EQ(Cell(d, 0, 0, 1), "Club");
        EXPECT_EQ(answers.Texts().size(), 1u);
    });
    EXPECT_EQ(unit.CountReceived(LINK_CMD_STORE_PRESET_NAME), 0);
    EXPECT_EQ(unit.PresetName(1), "Club");
}

TEST_F(PresetManager, LongNamesReachTheUnitAsTwentyBytes)
{
    Connect();
    Run([&](ScriptedPresetManager& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        d.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
        RightClick(d.m_list[0], 4, 1);
        ASSERT_TRUE(d.m_editName);
        d.m_editName->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        d.m_list[0]->setFocus();
        ASSERT_TRUE(WaitBox("Save successfully!"));
        EXPECT_EQ(unit.PresetName(5), "ABCDEFGHIJKLMNOPQRST");
        // The name slot holds what the unit read back, never the 25 typed bytes.
        const PresetName slot = GetPresetName(4);
        EXPECT_EQ(std::string(slot.begin(), std::find(slot.begin(), slot.end(), 0)), "ABCDEFGHIJKLMNOPQRST");
        EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 4, 1) == "ABCDEFGHIJKLMNOPQRST"; }));
    });
}

// The name box takes no more than the unit keeps, 20 bytes in GBK: typed Chinese stops at
// ten characters, a letter beyond is not taken, a paste is cut to what fits. The name as the
// box shows it is the name the unit stores.
TEST_F(PresetManager, TheNameBoxTakesNoMoreThanTheUnitKeeps)
{
    Connect();
    Run([&](ScriptedPresetManager& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        d.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
        RightClick(d.m_list[0], 4, 1);
        ASSERT_TRUE(d.m_editName);
        const QString zh = QString::fromUtf8("中文场景");
        ev::Type(d.m_editName, zh + zh + zh);  // 24 bytes
        EXPECT_EQ(d.m_editName->text(), zh + zh + QString::fromUtf8("中文"));
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
        QApplication::sendEvent(d.m_editName, &letter);
        EXPECT_EQ(d.m_editName->text(), zh + zh + QString::fromUtf8("中文"));
        ev::Key(d.m_editName, Qt::Key_Backspace);
        QApplication::clipboard()->setText(QStringLiteral("XYZ"));
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(d.m_editName, &paste);
        const QString kept = zh + zh + QString::fromUtf8("中") + QStringLiteral("XY");
        EXPECT_EQ(d.m_editName->text(), kept);
        answers.Answer(IDYES);
        d.m_list[0]->setFocus();
        ASSERT_TRUE(WaitBox("Save successfully!"));
        EXPECT_EQ(unit.PresetName(5), kGbkChineseScene + kGbkChineseScene + "\xD6\xD0XY");
        EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 4, 1) == kept.toStdString(); }));
    });
}

TEST_F(PresetManager, SavingFailsWhenTheUnitDoesNotAcknowledge)
{
    Connect();
    auto knobs = unit.Knobs();
    knobs.ignoreCommands = {LINK_CMD_STORE_PRESET_NAME};
    unit.SetKnobs(knobs);
    Run([&](ScriptedPresetManager& d) {
        d.choices = {CWinOneMode::ID_SCENE_SAVE};
        RightClick(d.m_list[0], 0, 1);
        ASSERT_TRUE(WaitBox("Save Failed!"));
        EXPECT_EQ(unit.CountReceived(LINK_CMD_STORE_PRESET_NAME), 3);
    });
}

TEST_F(PresetManager, DeleteAsksThenDeletesTheRightClickedPreset)
{
    Connect();
    Run([&](ScriptedPresetManager& d) {
        // No: nothing happens.
        d.choices = {CWinOneMode::ID_SCENE_DELETE};
        answers.Answer(IDNO);
        RightClick(d.m_list[0], 3, 1);
        ASSERT_EQ(answers.All().size(), 1u);
        const MessageBoxRequest ask = answers.All()[0];
        EXPECT_EQ(ask.text, "Delete the scene or not?");
        EXPECT_EQ(ask.caption, "Warning");
        EXPECT_EQ(ask.type & MB_TYPEMASK, MB_YESNO);
        EXPECT_EQ(ask.owner, d.GetSafeHwnd());
        EXPECT_EQ(ask.languageId, 0x0409);
        EXPECT_EQ(g_LinkRequest[LINK_REQ_DELETE_PRESET], 0);

        // Yes: preset 4 goes, the names are read again.
        d.choices = {CWinOneMode::ID_SCENE_DELETE};
        RightClick(d.m_list[0], 3, 1);
        ASSERT_TRUE(WaitBox("Successfully delete!"));
        EXPECT_EQ(unit.PresetName(4), "");
        EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 3, 1).empty(); }));
        EXPECT_EQ(unit.PresetName(2), kGbkChineseScene);
    });
}

// The interleaved cases below, in each UI language: the boxes are checked by their text.
class PresetManagerInLanguage : public PresetManager, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PresetManager::SetUp();
        g_Language = static_cast<std::int8_t>(GetParam());
    }
    void TearDown() override
    {
        PresetManager::TearDown();
        g_Language = LANG_EN;
    }
    int Lang() const { return GetParam(); }
};

// While "Delete the scene or not?" is open, a save of preset 5 makes the link read every
// name again, and each name reply overwrites the preset command register: the delete
// still goes to the preset that was right-clicked.
TEST_P(PresetManagerInLanguage, DeleteWhileTheNamesAreReadAgainDeletesTheRightClickedPreset)
{
    const std::string saveOk = LINK_TXT_SAVE_OK[Lang()];
    const std::string deleteOk = LINK_TXT_DELETE_OK[Lang()];
    Connect();
    Run([&](ScriptedPresetManager& d) {
        bool saved = false;
        answers.onShow = [&] {
            if (saved || !OnUiThread())
                return;
            saved = true;
            d.choices = {CWinOneMode::ID_SCENE_SAVE};
            RightClick(d.m_list[0], 4, 1);
            EXPECT_TRUE(WaitBox(saveOk));
            EXPECT_NE(g_Param[PARAM_PRESET_CMD].value & 0xFF, 4) << "the names were read after the menu";
        };
        d.choices = {CWinOneMode::ID_SCENE_DELETE};
        RightClick(d.m_list[0], 3, 1);
        answers.onShow = nullptr;
        ASSERT_TRUE(saved);
        ASSERT_TRUE(WaitBox(deleteOk));
        EXPECT_TRUE(WaitSlotsIdle());
        EXPECT_EQ(unit.PresetName(4), "");
        EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 3, 1).empty(); }));
    });
    EXPECT_EQ(unit.PresetName(1), "Club");
    EXPECT_EQ(unit.PresetName(2), kGbkChineseScene);
    EXPECT_EQ(unit.PresetName(5), "Road trip");
    EXPECT_EQ(answers.Texts(), (std::vector<std::string>{Text(TXT_ASK_DELETE_SCENE, 0, Lang()), saveOk, deleteOk}));
    ASSERT_FALSE(answers.All().empty());
    EXPECT_EQ(answers.All()[0].caption, Text(TXT_WARNING, 0, Lang()));
}

// Names that arrive while "The scene name has changed..." is open put the stored name back
// in the cell; Yes stores the name as typed.
TEST_P(PresetManagerInLanguage, RenameConfirmedWhileNamesArriveStoresTheTypedName)
{
    const std::string saveOk = LINK_TXT_SAVE_OK[Lang()];
    Connect();
    Run([&](ScriptedPresetManager& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        d.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
        RightClick(d.m_list[0], 0, 1);
        ASSERT_TRUE(d.m_editName);
        d.m_editName->setText(QStringLiteral("Lounge"));
        bool arrived = false;
        answers.onShow = [&] {
            if (arrived || !OnUiThread())
                return;
            arrived = true;
            RaiseLinkRequest(LINK_REQ_READ_PRESET_NAME);
            EXPECT_TRUE(PumpUntil([&] {
                return g_LinkRequest[LINK_REQ_READ_PRESET_NAME] == 0 && g_PresetNamesChanged == 0 &&
                       Cell(d, 0, 0, 1) == "Club";
            }));
        };
        answers.Answer(IDYES);
        d.m_list[0]->setFocus();  // leaving the edit asks
        answers.onShow = nullptr;
        ASSERT_TRUE(arrived);
        ASSERT_TRUE(WaitBox(saveOk));
        EXPECT_EQ(unit.PresetName(1), "Lounge");
        EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 0, 1) == "Lounge"; }));
    });
    EXPECT_EQ(answers.Texts(), (std::vector<std::string>{TXT_PM_NAME_CHANGED[Lang()], saveOk}));
    ASSERT_FALSE(answers.All().empty());
    EXPECT_EQ(answers.All()[0].caption, Text(TXT_WARNING, 0, Lang()));
}

INSTANTIATE_TEST_SUITE_P(Languages, PresetManagerInLanguage, ::testing::Values(LANG_ZH_CN, LANG_ZH_TW, LANG_EN));

// Enter, Space and Escape on the fresh delete and rename questions, in every language:
// No is the default, nothing is deleted or stored, the edited cell shows the stored name.
TEST_F(PresetManager, KeysOnTheDeleteAndRenameQuestionsChangeNothing)
{
    Connect();
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
        g_Language = static_cast<std::int8_t>(lang);
        Run([&](ScriptedPresetManager& d) {
            d.activateWindow();
            QApplication::setActiveWindow(&d);
            for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
                boxkeys::Seen seen;
                answers.answerWith = [&](const MessageBoxRequest& r) {
                    return OnUiThread() ? boxkeys::PressKey(r, key, &seen) : IDOK;
                };
                d.choices = {CWinOneMode::ID_SCENE_DELETE};
                RightClick(d.m_list[0], 3, 1);
                EXPECT_EQ(seen.result, IDNO) << lang << " key " << key;
                EXPECT_EQ(seen.text, Text(TXT_ASK_DELETE_SCENE, 0, lang));
                EXPECT_EQ(seen.title, Text(TXT_WARNING, 0, lang));
                EXPECT_EQ(seen.defaultButton, lang == LANG_EN ? "No" : "否");
                EXPECT_EQ(g_LinkRequest[LINK_REQ_DELETE_PRESET], 0) << lang << " key " << key;

                d.activateWindow();  // back from the box
                QApplication::setActiveWindow(&d);
                d.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
                RightClick(d.m_list[0], 0, 1);
                ASSERT_TRUE(d.m_editName);
                d.m_editName->setText(QStringLiteral("Lounge"));
                seen = boxkeys::Seen{};
                d.m_list[0]->setFocus();
                EXPECT_EQ(seen.result, IDNO) << lang << " key " << key;
                EXPECT_EQ(seen.text, TXT_PM_NAME_CHANGED[lang]);
                EXPECT_EQ(seen.title, Text(TXT_WARNING, 0, lang));
                EXPECT_EQ(seen.defaultButton, lang == LANG_EN ? "No" : "否");
                EXPECT_EQ(Cell(d, 0, 0, 1), "Club");
                EXPECT_EQ(g_LinkRequest[LINK_REQ_SAVE_PRESET_NAME], 0) << lang << " key " << key;
            }
            answers.answerWith = nullptr;
        });
    }
    g_Language = LANG_EN;
    dlgtest::Settle();
    EXPECT_EQ(unit.CountReceived(LINK_CMD_STORE_PRESET_NAME), 0);
    EXPECT_EQ(unit.PresetName(4), kGbkTraditional);
    EXPECT_EQ(unit.PresetName(1), "Club");
    EXPECT_EQ(answers.Texts().size(), 18u);
}

TEST_F(PresetManager, DeleteFailsWhenTheUnitDoesNotEcho)
{
    Connect();
    auto knobs = unit.Knobs();
    knobs.neverEcho = {PARAM_DEVICE_CMD};
    unit.SetKnobs(knobs);
    Run([&](ScriptedPresetManager& d) {
        d.choices = {CWinOneMode::ID_SCENE_DELETE};
        RightClick(d.m_list[0], 0, 1);
        ASSERT_TRUE(WaitBox("Write Data Failed!"));
        EXPECT_EQ(answers.Count("Successfully delete!"), 0);
    });
}

// Once the unit confirmed the delete of a preset, the preset's row is blank and its menu is a
// blank preset's, also when every name read after the delete is lost; the row shows a name
// again once the unit sends one.
TEST_F(PresetManager, ADeletedPresetsRowIsBlankWhenItsNameIsNotReadAgain)
{
    Connect();
    Run([&](ScriptedPresetManager& d) {
        ASSERT_EQ(Cell(d, 0, 4, 1), "Road trip");
        auto knobs = unit.Knobs();
        knobs.lostNameReplies = {5};
        unit.SetKnobs(knobs);
        d.choices = {CWinOneMode::ID_SCENE_DELETE};
        RightClick(d.m_list[0], 4, 1);
        ASSERT_TRUE(PumpUntil([&] { return answers.Count("Successfully delete!") == 1; }, 60s));
        ASSERT_TRUE(WaitSlotsIdle());
        EXPECT_EQ(unit.PresetName(5), "");
        EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 4, 1).empty(); }));
        RightClick(d.m_list[0], 4, 1);
        EXPECT_EQ(d.Enabled(), std::vector<UINT>{CWinOneMode::ID_SCENE_NEW});
        EXPECT_EQ(Cell(d, 0, 0, 1), "Club") << "the other rows keep their names";

        unit.SetKnobs(sim::UnitKnobs{});
        unit.SetPresetName(5, "Beach");
        ASSERT_TRUE(RaiseLinkRequest(LINK_REQ_READ_PRESET_NAME, 5));
        EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 4, 1) == "Beach"; }));
    });
}

// The preset of each store frame the unit received, in order.
std::vector<int> StoredPresets(const std::vector<sim::ReceivedFrame>& log)
{
    std::vector<int> out;
    for (const auto& f : log)
        if (f.command == LINK_CMD_STORE_PRESET_NAME && !f.payload.empty())
            out.push_back(f.payload[0]);
    return out;
}

// A right-click on row 2's name cell, then the menu of row 5 (opened on its number or its
// name): Save the scene and ModifyName act on preset 5 with row 5's name, never on row 2.
TEST_F(PresetManager, TheMenusCommandsActOnTheRowItWasOpenedOn)
{
    Connect();
    Run([&](ScriptedPresetManager& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        for (int column : {0, 1}) {
            RightClick(d.m_list[0], 1, 1);  // row 2's name cell; menu dismissed
            unit.ClearLog();
            d.choices = {CWinOneMode::ID_SCENE_SAVE};
            RightClick(d.m_list[0], 4, column);
            ASSERT_TRUE(WaitBox("Save successfully!")) << column;
            EXPECT_EQ(StoredPresets(unit.Log()), std::vector<int>{5}) << column;
            EXPECT_EQ(unit.PresetName(5), "Road trip");
            answers.Clear();
            EXPECT_TRUE(WaitSlotsIdle());
        }

        RightClick(d.m_list[0], 1, 1);
        unit.ClearLog();
        d.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
        RightClick(d.m_list[0], 4, 0);
        ASSERT_TRUE(d.m_editName);
        EXPECT_EQ(d.m_editName->text().toStdString(), "Road trip");
        EXPECT_EQ(d.m_editName->geometry().center().y(),
                  d.m_list[0]->visualRect(d.m_list[0]->model()->index(4, 1)).center().y());
        d.m_editName->setText(QStringLiteral("Lounge"));
        answers.Answer(IDYES);
        d.m_list[0]->setFocus();
        ASSERT_TRUE(WaitBox("Save successfully!"));
        EXPECT_EQ(StoredPresets(unit.Log()), std::vector<int>{5});
        EXPECT_EQ(unit.PresetName(5), "Lounge");
        EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 4, 1) == "Lounge"; }));
        EXPECT_EQ(Cell(d, 0, 1, 1), "中文场景");
    });
    EXPECT_EQ(unit.PresetName(2), kGbkChineseScene);
}

// Opens ModifyName on row `row`, types `name` and leaves the box, which asks whether to store it.
void Rename(ScriptedPresetManager& d, dlgtest::Boxes& answers, int row, const QString& name, int answer = IDYES)
{
    d.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
    RightClick(d.m_list[0], row, 1);
    ASSERT_TRUE(d.m_editName);
    d.m_editName->setText(name);
    answers.Answer(answer);
    d.m_list[0]->setFocus();
}

void PresetManager::RenameThenDeleteGoThrough(ScriptedPresetManager& d, int row, const QString& name)
{
    Rename(d, answers, row, name);
    EXPECT_TRUE(WaitBox("Save successfully!"));
    EXPECT_EQ(unit.PresetName(row + 1), name.toStdString());
    d.choices = {CWinOneMode::ID_SCENE_DELETE};
    RightClick(d.m_list[0], row, 1);
    EXPECT_TRUE(WaitBox("Successfully delete!"));
    EXPECT_EQ(unit.PresetName(row + 1), "");
}

std::string SlotName(int slot)
{
    const PresetName name = GetPresetName(slot);
    return std::string(name.begin(), std::find(name.begin(), name.end(), 0));
}

// While the link is busy (held here in a box of its own), a second request of a kind that
// is still waiting is refused with a box, before its question or its editor: two deletes
// delete the first preset only, two renames store the first name only. Once the link is
// free, the second goes through.
TEST_F(PresetManager, TwoRequestsOfAKindConfirmedWhileTheLinkIsBusyNeverEndInOneAction)
{
    Connect();
    std::atomic<bool> held{false}, release{true};
    AnswerYesHoldingTheLinksBoxes(held, release);
    const std::string waiting = LINK_TXT_REQUEST_WAITING[LANG_EN];
    const std::string askDelete = Text(TXT_ASK_DELETE_SCENE);
    Run([&](ScriptedPresetManager& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        // Saving preset 1 again: its success box holds the link.
        auto holdLink = [&] {
            release = false;
            d.choices = {CWinOneMode::ID_SCENE_SAVE};
            RightClick(d.m_list[0], 0, 1);
            return PumpUntil([&] { return held.load(); });
        };

        ASSERT_TRUE(holdLink());
        d.choices = {CWinOneMode::ID_SCENE_DELETE};
        RightClick(d.m_list[0], 1, 1);
        d.choices = {CWinOneMode::ID_SCENE_DELETE};
        RightClick(d.m_list[0], 3, 1);
        EXPECT_EQ(answers.Count(askDelete), 1);
        EXPECT_EQ(answers.Count(waiting), 1);
        release = true;
        ASSERT_TRUE(WaitBox("Successfully delete!"));
        EXPECT_TRUE(WaitSlotsIdle());
        EXPECT_EQ(unit.PresetName(2), "");
        EXPECT_EQ(unit.PresetName(4), kGbkTraditional);
        d.choices = {CWinOneMode::ID_SCENE_DELETE};
        RightClick(d.m_list[0], 3, 1);
        EXPECT_TRUE(PumpUntil([&] { return answers.Count("Successfully delete!") == 2; }));
        EXPECT_EQ(unit.PresetName(4), "");

        ASSERT_TRUE(holdLink());
        Rename(d, answers, 0, QStringLiteral("Lounge"));
        d.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
        RightClick(d.m_list[0], 4, 1);
        EXPECT_EQ(d.m_editName, nullptr);
        EXPECT_EQ(answers.Count(waiting), 2);
        release = true;
        EXPECT_TRUE(PumpUntil([&] { return unit.PresetName(1) == "Lounge"; }));
        EXPECT_TRUE(WaitSlotsIdle());
        EXPECT_EQ(unit.PresetName(5), "Road trip");
        Rename(d, answers, 4, QStringLiteral("Beach"));
        EXPECT_TRUE(PumpUntil([&] { return unit.PresetName(5) == "Beach"; }));
        EXPECT_TRUE(WaitSlotsIdle());
        EXPECT_EQ(unit.PresetName(1), "Lounge");
    });
    release = true;
    answers.answerWith = nullptr;
}

// A delete of preset 4 and then a new name for it, both confirmed while the link is busy, run
// in that order: the preset ends deleted and then named, with both success boxes in that
// order. On the idle unit the same two commands do the same.
TEST_F(PresetManager, ADeleteConfirmedBeforeASaveOfThePresetRunsFirst)
{
    Connect();
    std::atomic<bool> held{false}, release{true};
    AnswerYesHoldingTheLinksBoxes(held, release);
    const std::string deleteOk = "Successfully delete!";
    const std::string saveOk = "Save successfully!";
    auto lastTwo = [&] {
        std::vector<std::string> results;
        for (const auto& t : answers.Texts())
            if (t == deleteOk || t == saveOk)
                results.push_back(t);
        return results.size() < 2 ? results : std::vector<std::string>(results.end() - 2, results.end());
    };
    Run([&](ScriptedPresetManager& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        const struct {
            const char* what;
            bool busy;
            QString name;
        } cases[] = {{"busy", true, QStringLiteral("Lounge")}, {"idle", false, QStringLiteral("Beach")}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            unit.SetPresetName(4, "Road");
            ASSERT_TRUE(WaitSlotsIdle());
            RaiseLinkRequest(LINK_REQ_READ_PRESET_NAME, 4);
            ASSERT_TRUE(PumpUntil([&] { return Cell(d, 0, 3, 1) == "Road"; }));
            if (c.busy) {
                // Saving preset 1 again: its success box holds the link.
                release = false;
                d.choices = {CWinOneMode::ID_SCENE_SAVE};
                RightClick(d.m_list[0], 0, 1);
                ASSERT_TRUE(PumpUntil([&] { return held.load(); }));
            }
            d.choices = {CWinOneMode::ID_SCENE_DELETE};
            RightClick(d.m_list[0], 3, 1);
            Rename(d, answers, 3, c.name);
            release = true;
            ASSERT_TRUE(PumpUntil([&] { return lastTwo() == std::vector<std::string>{deleteOk, saveOk}; }));
            EXPECT_TRUE(WaitSlotsIdle());
            EXPECT_EQ(unit.PresetName(4), c.name.toStdString());
            EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 3, 1) == c.name.toStdString(); }));
        }
    });
    release = true;
    answers.answerWith = nullptr;
}

// A rename the unit does not take: after "Save Failed!" the list and the name slots (which
// a whole-machine save writes to its file) hold the unit's name again.
TEST_F(PresetManager, AFailedRenameShowsTheUnitsNameAgain)
{
    Connect();
    auto knobs = unit.Knobs();
    knobs.ignoreCommands = {LINK_CMD_STORE_PRESET_NAME};
    unit.SetKnobs(knobs);
    const std::string file = (m_dir / "all.kvs").string();
    Run([&](ScriptedPresetManager& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        Rename(d, answers, 0, QStringLiteral("Lounge"));
        ASSERT_TRUE(WaitBox("Save Failed!"));
        EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 0, 1) == "Club"; }));
        EXPECT_EQ(SlotName(0), "Club");
        EXPECT_TRUE(WaitSlotsIdle());
        SetLinkFilePath(file);
        RaiseLinkRequest(LINK_REQ_SAVE_MACHINE_FILE);
        ASSERT_TRUE(WaitBox("The whole machine scene was saved successfully!"));
        CQX_FileData saved;
        ASSERT_EQ(saved.LoadMachineFile(file, 0), FILE_OK);
        ASSERT_GE(saved.m_pNames.size(), 25u);
        const auto first = saved.m_pNames.begin();
        EXPECT_EQ(std::string(first, std::find(first, first + 25, 0)), "Club");

        // The unit answering again: the same rename is stored and shown.
        knobs.ignoreCommands = {};
        unit.SetKnobs(knobs);
        Rename(d, answers, 0, QStringLiteral("Lounge"));
        ASSERT_TRUE(WaitBox("Save successfully!"));
        EXPECT_EQ(unit.PresetName(1), "Lounge");
        EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 0, 1) == "Lounge"; }));
        EXPECT_EQ(SlotName(0), "Lounge");
    });
}

// The unit acknowledges a recall or a name store by naming the preset. An acknowledgement
// that names another preset (one owed to an earlier request) is not taken: the request has
// failed. A late one that names the requested preset still counts.
TEST_F(PresetManager, AnAcknowledgementCountsOnlyWhenItNamesThePresetRequested)
{
    Connect();
    Run([&](ScriptedPresetManager& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        for (const sim::PresetAck ack : {sim::PresetAck::OtherPreset, sim::PresetAck::Late}) {
            const bool done = ack == sim::PresetAck::Late;
            auto knobs = unit.Knobs();
            knobs.presetAcks = {{LINK_CMD_RECALL_PRESET, ack}, {LINK_CMD_STORE_PRESET_NAME, ack}};
            unit.SetKnobs(knobs);
            answers.Clear();

            d.choices = {CWinOneMode::ID_SCENE_LOAD};
            RightClick(d.m_list[0], 3, 1);
            if (done) {
                EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 3, 0) == "4-Current"; }));
                EXPECT_EQ(unit.Reg(PARAM_CUR_PRESET), 4);
            } else {
                EXPECT_TRUE(WaitBox("Invocation pattern of failure!"));
                EXPECT_EQ(unit.Reg(PARAM_CUR_PRESET), 2);
                EXPECT_EQ(Cell(d, 0, 1, 0), "2-Current");
            }
            EXPECT_TRUE(WaitSlotsIdle());

            const QString name = done ? QStringLiteral("Late") : QStringLiteral("Other");
            Rename(d, answers, 0, name);
            EXPECT_TRUE(WaitBox(done ? "Save successfully!" : "Save Failed!")) << done;
            EXPECT_EQ(unit.PresetName(1), done ? "Late" : "Club");
            EXPECT_TRUE(PumpUntil([&] { return Cell(d, 0, 0, 1) == (done ? "Late" : "Club"); }));
            EXPECT_TRUE(WaitSlotsIdle());
            EXPECT_EQ(answers.Count("Save successfully!"), done ? 1 : 0);
            EXPECT_EQ(answers.Count("Invocation pattern of failure!"), done ? 0 : 1);
        }
    });
}

// The unit runs preset 7, whose name the link reads as the current preset's. The rows still
// show presets 1..6, each with its own name and none marked current, and "Save the scene" on
// row 1 stores preset 1's own name: "Save successfully!" only once the unit confirmed preset 1.
TEST_F(PresetManager, EveryRowShowsItsOwnPresetWhileTheUnitRunsPresetSeven)
{
    unit.SetPresetName(7, "Seven");
    unit.SetCurrentPreset(7);
    Connect();
    ASSERT_TRUE(linktest::Eventually([&] { return g_PresetNameRcvd[7] == 1; }));
    // Each store request as the unit received it: the preset, then 20 name bytes.
    auto lastStore = [&] {
        sim::Bytes payload;
        for (const auto& f : unit.Log())
            if (f.command == LINK_CMD_STORE_PRESET_NAME)
                payload = f.payload;
        return payload;
    };
    sim::Bytes clubStored{1, 'C', 'l', 'u', 'b'};
    clubStored.resize(1 + PRESET_NAME_SENT, ' ');
    Run([&](ScriptedPresetManager& d) {
        const char* names[6] = {"Club", "中文场景", "", "場景", "Road trip", ""};
        for (int row = 0; row < 6; ++row) {
            EXPECT_EQ(Cell(d, 0, row, 1), names[row]) << row;
            EXPECT_EQ(Cell(d, 0, row, 0), std::to_string(row + 1)) << row;
        }
        for (const bool confirmed : {false, true}) {
            auto knobs = unit.Knobs();
            knobs.presetAcks.clear();
            if (!confirmed)
                knobs.presetAcks[LINK_CMD_STORE_PRESET_NAME] = sim::PresetAck::OtherPreset;
            unit.SetKnobs(knobs);
            answers.Clear();
            unit.ClearLog();
            d.choices = {CWinOneMode::ID_SCENE_SAVE};
            RightClick(d.m_list[0], 0, 1);
            ASSERT_TRUE(WaitBox(confirmed ? "Save successfully!" : "Save Failed!")) << confirmed;
            EXPECT_TRUE(WaitSlotsIdle());
            EXPECT_EQ(answers.Count("Save successfully!"), confirmed ? 1 : 0);
            EXPECT_EQ(lastStore(), clubStored) << confirmed;
            EXPECT_EQ(unit.PresetName(1), "Club") << confirmed;
            EXPECT_EQ(unit.PresetName(7), "Seven") << confirmed;
            EXPECT_TRUE(PumpUntil([&] { return g_PresetNamesChanged == 0; }));
            EXPECT_EQ(Cell(d, 0, 0, 1), "Club") << confirmed;
            EXPECT_EQ(Cell(d, 0, 0, 0), "1") << confirmed;
        }
    });
}

// Every command checks for the unit before its menu, when it acts and before its question: a
// link paused before the right-click, while the menu, the name editor or the delete question
// was open, refuses with a box and sends nothing. Resumed, the commands work.
TEST_F(PresetManager, CommandsNeedTheUnitWhenTheyAct)
{
    Connect();
    const std::string paused = "The link is paused. Resume it first (click the connection button), then try again.";
    Run([&](ScriptedPresetManager& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        g_LinkPause = 1;
        RightClick(d.m_list[0], 0, 1);
        EXPECT_TRUE(d.menus.empty());
        EXPECT_EQ(answers.Texts(), std::vector<std::string>{paused});
        g_LinkPause = 0;

        // Paused while the name was typed: no question, the unit's name comes back.
        d.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
        RightClick(d.m_list[0], 0, 1);
        ASSERT_TRUE(d.m_editName);
        d.m_editName->setText(QStringLiteral("Lounge"));
        g_LinkPause = 1;
        d.m_list[0]->setFocus();
        EXPECT_EQ(answers.Texts(), (std::vector<std::string>{paused, paused}));
        EXPECT_EQ(Cell(d, 0, 0, 1), "Club");
        g_LinkPause = 0;

        // Paused while the delete question was open: nothing is deleted.
        answers.onShow = [&] {
            if (OnUiThread())
                g_LinkPause = 1;
        };
        d.choices = {CWinOneMode::ID_SCENE_DELETE};
        RightClick(d.m_list[0], 0, 1);
        answers.onShow = nullptr;
        EXPECT_EQ(answers.Texts(), (std::vector<std::string>{paused, paused, Text(TXT_ASK_DELETE_SCENE), paused}));
        EXPECT_EQ(g_LinkRequest[LINK_REQ_DELETE_PRESET], 0);
        g_LinkPause = 0;

        // Load, Save and ModifyName chosen from a menu behind which the link was paused.
        d.duringMenu = [] { g_LinkPause = 1; };
        for (UINT command :
             {CWinOneMode::ID_SCENE_LOAD, CWinOneMode::ID_SCENE_SAVE, CWinOneMode::ID_SCENE_MODIFY_NAME}) {
            answers.Clear();
            g_LinkPause = 0;
            d.choices = {command};
            RightClick(d.m_list[0], 0, 1);
            EXPECT_EQ(answers.Texts(), std::vector<std::string>{paused}) << command;
            EXPECT_EQ(d.m_editName, nullptr);
            EXPECT_EQ(g_LinkRequest[LINK_REQ_RECALL_PRESET] + g_LinkRequest[LINK_REQ_SAVE_PRESET_NAME], 0);
        }
        d.duringMenu = nullptr;
        g_LinkPause = 0;

        RenameThenDeleteGoThrough(d, 0, QStringLiteral("Lounge"));
    });
    EXPECT_EQ(unit.CountReceived(LINK_CMD_STORE_PRESET_NAME), 1);
}

// A delete or a rename belongs to the unit whose list the user chose from: when that unit is
// replaced while the question is open (or the name typed), the next unit keeps its preset,
// the user is told the operation did not run, and nothing says it succeeded. On the unit
// that stays, both go through.
TEST_F(PresetManager, ACommandWhoseUnitWasReplacedMeanwhileNeverRunsOnTheNext)
{
    Connect();
    // Unplugs the unit and plugs one in again, waiting until the new connection has read it.
    auto replug = [&] {
        const unsigned before = CurrentConnection();
        hid.Unplug();
        EXPECT_TRUE(linktest::Eventually([] { return g_Connected == 0; }));
        hid.Plug();
        EXPECT_TRUE(linktest::Eventually(
            [&] { return g_Connected == 1 && CurrentConnection() != before && g_PresetNameRcvd[6] == 1; }));
    };
    const std::string askDelete = Text(TXT_ASK_DELETE_SCENE);
    Run([&](ScriptedPresetManager& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);

        answers.answerWith = [&](const MessageBoxRequest& r) {
            if (r.text == askDelete && OnUiThread())
                replug();
            return (r.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        };
        d.choices = {CWinOneMode::ID_SCENE_DELETE};
        RightClick(d.m_list[0], 4, 1);
        EXPECT_TRUE(WaitBox("Deleting the preset did not run: the connection to the unit ended before it could "
                            "start. Connect the unit and choose it again."));
        EXPECT_TRUE(WaitSlotsIdle());
        EXPECT_EQ(unit.PresetName(5), "Road trip");
        answers.answerWith = nullptr;

        // Typed while the unit was replaced, confirmed after.
        d.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
        RightClick(d.m_list[0], 4, 1);
        ASSERT_TRUE(d.m_editName);
        d.m_editName->setText(QStringLiteral("Beach"));
        replug();
        answers.Answer(IDYES);
        d.m_list[0]->setFocus();
        EXPECT_TRUE(WaitBox("Saving the preset name did not run: the connection to the unit ended before it "
                            "could start. Connect the unit and choose it again."));
        EXPECT_TRUE(WaitSlotsIdle());
        EXPECT_EQ(unit.PresetName(5), "Road trip");
        EXPECT_EQ(answers.Count("Successfully delete!") + answers.Count("Save successfully!"), 0);

        // The same commands on the unit that stays.
        RenameThenDeleteGoThrough(d, 4, QStringLiteral("Beach"));
    });
    EXPECT_EQ(unit.CountReceived(LINK_CMD_STORE_PRESET_NAME), 1);
}

TEST_F(PresetManager, WithoutAConnectionTheMenuStaysShut)
{
    Run(
        [&](ScriptedPresetManager& d) {
            RightClick(d.m_list[0], 0, 1);
            EXPECT_TRUE(d.menus.empty());
            EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"No Device!"}));
            EXPECT_EQ(answers.All()[0].type, MB_OK);
        },
        false);
}

// The file list lies off screen in this program, hidden there; its handlers are driven
// directly, on the list shown as if it were placed.
// A locked unit's scene is not written to an unprotected file: the save says the data is
// encrypted and opens no name editor. Unlocked, the same save writes the file.
TEST_F(PresetManager, ALockedUnitsSceneIsNotSavedToAFile)
{
    std::filesystem::create_directories(m_dir / "cwd");
    const auto savedCwd = std::filesystem::current_path();
    std::filesystem::current_path(m_dir / "cwd");
    Connect();
    Run([&](ScriptedPresetManager& d) {
        d.m_list[1]->show();
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        g_Locked = 1;
        d.choices = {CWinOneMode::ID_FILE_SAVE_TO_PC};
        d.OnNMRClickFileList(0, 1, QPoint());
        EXPECT_EQ(d.m_editFile, nullptr);
        EXPECT_EQ(answers.Texts(), std::vector<std::string>{"Current data is encrypted"});
        EXPECT_EQ(g_LinkRequest[LINK_REQ_SAVE_SCENE_FILE], 0);

        g_Locked = 0;
        d.choices = {CWinOneMode::ID_FILE_SAVE_TO_PC};
        d.OnNMRClickFileList(0, 1, QPoint());
        ASSERT_TRUE(d.m_editFile);
        d.m_editFile->setText(QStringLiteral("stage"));
        d.m_list[1]->setFocus();
        EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists("stage.kvb"); }));
        EXPECT_TRUE(WaitSlotsIdle());
    });
    std::filesystem::current_path(savedCwd);
}

TEST_F(PresetManager, FileListShowsSavesLoadsAndDeletesSceneFiles)
{
    std::filesystem::create_directories(m_dir / "cwd");
    const auto savedCwd = std::filesystem::current_path();
    std::filesystem::current_path(m_dir / "cwd");
    std::ofstream("old.kvb") << "x";
    Connect();
    Run([&](ScriptedPresetManager& d) {
        ASSERT_TRUE(d.m_list[1]->isHidden());
        d.m_list[1]->show();
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        ASSERT_EQ(d.m_list[1]->rowCount(), 2);
        EXPECT_EQ(Cell(d, 1, 0, 1), "old.kvb");
        EXPECT_EQ(Cell(d, 1, 1, 0), "2");
        EXPECT_EQ(Cell(d, 1, 1, 1), "");

        // The empty row offers "save to pc" and "browser".
        d.OnNMRClickFileList(1, 1, QPoint());
        EXPECT_EQ(d.Enabled(), (std::vector<UINT>{CWinOneMode::ID_FILE_SAVE_TO_PC, CWinOneMode::ID_FILE_BROWSE}));
        d.choices = {CWinOneMode::ID_FILE_SAVE_TO_PC};
        d.OnNMRClickFileList(1, 1, QPoint());
        ASSERT_TRUE(d.m_editFile);
        d.m_editFile->setText(QStringLiteral("stage"));
        d.m_list[1]->setFocus();
        EXPECT_EQ(Cell(d, 1, 1, 1), "stage.kvb");
        EXPECT_EQ(d.m_list[1]->rowCount(), 3);
        EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists("stage.kvb"); }));
        EXPECT_TRUE(WaitSlotsIdle());

        // Saving over an existing file asks first; Enter keeps the file (Cancel is the
        // default) and empties the cell.
        d.choices = {CWinOneMode::ID_FILE_SAVE_TO_PC};
        d.OnNMRClickFileList(2, 1, QPoint());
        ASSERT_TRUE(d.m_editFile);
        d.m_editFile->setText(QStringLiteral("old"));
        boxkeys::Seen seen;
        answers.answerWith = [&](const MessageBoxRequest& r) { return boxkeys::PressKey(r, Qt::Key_Return, &seen); };
        d.m_list[1]->setFocus();
        answers.answerWith = nullptr;
        EXPECT_EQ(seen.result, IDCANCEL);
        EXPECT_EQ(seen.defaultButton, "Cancel");
        ASSERT_FALSE(answers.All().empty());
        EXPECT_EQ(answers.All().back().text, "old.kvb" + std::string(Text(TXT_ASK_OVERWRITE)));
        EXPECT_EQ(answers.All().back().type & MB_TYPEMASK, MB_OKCANCEL);
        EXPECT_EQ(Cell(d, 1, 2, 1), "");
        EXPECT_EQ(g_LinkRequest[LINK_REQ_SAVE_SCENE_FILE], 0);

        // A file with a name offers "load to DSP" and "delete".
        d.OnNMRClickFileList(0, 1, QPoint());
        EXPECT_EQ(d.Enabled(), (std::vector<UINT>{CWinOneMode::ID_FILE_LOAD_TO_DSP, CWinOneMode::ID_FILE_BROWSE,
                                                  CWinOneMode::ID_FILE_DELETE}));
        d.choices = {CWinOneMode::ID_FILE_DELETE};
        d.OnNMRClickFileList(0, 1, QPoint());
        EXPECT_FALSE(std::filesystem::exists("old.kvb"));
        EXPECT_EQ(answers.Texts().back(), "Successfully delete!");
        ASSERT_EQ(d.m_list[1]->rowCount(), 2);
        EXPECT_EQ(Cell(d, 1, 0, 1), "stage.kvb");

        // Browse puts the chosen path in the cell; nothing chosen says so.
        d.browsed = "/tmp/somewhere/club";
        d.OnNMRClickFileList(1, 1, QPoint());
        d.OnFileBrowse();
        EXPECT_EQ(Cell(d, 1, 1, 1), "/tmp/somewhere/club.kvb");
        d.browsed.clear();
        d.OnFileBrowse();
        EXPECT_EQ(answers.Texts().back(), "No files.");

        // Load to the unit sends the file's preset subset.
        d.OnNMRClickFileList(0, 1, QPoint());
        d.OnFileLoadToDevice();
        EXPECT_EQ(GetLinkFilePath(), "stage.kvb");
        EXPECT_TRUE(WaitSlotsIdle());
    });
    std::filesystem::current_path(savedCwd);
}

// Deleting a file of the file list asks first (No is the default) and reports what happened:
// a file gone meanwhile is not "deleted".
TEST_F(PresetManager, FileListDeleteAsksFirstAndReportsWhatHappened)
{
    std::filesystem::create_directories(m_dir / "cwd");
    const auto savedCwd = std::filesystem::current_path();
    std::filesystem::current_path(m_dir / "cwd");
    std::ofstream("old.kvb") << "x";
    const std::string ask = "old.kvb\n" + std::string(Text(TXT_ASK_DELETE_SCENE));
    Run(
        [&](ScriptedPresetManager& d) {
            ASSERT_EQ(Cell(d, 1, 0, 1), "old.kvb");
            const struct {
                int answer;
                bool removeFirst;  // the file goes behind the list's back
                std::vector<std::string> boxes;
                bool existsAfter;
            } cases[] = {
                {IDNO, false, {ask}, true},
                {IDYES, true, {ask, Text(TXT_DELETE_FAILED)}, false},
                {IDYES, false, {ask, "Successfully delete!"}, false},
            };
            for (const auto& c : cases) {
                d.RefreshFileList();
                if (!std::filesystem::exists("old.kvb"))
                    std::ofstream("old.kvb") << "x";
                d.RefreshFileList();
                if (c.removeFirst)
                    std::filesystem::remove("old.kvb");
                answers.Clear();
                answers.Answer(c.answer);
                d.choices = {CWinOneMode::ID_FILE_DELETE};
                d.OnNMRClickFileList(0, 1, QPoint());
                EXPECT_EQ(answers.Texts(), c.boxes) << c.answer << c.removeFirst;
                ASSERT_FALSE(answers.All().empty());
                EXPECT_EQ(answers.All()[0].caption, "Warning");
                EXPECT_EQ(answers.All()[0].type, UINT(MB_YESNO | MB_DEFBUTTON2));
                EXPECT_EQ(std::filesystem::exists("old.kvb"), c.existsAfter);
            }
        },
        false);
    std::filesystem::current_path(savedCwd);
}

// The browse dialog opens in the home folder at first, then where the last file was chosen;
// its "all the files" shows a file without a dot.
TEST_F(PresetManager, TheBrowseDialogOpensWhereTheUserWasAndShowsEveryFile)
{
    namespace fs = std::filesystem;
    const fs::path home = m_dir / "home", scenes = m_dir / "scenes", other = m_dir / "other";
    for (const fs::path& folder : {home, scenes, other})
        fs::create_directories(folder);
    std::ofstream(scenes / "car.kvb") << "x";
    std::ofstream(other / "club.kvb") << "x";
    std::ofstream(scenes / "notes") << "x";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    RememberChosenFile("");

    struct Seen {
        QString folder;
        QStringList filters, shown;
        std::string chosen;
    };
    // Reads the dialog when it is up; types `pick` (a name in its folder or a full path) and
    // takes it, or cancels.
    auto browse = [](ScriptedPresetManager& d, const QString& pick) {
        Seen seen;
        QTimer::singleShot(50, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                if (modal)
                    modal->close();
                return;
            }
            seen.folder = dialog->directory().absolutePath();
            seen.filters = dialog->nameFilters();
            if (pick.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectNameFilter(seen.filters.back());
            auto* tree = dialog->findChild<QTreeView*>();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!tree || !name) {
                ADD_FAILURE() << "the dialog has no file list or no name field";
                dialog->reject();
                return;
            }
            PumpUntil([&] { return tree->model()->rowCount(tree->rootIndex()) >= 2; }, 5s);
            for (int r = 0; r < tree->model()->rowCount(tree->rootIndex()); ++r)
                seen.shown << tree->model()->index(r, 0, tree->rootIndex()).data().toString();
            // A name that is not there would stop the test on Qt's own "not found" box.
            if (!QFileInfo::exists(QDir(seen.folder).absoluteFilePath(pick))) {
                ADD_FAILURE() << pick.toStdString() << " is not in " << seen.folder.toStdString();
                dialog->reject();
                return;
            }
            name->setText(pick);
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            if (dialog->isVisible())
                dialog->reject();  // not taken: the test goes on and says so
        });
        seen.chosen = d.RealBrowse();
        return seen;
    };

    Run(
        [&](ScriptedPresetManager& d) {
            const Seen first = browse(d, QString());
            EXPECT_EQ(first.folder.toStdString(), home.string()) << "at first the home folder";
            EXPECT_EQ(first.filters,
                      (QStringList{QStringLiteral("The default file(*.kvb)"), QStringLiteral("All the files (*)")}));
            // A file chosen elsewhere (here through the main window's dialogs): the browse opens there.
            RememberChosenFile((scenes / "car.kvb").string());
            const Seen there = browse(d, QStringLiteral("notes"));
            EXPECT_EQ(there.folder.toStdString(), scenes.string());
            EXPECT_TRUE(there.shown.contains(QStringLiteral("notes")))
                << there.shown.join(QLatin1Char(',')).toStdString();
            EXPECT_EQ(there.chosen, (scenes / "notes").string());
            // A file chosen here in another folder: the next browse opens there.
            EXPECT_EQ(browse(d, QString::fromStdString((other / "club.kvb").string())).chosen,
                      (other / "club.kvb").string());
            EXPECT_EQ(browse(d, QString()).folder.toStdString(), other.string());
        },
        false);

    RememberChosenFile("");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(PresetManager, ClosingWhileANameIsEditedAsksNothingAndStoresNothing)
{
    Connect();
    ScriptedPresetManager dlg;
    const int result = RunModal(dlg, [&](CDialog& d) {
        ASSERT_TRUE(PumpUntil([&] { return Cell(dlg, 0, 0, 1) == "Club"; }));
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        dlg.choices = {CWinOneMode::ID_SCENE_MODIFY_NAME};
        RightClick(dlg.m_list[0], 0, 1);
        ASSERT_TRUE(dlg.m_editName);
        dlg.m_editName->setText(QStringLiteral("Lounge"));
        d.close();  // the close box
    });
    EXPECT_EQ(result, IDCANCEL);
    dlgtest::Settle();
    EXPECT_TRUE(answers.Texts().empty());
    EXPECT_EQ(g_LinkRequest[LINK_REQ_SAVE_PRESET_NAME], 0);
}
