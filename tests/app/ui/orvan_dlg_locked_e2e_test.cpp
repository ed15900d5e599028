// While the unit is locked, nothing changes the tuning the lock protects. One table over
// every command and window the main window offers, taken from the program's own lists: the
// top-bar buttons, the commands of its menus (and those of commands.h no menu offers), the
// frame's source buttons, volume sliders and option combos, every control of the two pages,
// every page item the main window routes, and the commands of the preset manager. Each is
// either refused with "Current data is encrypted" (nothing opens, nothing reaches the table
// or the unit) or left usable on purpose and still works. A button, command, control or page
// item added later finds no row and fails the walk. Once the owner's way out (the factory
// reset) has opened the unit, every refused command does its work again.
#include "app/commands.h"
#include "app/eq_curves.h"
#include "app/menus.h"
#include "app/param_routes.h"
#include "app/ui/about_dlg.h"
#include "controls/ui/progress_window.h"
#include "pages/channel/channel_items.h"
#include "pages/common/value_encodings.h"
#include "pages/eq/eq_items.h"
#include "pages/mixer/ui/input_mixer.h"
#include "pages/page_messages.h"
#include "pages/passwords/ui/lock_prompt.h"
#include "pages/presets/ui/preset_list_view.h"
#include "pages/presets/ui/preset_manager.h"
#include "pages/settings/ui/input_volumes.h"
#include "pages/settings/ui/noise_gate.h"
#include "pages/settings/ui/source_settings.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using ev::CentreIn;
using ev::ClickAt;
using ev::KeyToWindow;
using ev::WheelAt;

// A table value the page's item differs from, so that storing the item is an edit. A phase
// item offers the level the table holds with the phase of its button: there the table holds
// the other phase.
std::uint16_t UnlikeValue(int page, int item, int shown)
{
    // For a phase item of the channel page the level must stay as shown and only the phase may
    // differ, so the phase flag is removed or added: a shown value of LEVEL_PHASE_FLAG + 700 gives
    // 700, and 700 gives LEVEL_PHASE_FLAG + 700.
    if (page == PAGE_VALUE_CHANNEL_PAGE && item >= CHAN_ITEM_PHASE && item < CHAN_ITEM_MUTE)
        return static_cast<std::uint16_t>(shown >= LEVEL_PHASE_FLAG ? shown - LEVEL_PHASE_FLAG
                                                                    : shown + LEVEL_PHASE_FLAG);
    // Every other item gets bit 4 flipped, so the result differs from the shown value in its low
    // 16 bits: 5700 (0x1644) gives 5716 (0x1654), and 5716 gives 5700 back.
    return static_cast<std::uint16_t>(shown ^ 0x10);
}

using namespace apptest;

// What the table expects of a command, window or control while the unit is locked.
enum class Use {
    // Walk holds a refused entry to exactly one more refusal box; refused and no-action entries
    // must also open no dialog, menu, file dialog or type menu, mark nothing and leave the table
    // and the unit unchanged.
    Refused,   // "Current data is encrypted"; nothing opens, nothing is written
    Usable,    // left usable on purpose: it works as it does unlocked
    NoAction,  // it does nothing at all, locked or not
};

// The same row serves both walks: while locked, check runs only for usable rows; with the unit
// open, Walk runs the check of each entry it is given, and the second walk gives it only refused
// ones.
struct Row {
    Use use;
    // Goes into the trace of every failure; for a command no menu offers, the walk appends "; no
    // menu offers it" unless the text already holds the letters "no".
    std::string why;
    // Usable: that it still works. Refused: that, with the unit open, it does its work.
    std::function<void()> check = nullptr;
};

// One thing the user can do on the locked window, walked by Walk with the row it is held to.
struct Entry {
    std::string name;
    std::function<void()> act;  // what the user does (or the message a control without an opener would send)
    Row row;
    // Locked, Walk expects the recorded menus to grow by exactly this count: a command chosen from
    // a menu opens that menu before it is refused, so it counts 1; a command sent directly counts
    // 0.
    int menus = 0;  // the menus the act opens on its way (the command's own menu)
};

// Take and Changes see this register like any other; SetUp gives the unit kUnitProbe here, and the
// factory-reset check waits for it to return to its default.
constexpr int kProbe = PARAM_CH_DELAY + 5;  // a register of the tuning the unit and the files hold
// The test waits until the table has read this value, which shows the first read of the unit is
// done.
constexpr std::uint16_t kUnitProbe = 2400;
// The source rows compare the register with this list: main- or mix-source command k = 3 expects 5
// in both the table and the unit.
const int kSourceCodes[SOURCE_COMMANDS] = {1, 2, 3, 5, 6, 7, 0};  // command k's InputSource

// The class name comes from the meta-object, so dialogs are named by their class in the recorded
// list and in traces; null gives "nothing".
std::string NameOf(const QObject* o) { return o ? o->metaObject()->className() : "nothing"; }

// Runs `pick` on the popup menu about to open, from inside its own loop.
void OnNextPopup(std::function<void(QMenu&)> pick)
{
    // A click that opens a menu returns only once the menu has closed, so the pick has to run from
    // a timer that fires inside the menu's own event loop, polling every 10 ms.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, pick] {
        // A popup that is not a QMenu fails the cast and the timer keeps polling.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // Stopped and deleted before pick runs, so a menu that pick opens in its turn is not
            // picked again.
            timer->stop();
            timer->deleteLater();
            pick(*menu);
        }
    });
    timer->start();
}

// Chooses the command `id` from a menu, as the user does with the keys; records what it offered.
void Choose(QMenu& menu, UINT id, std::vector<UINT>* offered)
{
    // Every action's id (its data as an unsigned number) is recorded before the wanted one is
    // looked for, so the caller sees all the menu offered.
    QAction* wanted = nullptr;
    for (QAction* a : menu.actions()) {
        if (offered)
            offered->push_back(a->data().toUInt());
        if (a->data().toUInt() == id)
            wanted = a;
    }
    // A missing or disabled command closes the menu instead, so the menu's loop returns and the
    // walk goes on; the entry's own expectations then fail.
    if (wanted && wanted->isEnabled()) {
        // Making the action active and sending Return triggers it as a keyboard choice, through
        // the menu's own path.
        menu.setActiveAction(wanted);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&menu, &enter);
    } else {
        menu.close();
    }
}

// The locked-window walk: the hooks count every menu, file dialog and speaker-type menu the window
// opens, and Take and Changes compare the unit, the presets and the table before and after each
// entry.
class LockedWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // SetUp runs before Run starts the window, so the first read of the unit already sees
        // these registers.
        unit.SetReg(kProbe, kUnitProbe);
        unit.SetReg(PARAM_MAIN_SOURCE, 4);  // low level: each main-source command is a change
        unit.SetReg(PARAM_DBB, 0);          // off: no main source clears it
        unit.SetReg(PARAM_BOOT_SOURCE, 1);
        unit.SetPresetName(6, "");              // a blank preset: "New scene"
        unit.SetPresetValue(2, PARAM_LOCK, 1);  // the preset the walk recalls keeps the unit locked
        // Two files in the current folder that are no scenes: loading old.kvb is expected to fail
        // with a box naming it, and gone.kvb is deleted by the preset manager's usable delete
        // command.
        std::ofstream(root / "cwd" / "old.kvb") << "not a scene";
        std::ofstream(root / "cwd" / "gone.kvb") << "not a scene either";
        // Each popup menu is recorded, and the command set in chosen is answered to the next menu
        // only: std::exchange resets it to 0 for every later one.
        COrvanDlg::SetPopupHookForTesting([this](const PopupMenu& menu) {
            menus.push_back(menu);
            return std::exchange(chosen, 0);
        });
        // Only the count tells the walk that a file dialog opened.
        COrvanDlg::SetFileDialogHookForTesting([this](const COrvanDlg::FileDialogRequest&) {
            ++fileDialogs;
            return std::optional<std::string>();  // cancelled: the dialog opening is the work
        });
        // The speaker-type menu is counted and answered with no action, so nothing is chosen from
        // it.
        CWinChan::SetTypeMenuHookForTesting([this](QMenu&) -> QAction* {
            ++typeMenus;
            return nullptr;
        });
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so the hook capturing this fixture does not outlive
        // it.
        CWinChan::SetTypeMenuHookForTesting(nullptr);
        MainWindowTest::TearDown();
    }

    // The table, the unit's registers, presets and names.
    struct State {
        std::vector<std::uint16_t> table, unit, presets;
        std::vector<std::string> names;
    };
    // The table holds all PARAM_TABLE_SIZE records, the unit its first PARAM_COUNT registers, and
    // the presets PARAM_COUNT values for each of presets 1 to PRESET_COUNT, in that order.
    State Take()
    {
        State s;
        const auto image = unit.Image();
        for (int n = 0; n < PARAM_TABLE_SIZE; ++n)
            s.table.push_back(g_Param[n].value);  // with the PC's own records (Dbass)
        for (int n = 0; n < PARAM_COUNT; ++n)
            s.unit.push_back(image[n]);
        for (int p = 1; p <= PRESET_COUNT; ++p) {
            for (int n = 0; n < PARAM_COUNT; ++n)
                s.presets.push_back(unit.PresetValue(p, n));
            s.names.push_back(unit.PresetName(p));
        }
        return s;
    }
    // What changed on the unit, but for the host-presence register (the link's heartbeat) and
    // `allowed`, and in the PC's own records of the table (which no reply of the unit sets).
    // The unit's records of the table follow its replies; an edit marks them (Marked).
    static std::string Changes(const State& a, const State& b, const std::set<int>& allowed = {})
    {
        // Below PARAM_COUNT the unit's registers are compared and from PARAM_COUNT up the table's
        // own records, so a table record below PARAM_COUNT that merely followed a reply counts as
        // no change.
        std::ostringstream out;
        for (int n = 0; n < PARAM_TABLE_SIZE; ++n) {
            // The heartbeat changes on its own while the link runs, so it is never compared.
            if (n == PARAM_HOST_PRESENCE || allowed.count(n))
                continue;
            if (n >= PARAM_COUNT && a.table[n] != b.table[n])
                out << " table " << n << ": " << a.table[n] << " -> " << b.table[n] << ";";
            if (n < PARAM_COUNT && a.unit[n] != b.unit[n])
                out << " unit " << n << ": " << a.unit[n] << " -> " << b.unit[n] << ";";
        }
        // A flat preset index maps back as i / PARAM_COUNT + 1 and i % PARAM_COUNT: with i =
        // PARAM_COUNT + 3 this reports preset 2, record 3.
        for (std::size_t i = 0; i < a.presets.size(); ++i)
            if (a.presets[i] != b.presets[i])
                out << " preset " << i / PARAM_COUNT + 1 << " record " << i % PARAM_COUNT << ";";
        // The names are compared as one list, so only the fact of a change is reported.
        if (a.names != b.names)
            out << " preset names;";
        // An empty string means the states agree, which lets each check compare against "".
        return out.str();
    }
    // Lists the dirty records below PARAM_COUNT, the ones waiting to be sent to the unit; empty
    // means nothing is marked.
    static std::string Marked(const std::set<int>& allowed = {})
    {
        std::ostringstream out;
        for (int n = 0; n < PARAM_COUNT; ++n)
            if (g_Param[n].dirty && !allowed.count(n))
                out << " " << n;
        return out.str();
    }
    // The language commands switch the UI language during the walk, so the refusal text is counted
    // in every language and a refusal shown in any of them is found.
    int EncryptedBoxes()
    {
        int n = 0;
        for (int lang = 0; lang < LANG_COUNT; ++lang)
            n += boxes.Count(Text(TXT_DATA_ENCRYPTED, 0, lang));
        return n;
    }
    // A link window not yet created is a null pointer and counts as not shown.
    bool LinkWindowShown() const
    {
        const COrvanDlg& w = *window;
        for (const QWidget* lw :
             {static_cast<const QWidget*>(w.m_pageDelayLink.get()), static_cast<const QWidget*>(w.m_pageVolGroup.get()),
              static_cast<const QWidget*>(w.m_pageHiLoGroup.get())})
            if (lw && lw->isVisible())
                return true;
        return false;
    }
    // The open walk's checks call this after a refused button has opened its window, so the next
    // entry starts with none shown.
    void HideLinkWindows()
    {
        for (QWidget* lw :
             {static_cast<QWidget*>(window->m_pageDelayLink.get()), static_cast<QWidget*>(window->m_pageVolGroup.get()),
              static_cast<QWidget*>(window->m_pageHiLoGroup.get())})
            if (lw)
                lw->hide();
    }
    // Puts a new mark on the unit and waits for the table to read it, which proves a whole read
    // after this call; the 16-bit cast wraps 65535 to 0.
    bool WaitReadAgain(COrvanDlg& w)
    {
        const auto mark = static_cast<std::uint16_t>(g_Param[kSyncMark].value + 1);
        unit.SetReg(kSyncMark, mark);
        return WaitConnected(w) && WaitUntil([&] { return g_Param[kSyncMark].value == mark; }, 30000);
    }
    // Up to 60 s for the link to finish its request, so the next Take sees a settled state.
    bool WaitServed()
    {
        return WaitUntil([] { return !LinkRequestBusy(); }, 60000);
    }
    // Gives "none" rather than touching an empty list when no dialog was recorded.
    std::string LastDialog() const { return dialogs.empty() ? std::string("none") : dialogs.back(); }
    PopupMenu LastMenu() const { return menus.empty() ? PopupMenu{} : menus.back(); }

    // One entry of the table, with the unit locked (or, for the second walk, open).
    void Walk(const Entry& e, bool locked)
    {
        // The trace names the entry, the walk and the row's reason on every failure inside it.
        SCOPED_TRACE(e.name + (locked ? " (locked: " : " (open: ") + e.row.why + ")");
        // An earlier entry's request still being served would make the before-state wrong.
        ASSERT_TRUE(WaitServed());
        const State before = Take();
        const int encryptedBefore = EncryptedBoxes();
        const std::size_t boxesBefore = boxes.All().size();
        const std::size_t dialogsBefore = dialogs.size(), menusBefore = menus.size();
        const int filesBefore = fileDialogs, typeMenusBefore = typeMenus;
        // The preset manager's walk adds one for each command it sees refused, so the usable entry
        // that opens the manager may add exactly that many refusal boxes.
        innerRefusals = 0;
        e.act();
        Settle(60);  // a button posts its click
        // With the unit open only two things matter: no refusal, and the row's own check.
        if (!locked) {
            EXPECT_EQ(EncryptedBoxes(), encryptedBefore) << "refused with the unit open";
            if (e.row.check)
                e.row.check();
            return;
        }
        // A usable command works as unlocked; the only refusal boxes it may add are those counted
        // inside the preset manager.
        if (e.row.use == Use::Usable) {
            EXPECT_EQ(EncryptedBoxes(), encryptedBefore + innerRefusals) << "a usable command was refused";
            if (e.row.check)
                e.row.check();
            return;
        }
        // A refused entry adds exactly one box with the refusal text; a no-action entry adds no
        // box of any kind.
        if (e.row.use == Use::Refused)
            EXPECT_EQ(EncryptedBoxes(), encryptedBefore + 1) << "no \"Current data is encrypted\"";
        else
            EXPECT_EQ(boxes.All().size(), boxesBefore) << "a command without action showed a box";
        EXPECT_EQ(dialogs.size(), dialogsBefore) << "opened " << LastDialog();
        EXPECT_EQ(menus.size(), menusBefore + e.menus) << "a menu opened";
        EXPECT_EQ(fileDialogs, filesBefore) << "a file dialog opened";
        EXPECT_EQ(typeMenus, typeMenusBefore) << "the speaker-type menu opened";
        EXPECT_FALSE(LinkWindowShown());
        EXPECT_EQ(Marked(), "") << "marked for the unit";
        EXPECT_FALSE(LinkRequestBusy()) << "a request was raised";
        // The wait before the second Take lets a write the entry queued reach the unit, so it
        // would show as a change.
        Settle(150);
        EXPECT_EQ(Changes(before, Take()), "");
        EXPECT_EQ(g_Locked, 1);
    }

    // The preset manager's commands, on its two right-click menus (the file list lies off
    // screen: its menu is opened as the list would report a right-click).
    void WalkPresetManager(CWinOneMode& pm, bool locked);

    // Every popup menu the window opened, in order, as the popup hook recorded them.
    std::vector<PopupMenu> menus;
    int chosen = 0;
    int fileDialogsOpen = 0;  // file dialogs before the entry walked now
    int innerRefusals = 0;    // refusals of the preset manager's commands within an entry
    // Run once by the dialog handler when a preset manager opens, then emptied with std::exchange,
    // so a manager opened again is not walked twice and an empty function shows the walk has run.
    std::function<void(CWinOneMode&)> presetWalk;
    int fileDialogs = 0;
    int typeMenus = 0;
    // The class names of the modal dialogs opened, with the mode added for the lock prompt and
    // CDefaultSet.
    std::vector<std::string> dialogs;
    // What happens in a modal dialog the window opens; by default it is closed again.
    std::function<void(CDialog&)> inDialog;
};

// An empty cell gives an empty string, which is what a blank preset name is checked against.
std::string Cell(const CWinOneMode& pm, int list, int row, int column)
{
    const QTableWidgetItem* item = pm.m_list[list]->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

// Each command is chosen from the real right-click menu; in the locked walk every command the
// menus offered must have a row, so a command added later fails.
void LockedWindow::WalkPresetManager(CWinOneMode& pm, bool locked)
{
    // The list is filled from the unit's names, so the walk waits until row 0 shows "Preset 1".
    ASSERT_TRUE(WaitUntil([&] { return Cell(pm, 0, 0, 1) == "Preset 1"; })) << "the unit's names";
    ASSERT_EQ(Cell(pm, 0, 5, 1), "") << "preset 6 is blank";
    PresetListView* scenes = pm.m_list[0];
    PresetListView* files = pm.m_list[1];
    // The rows are found by file name in column 1, since the list order is not fixed here.
    int oldFile = -1, goneFile = -1;
    for (int r = 0; r < files->rowCount(); ++r) {
        if (Cell(pm, 1, r, 1).find("old.kvb") != std::string::npos)
            oldFile = r;
        if (Cell(pm, 1, r, 1).find("gone.kvb") != std::string::npos)
            goneFile = r;
    }
    ASSERT_GE(oldFile, 0) << "the file list shows the scene files of the current folder";
    // gone.kvb is only required in the locked walk, because the usable delete command removes it
    // there.
    ASSERT_TRUE(!locked || goneFile >= 0);
    // The last row of the file list is the one save-to-PC is tried on.
    const int emptyFile = files->rowCount() - 1;
    const std::string askDelete = Text(TXT_ASK_DELETE_SCENE);
    // The delete question is answered No, so even the open walk erases no preset; other yes/no
    // boxes get Yes and every other box OK.
    boxes.Answer([&](const MessageBoxRequest& r) {
        if (r.text == askDelete)
            return IDNO;
        return (r.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    // The scene list gets a real right press and release at the centre of the row's name cell.
    auto rightClick = [&](PresetListView* list, int row) {
        if (list == scenes) {
            const QPoint at = scenes->visualRect(scenes->model()->index(row, 1)).center();
            ev::Mouse(scenes->viewport(), QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
            ev::Mouse(scenes->viewport(), QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        } else {
            files->onRightClick(row, 1, QPoint());  // as the list off screen would report it
        }
    };
    struct PmRow {
        PresetListView* list;
        int row;
        Use use;
        const char* why;
        std::function<void()> check;  // usable: it works; refused: with the unit open, it does its work
    };
    // Counted before any command, so the save's check sees a store frame sent by this walk.
    const int storesBefore = unit.CountReceived(LINK_CMD_STORE_PRESET_NAME);
    // A std::map runs the commands in ascending id order, not in the order written here.
    const std::map<UINT, PmRow> rows = {
        {CWinOneMode::ID_SCENE_LOAD,
         {scenes, 1, Use::Usable, "preset recall",
          [&] {
              // Row 1 recalls preset 2, which SetUp keeps locked, so the recall leaves the unit
              // locked.
              EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_CUR_PRESET) == 2; }));
              EXPECT_TRUE(WaitServed());
          }}},
        {CWinOneMode::ID_SCENE_SAVE,
         {scenes, 0, Use::Refused, "stores the unit's data into the preset",
          [&] {
              EXPECT_TRUE(WaitUntil([&] { return unit.CountReceived(LINK_CMD_STORE_PRESET_NAME) > storesBefore; }));
          }}},
        {CWinOneMode::ID_SCENE_MODIFY_NAME,
         {scenes, 0, Use::Refused, "a new name is stored with the preset's data",
          [&] {
              // The rename opens a name editor; Escape cancels it, so no name is stored.
              ASSERT_TRUE(pm.m_editName);
              ev::Key(pm.m_editName, Qt::Key_Escape);
          }}},
        {CWinOneMode::ID_SCENE_NEW,
         {scenes, 5, Use::Refused, "the same, on a blank preset",
          [&] {
              ASSERT_TRUE(pm.m_editName);
              ev::Key(pm.m_editName, Qt::Key_Escape);
          }}},
        {CWinOneMode::ID_SCENE_DELETE,
         {scenes, 0, Use::Refused, "erases a preset",
          [&] { EXPECT_EQ(boxes.Count(askDelete), 1) << "the question (answered No)"; }}},
        {CWinOneMode::ID_FILE_SAVE_TO_PC,
         {files, emptyFile, Use::Refused, "writes the unit's data to a file; no opener",
          [&] {
              ASSERT_TRUE(pm.m_editFile);
              ev::Key(pm.m_editFile, Qt::Key_Escape);
          }}},
        {CWinOneMode::ID_FILE_LOAD_TO_DSP,
         {files, oldFile, Use::Refused, "a load changes the tuning; no opener",
          [&] {
              // The link itself tries the file, so its failure box, naming old.kvb, comes from
              // outside the UI thread.
              EXPECT_TRUE(WaitUntil([&] {
                  for (const auto& b : boxes.All())
                      if (!b.uiThread && b.text.find("old.kvb") != std::string::npos)
                          return true;
                  return false;
              })) << "the link did not try the file";
          }}},
        {CWinOneMode::ID_FILE_BROWSE,
         {files, oldFile, Use::Usable, "picks a file on the PC; no opener",
          [&] { EXPECT_EQ(boxes.Count(Text(TXT_NO_FILES)), 1) << "the dialog was left without a file"; }}},
        {CWinOneMode::ID_FILE_DELETE,
         {files, goneFile, Use::Usable, "deletes a file on the PC; no opener",
          [&] { EXPECT_FALSE(std::filesystem::exists(root / "cwd" / "gone.kvb")); }}},
    };
    // Every id any menu offered, checked at the end against the rows.
    std::set<UINT> offered;
    for (const auto& [id, r] : rows) {
        // The open walk repeats only the refused commands, to show each still does its work.
        if (!locked && r.use != Use::Refused)
            continue;
        SCOPED_TRACE(std::string("preset manager command ") + std::to_string(id) +
                     (locked ? " (locked: " : " (open: ") + r.why + ")");
        ASSERT_TRUE(WaitServed());
        const State before = Take();
        const int encryptedBefore = EncryptedBoxes();
        std::vector<UINT> menu;
        // Armed before the right-click, since the right-click blocks inside the menu's loop; the
        // structured binding is copied into an init-capture because it cannot be captured
        // directly.
        OnNextPopup([&, id = id](QMenu& m) { Choose(m, id, &menu); });
        // Browse opens a modal file dialog; this timer rejects it from inside the dialog's loop,
        // which the box of TXT_NO_FILES then reports.
        if (id == CWinOneMode::ID_FILE_BROWSE) {
            auto* timer = new QTimer;
            timer->setInterval(10);
            QObject::connect(timer, &QTimer::timeout, [timer] {
                if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    timer->stop();
                    timer->deleteLater();
                    dialog->reject();
                }
            });
            timer->start();
        }
        rightClick(r.list, r.row);
        offered.insert(menu.begin(), menu.end());
        // Usable, or open: no refusal, and the row's check.
        if (!locked || r.use == Use::Usable) {
            EXPECT_EQ(EncryptedBoxes(), encryptedBefore);
            r.check();
            continue;
        }
        // Counted for the entry that opened the manager, so its own refusal total stays right.
        EXPECT_EQ(EncryptedBoxes(), encryptedBefore + 1) << "no \"Current data is encrypted\"";
        ++innerRefusals;
        // A refused rename, new, or save-to-PC would show here as an open editor.
        EXPECT_FALSE(pm.m_editName) << "a name editor opened";
        EXPECT_FALSE(pm.m_editFile) << "a file name editor opened";
        EXPECT_EQ(boxes.Count(askDelete), 0);
        EXPECT_FALSE(LinkRequestBusy()) << "a request was raised";
        Settle(150);
        EXPECT_EQ(Changes(before, Take()), "");
    }
    // Only the locked walk offers every command, so only it checks that each has a row.
    if (locked) {
        for (UINT id : offered)
            EXPECT_TRUE(rows.count(id)) << "preset manager command " << id << " has no row";
    }
    // The answerer is cleared before the manager closes, so later boxes are answered as before
    // this walk.
    boxes.Answer(nullptr);
    pm.EndDialog(IDCANCEL);
}

TEST_F(LockedWindow, NothingChangesTheLockedTuningAndWhatStaysUsableStillWorks)
{
    Run(
        [&](COrvanDlg& w) {
            // Waits for the probe value, so the window has read the unit before anything is
            // walked.
            ASSERT_TRUE(WaitSynced(w, kProbe, kUnitProbe));
            QApplication::setActiveWindow(&w);
            CWinChan& page = w.m_pageChannel;
            // The window's handle, for the messages the walk sends as controls would.
            const HWND hwnd = w.GetSafeHwnd();

            // ---- The lock comes while the user types into a box outside the strip ----
            // (Once the link has read the unit: its progress window takes the activation.)
            ASSERT_TRUE(WaitUntil([] { return !g_ProgressDlg || !g_ProgressDlg->isVisible(); }));
            // The box must have the focus and hold "-12" without Enter when the lock comes.
            Settle(50);
            QApplication::setActiveWindow(&w);
            CMy_Edit_0& level = page.m_boxLevel[0];
            ClickAt(w, CentreIn(w, level));
            ASSERT_TRUE(level.EditHasFocus());
            ev::Type(level.Edit(), QStringLiteral("-12"));
            // The unit locks itself, and the read request makes the link read the lock register
            // now.
            unit.SetReg(PARAM_LOCK, 1);
            g_Param[PARAM_LOCK].readRequest = 1;
            ASSERT_TRUE(WaitUntil([] { return g_Locked == 1; }));
            ASSERT_TRUE(WaitUntil([&] { return w.m_pageEq.isHidden(); }));
            EXPECT_FALSE(level.EditHasFocus()) << "the box under the cover kept the focus";
            // Had the box kept the focus, Up would step its value and Return commit the typed
            // level.
            KeyToWindow(w, Qt::Key_Up);
            KeyToWindow(w, Qt::Key_Return);
            Settle(300);
            EXPECT_EQ(Marked(), "") << "the typed level or a key reached the table";
            // The channel level on the unit is still the default the fixture gave it.
            EXPECT_EQ(unit.Reg(PARAM_CH_LEVEL), g_ParamDefaults[PARAM_CH_LEVEL]);

            // ---- Every control of the channel page ----
            // The strip the cover leaves: x 310..920, y 0..34 of the page, scaled.
            const QRect strip(QPoint(int(310 * w.m_dScaleX), 0),
                              QPoint(int(920 * w.m_dScaleX) - 1, int(34 * w.m_dScaleY) - 1));
            // The strip's controls edit these two; Marked and Changes allow them for the rest of
            // the test.
            const std::set<int> master = {PARAM_MASTER_VOLUME, PARAM_MASTER_MUTE};
            State before = Take();
            // The wheel on a master control edits the master volume (down, or up at the end).
            auto wheelEdits = [&](QWidget& control) {
                // A wheel down at the volume's lower end changes nothing, so a wheel up is tried
                // next.
                const auto was = g_Param[PARAM_MASTER_VOLUME].value.load();
                WheelAt(w, CentreIn(w, control), -120);
                Settle(30);
                if (g_Param[PARAM_MASTER_VOLUME].value == was)
                    WheelAt(w, CentreIn(w, control), 120);
                Settle(30);
                EXPECT_NE(g_Param[PARAM_MASTER_VOLUME].value, was) << "it takes no wheel";
            };
            // Keyed by widget, so every direct child wholly inside the strip must be one of these
            // three.
            std::map<const QWidget*, std::function<void()>> stripRows = {
                {&page.m_boxMaster, [&] { wheelEdits(page.m_boxMaster); }},
                {&page.m_faderMaster, [&] { wheelEdits(page.m_faderMaster); }},
                {&page.m_btnFunction[CHAN_BTN_MASTER_MUTE],
                 [&] {
                     const auto was = g_Param[PARAM_MASTER_MUTE].value.load();
                     ClickAt(w, CentreIn(w, page.m_btnFunction[CHAN_BTN_MASTER_MUTE]));
                     Settle(30);
                     EXPECT_NE(g_Param[PARAM_MASTER_MUTE].value, was) << "the master mute takes a click";
                 }},
            };
            int stripControls = 0;
            // Only direct children are walked, and child windows are skipped, since they are no
            // part of the page.
            for (QWidget* c : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (c->isWindow())
                    continue;
                SCOPED_TRACE("channel page " + NameOf(c) + " at " + std::to_string(c->x()) + "," +
                             std::to_string(c->y()));
                // Only a control wholly inside the strip counts as on it; one reaching under the
                // cover is treated as covered.
                if (strip.contains(c->geometry())) {
                    const auto row = stripRows.find(c);
                    ASSERT_NE(row, stripRows.end()) << "a control on the top strip without a row";
                    row->second();
                    ++stripControls;
                    continue;
                }
                // Under the cover (or parked): no click, wheel, focus, menu or dialog.
                const std::size_t dialogsBefore = dialogs.size();
                const int typeMenusBefore = typeMenus;
                const QPoint at = CentreIn(w, *c);
                // A parked control may have its centre outside the window; it then gets no click
                // or wheel, only the focus and keys.
                if (w.rect().contains(at)) {
                    ClickAt(w, at);
                    WheelAt(w, at);
                }
                c->setFocus(Qt::OtherFocusReason);  // as the page's own navigation does
                KeyToWindow(w, Qt::Key_Up);
                KeyToWindow(w, Qt::Key_Space);
                Settle(10);
                const QWidget* focus = QApplication::focusWidget();
                // The focus on the control or on anything inside it fails the check.
                EXPECT_FALSE(focus && (focus == c || c->isAncestorOf(focus))) << "it took the focus";
                EXPECT_EQ(Marked(master), "");
                EXPECT_EQ(dialogs.size(), dialogsBefore);
                EXPECT_EQ(typeMenus, typeMenusBefore);
            }
            EXPECT_EQ(stripControls, 3) << "the master box, fader and mute are on the strip";
            // The strip's volume edit has to reach the unit as well as the table.
            EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_MASTER_VOLUME) == g_Param[PARAM_MASTER_VOLUME].value; }))
                << "the master volume reaches the unit";

            // The keys from the master box: Tab, the page's own steps and the edit keys reach
            // nothing under the cover.
            ClickAt(w, CentreIn(w, page.m_boxMaster));
            // Each key is pressed 40 times so that it walks past all three strip controls; after
            // every press the focus must not be on the page outside the strip or on the EQ page.
            for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Tab,
                            Qt::Key_Tab, Qt::Key_Backtab}) {
                for (int i = 0; i < 40; ++i) {
                    KeyToWindow(w, key);
                    const QWidget* focus = QApplication::focusWidget();
                    const bool underCover =
                        focus && ((page.isAncestorOf(focus) && !page.m_boxMaster.isAncestorOf(focus) &&
                                   focus != &page.m_boxMaster && focus != &page.m_faderMaster &&
                                   focus != &page.m_btnFunction[CHAN_BTN_MASTER_MUTE]) ||
                                  w.m_pageEq.isAncestorOf(focus));
                    ASSERT_FALSE(underCover) << "key " << key << " took the focus to " << NameOf(focus);
                }
                // These keys may edit the master through the strip control that has the focus, so
                // the check allows the master registers only.
                for (int edit : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Space, Qt::Key_PageUp})
                    KeyToWindow(w, edit);
                EXPECT_EQ(Marked(master), "") << "after key " << key;
            }

            // ---- Every control of the EQ page (hidden under the cover) ----
            for (QWidget* c : w.m_pageEq.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (c->isWindow())
                    continue;
                SCOPED_TRACE("EQ page " + NameOf(c));
                const std::size_t boxesBefore = boxes.All().size(), dialogsBefore = dialogs.size();
                // The EQ page lies wholly under the cover: each of its controls is hidden, and a
                // click at its place lands on the cover.
                EXPECT_FALSE(c->isVisible());
                const QPoint at = CentreIn(w, *c);
                if (w.rect().contains(at)) {
                    ClickAt(w, at);
                    WheelAt(w, at);
                }
                Settle(10);
                EXPECT_EQ(Marked(master), "");
                EXPECT_EQ(boxes.All().size(), boxesBefore);
                EXPECT_EQ(dialogs.size(), dialogsBefore);
            }
            Settle(300);
            EXPECT_EQ(Changes(before, Take(), master), "");

            // ---- Every page item the main window routes ----
            // The table holds a value no control shows, so that each report is an edit.
            auto routed = [&](const std::function<void(int page, int item, int param, bool open)>& each) {
                std::vector<int> pages;
                for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
                    pages.push_back(ch);
                pages.push_back(PAGE_VALUE_CHANNEL_PAGE);
                for (int p : pages)
                    for (int item = 0; item < 256; ++item) {
                        const PageValueRoute route = RouteOfPageValue(p, item);
                        if (route.kind == PageRouteKind::None)
                            continue;
                        const int param = route.kind == PageRouteKind::SpeakerType
                                              ? PARAM_CH_SPEAKER_TYPE + route.channel
                                              : route.param;
                        // Channel-page items 0 and 1 are the two that stay editable while locked.
                        each(p, item, param, p == PAGE_VALUE_CHANNEL_PAGE && (item == 0 || item == 1));
                    }
            };
            int routes = 0;
            before = Take();
            routed([&](int p, int item, int param, bool open) {
                SCOPED_TRACE("page " + std::to_string(p) + " item " + std::to_string(item));
                // The table first gets a value the control does not show; SendMessage then
                // delivers the report at once, and a stored item would overwrite that value.
                const int shown =
                    p == PAGE_VALUE_CHANNEL_PAGE ? page.GetItemValue(item) : w.m_pageEq.GetItemValue(item);
                const std::uint16_t unlike = UnlikeValue(p, item, shown);
                g_Param[param].value = unlike;
                SendMessage(hwnd, WM_PAGE_VALUE, static_cast<WPARAM>(p), item);
                if (open) {
                    EXPECT_NE(g_Param[param].value, unlike) << "the master item did not edit";
                } else {
                    EXPECT_EQ(g_Param[param].value, unlike);
                    EXPECT_EQ(g_Param[param].dirty, 0);
                }
                ++routes;
            });
            // More than 1440 routes must have been reported, so a route table that shrank would
            // fail here.
            EXPECT_GT(routes, 16 * 90);
            EXPECT_EQ(Marked(master), "");
            Settle(300);
            // Besides the master and the heartbeat, each unit register is as it was before the
            // routes were reported.
            for (int n = 0; n < PARAM_COUNT; ++n) {
                if (!master.count(n) && n != PARAM_HOST_PRESENCE) {
                    ASSERT_EQ(unit.Reg(n), before.unit[n]) << n;
                }
            }

            // ---- The top bar, the frame and the menus ----
            std::vector<Entry> entries;
            // Keyed by button index and walked over TOPBAR_BUTTON_COUNT, so a button added later
            // finds no row and fails.
            std::map<int, Row> topBar = {
                {TB_MINIMISE,
                 {Use::Usable, "the window's own",
                  [&] {
                      // The window is restored at once, so later clicks reach it.
                      EXPECT_TRUE(WaitUntil([&] { return w.isMinimized(); }, 2000));
                      w.showNormal();
                      EXPECT_TRUE(WaitUntil([&] { return !w.isMinimized(); }, 2000));
                  }}},
                {TB_MAXIMISE,
                 {Use::Usable, "the window's own",
                  [&] {
                      // Clicked again at once, so the window is back to its own size for the rest
                      // of the walk.
                      EXPECT_TRUE(WaitUntil([&] { return w.isMaximized(); }, 2000));
                      ClickButton(w.m_btnTop[TB_MAXIMISE]);
                      EXPECT_TRUE(WaitUntil([&] { return !w.isMaximized(); }, 2000));
                  }}},
                {TB_CLOSE,
                 {Use::Usable, "the window's own: the exit question",
                  [&] {
                      const std::string ask = Text(TXT_ASK_EXIT);
                      EXPECT_TRUE(WaitUntil([&] {
                          for (const auto& s : boxes.All())
                              if (s.text.find(ask) != std::string::npos)
                                  return true;
                          return false;
                      }));
                      // The answerer the close entry installed is cleared; it answered No, so the
                      // window stays.
                      boxes.Answer(nullptr);
                      EXPECT_TRUE(w.isVisible());
                  }}},
                {TB_MEMORY_LABEL, {Use::NoAction, "no action, no opener"}},
                {TB_CONNECTION,
                 {Use::Usable, "the link, not the tuning",
                  [&] {
                      // The click pauses the link; a second click resumes it and the walk waits
                      // for a fresh read.
                      EXPECT_EQ(g_LinkPause, 1);
                      ClickButton(w.m_btnTop[TB_CONNECTION]);
                      EXPECT_TRUE(WaitReadAgain(w));
                      Settle(200);
                      EXPECT_EQ(g_Locked, 1) << "read again, the unit is still locked";
                  }}},
                {TB_SCENES,
                 {Use::Usable, "the menu; each command has its row",
                  [&] { EXPECT_EQ(LastMenu(), ScenesMenu(CurrentLanguage())); }}},
                {TB_OPTIONS,
                 {Use::Usable, "the menu; each command has its row",
                  [&] { EXPECT_EQ(LastMenu(), OptionsMenu(CurrentLanguage())); }}},
                {TB_MIXER, {Use::Refused, "the mixer edits the tuning", [&] { EXPECT_EQ(LastDialog(), "CRoute"); }}},
                {TB_EQ_CURVES,
                 {Use::Refused, "the curves edit the EQ; no opener", [&] { EXPECT_EQ(LastMenu().size(), 6u); }}},
                {TB_TEST_SET, {Use::NoAction, "no action, no opener"}},
                {TB_START_TEST, {Use::NoAction, "no action, no opener"}},
                {TB_STOP_TEST, {Use::NoAction, "no action, no opener"}},
                {TB_DELAY_LINK,
                 {Use::Refused, "the DelayLink window edits the delays",
                  [&] {
                      // The DelayLink window opens only in the open walk; the check hides it
                      // again.
                      EXPECT_TRUE(w.m_pageDelayLink->isVisible());
                      HideLinkWindows();
                  }}},
                {TB_VOL_GROUP,
                 {Use::Refused, "edits the levels; no opener",
                  [&] {
                      EXPECT_TRUE(w.m_pageVolGroup->isVisible());
                      HideLinkWindows();
                  }}},
                {TB_HILO_GROUP,
                 {Use::Refused, "edits the crossovers; no opener",
                  [&] {
                      EXPECT_TRUE(w.m_pageHiLoGroup->isVisible());
                      HideLinkWindows();
                  }}},
                {TB_INPUT_EQ, {Use::NoAction, "no action, no opener"}},
                {TB_LOCK,
                 {Use::Usable, "the lock button: the unlock prompt",
                  [&] {
                      // The lock button opens the prompt in unlock mode; the dialog handler
                      // cancels it, so the unit stays locked.
                      EXPECT_EQ(LastDialog(), "CInPutPassWord unlock");
                      EXPECT_EQ(g_Locked, 1);
                  }}},
                {TB_DBASS,
                 {Use::Refused, "a sound switch; no opener",
                  [&] { EXPECT_EQ(g_Param[PARAM_DBASS].value, w.m_btnTop[TB_DBASS].Check() == CHECK_ON ? 1 : 0); }}},
            };
            for (int i = 0; i < TOPBAR_BUTTON_COUNT; ++i) {
                const auto row = topBar.find(i);
                if (row == topBar.end()) {
                    ADD_FAILURE() << "top-bar button " << i << " has no row";
                    continue;
                }
                // A hidden button cannot be clicked, so its command goes as the window message a
                // click would send.
                const bool shown = g_TopBarVisible[i] == 1;
                entries.push_back({"top-bar button " + std::to_string(i),
                                   [&w, i, shown] {
                                       if (shown)
                                           ClickButton(w.m_btnTop[i]);
                                       else
                                           SendMessage(w.GetSafeHwnd(), IDC_TOPBAR_BUTTON, i, i);
                                   },
                                   row->second});
                // The click toggles the switch before the message, so this act does both in that
                // order.
                if (i == TB_DBASS)
                    entries.back().act = [&w] {  // as a click, which toggles the switch first
                        CGDI_Button& b = w.m_btnTop[TB_DBASS];
                        b.SetCheckType(b.Check() == CHECK_ON ? CHECK_OFF : CHECK_ON);
                        SendMessage(w.GetSafeHwnd(), IDC_TOPBAR_BUTTON, TB_DBASS, TB_DBASS);
                    };
                // The exit question is answered No before the click, so the window stays open.
                if (i == TB_CLOSE)
                    entries.back().act = [&] {
                        boxes.Answer([](const MessageBoxRequest& r) {
                            return r.text.find(Text(TXT_ASK_EXIT)) != std::string::npos ? IDNO : IDOK;
                        });
                        ClickButton(w.m_btnTop[TB_CLOSE]);
                    };
            }

            // The frame's other controls.
            entries.push_back({"main-source button",
                               [&] { ClickButton(w.m_btnMainSource); },
                               {Use::Usable, "the sources", [&] { EXPECT_EQ(LastMenu(), MainSourceMenu(LANG_EN)); }}});
            entries.push_back({"mix-source button",
                               [&] { ClickButton(w.m_btnMixSource); },
                               {Use::Usable, "the sources", [&] { EXPECT_EQ(LastMenu().size(), 6u); }}});
            entries.push_back({"volume slider 0 (master)",
                               [&] {
                                   // The slider is set first and the message sent as its move
                                   // reports; the check expects 5900 in the table and the unit.
                                   w.m_sldVolume[0].SetValue(-10);
                                   SendMessage(hwnd, IDC_VOLUME_SLIDER, 0, -10);
                               },
                               {Use::Usable, "the master volume, as on the strip; no opener", [&] {
                                    EXPECT_EQ(g_Param[PARAM_MASTER_VOLUME].value, 5900);
                                    EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_MASTER_VOLUME) == 5900; }));
                                }}});
            // An input volume is refused while locked; open, the table holds the 37 the slider
            // sent.
            entries.push_back({"volume slider 1 (OPT/COAX)",
                               [&] {
                                   w.m_sldVolume[1].SetValue(37);
                                   SendMessage(hwnd, IDC_VOLUME_SLIDER, 1, 37);
                               },
                               {Use::Refused, "an input volume; no opener",
                                [&] { EXPECT_EQ(g_Param[PARAM_VOL_OPT_COAX].value, 37); }}});
            // Each combo's message is sent with no change, and nothing may follow.
            for (int k = 0; k < 3; ++k)
                entries.push_back({"option combo " + std::to_string(k),
                                   [&, k] { SendMessage(hwnd, IDC_OPTION_COMBO + k, k, 0); },
                                   {Use::NoAction, "no action, no opener"}});

            // The menu commands: those the menus offer, chosen from their menu, and those of
            // commands.h no menu offers, sent as the command.
            std::map<int, std::function<void()>> commands;
            // Each command of a menu becomes an act that sets chosen and opens the menu; the popup
            // hook answers chosen, so the command runs as if picked there.
            auto offer = [&](const PopupMenu& menu, std::function<void()> open) {
                for (const PopupItem& item : menu)
                    commands[item.id] = [this, id = item.id, open] {
                        chosen = id;
                        open();
                    };
            };
            offer(ScenesMenu(LANG_EN), [&] { ClickButton(w.m_btnTop[TB_SCENES]); });
            offer(OptionsMenu(LANG_EN), [&] { ClickButton(w.m_btnTop[TB_OPTIONS]); });
            offer(MainSourceMenu(LANG_EN), [&] { ClickButton(w.m_btnMainSource); });
            offer(MixSourceMenu(LANG_EN, 0), [&] { ClickButton(w.m_btnMixSource); });
            std::vector<int> unoffered;
            // A command no menu offered goes straight through OnCommand and is listed as
            // unoffered.
            auto sent = [&](int id) {
                if (!commands.count(id)) {
                    commands[id] = [&w, id] { w.OnCommand(id); };
                    unoffered.push_back(id);
                }
            };
            // The curves' button is refused while locked, so its menu cannot be opened and its
            // commands are sent directly.
            for (const PopupItem& item : EqCurveMenu(LANG_EN, -1))
                sent(item.id);  // its button is refused while locked
            // The whole range is walked, so a command added inside it with no row fails.
            for (int id = ID_LANG_SIMPLIFIED; id <= ID_SAVE_MACHINE_SCENE; ++id)
                sent(id);
            for (int k = 0; k < SOURCE_COMMANDS; ++k) {
                sent(ID_MAIN_SOURCE_FIRST + k);
                sent(ID_MIX_SOURCE_FIRST + k);
            }

            // The check needs the lock caption in that language, then switches back to English and
            // waits for it.
            auto language = [&](int lang) {
                return Row{Use::Usable, "the language", [&, lang] {
                               EXPECT_EQ(CurrentLanguage(), lang);
                               EXPECT_TRUE(WaitUntil(
                                   [&] { return Caption(w.m_btnTop[TB_LOCK]) == Text(TXT_DECRYPTION, 0, lang); }));
                               w.OnCommand(ID_LANG_ENGLISH);
                               EXPECT_TRUE(WaitUntil([&] { return Caption(w.m_btnTop[TB_LOCK]) == "Decryption"; }));
                           }};
            };
            // Open, the command opens the named dialog, which the dialog handler then closes.
            auto opens = [&](const char* what, const std::string& dialog) {
                return Row{Use::Refused, what, [&, dialog] { EXPECT_EQ(LastDialog(), dialog); }};
            };
            // Open, exactly one file dialog more than before this entry.
            auto fileRow = [&](const char* what) {
                return Row{Use::Refused, what, [&] { EXPECT_EQ(fileDialogs, fileDialogsOpen + 1); }};
            };
            // Both the table and the unit hold the code of command k: k = 0 expects 1.
            auto source = [&](int param, int k) {
                return Row{Use::Usable, "the sources", [&, param, k] {
                               EXPECT_EQ(g_Param[param].value, kSourceCodes[k]);
                               EXPECT_TRUE(WaitUntil([&] { return unit.Reg(param) == kSourceCodes[k]; }));
                           }};
            };
            std::map<int, Row> rows = {
                {ID_LANG_SIMPLIFIED, language(LANG_ZH_CN)},
                {ID_LANG_TRADITIONAL, language(LANG_ZH_TW)},
                {ID_LANG_ENGLISH, language(LANG_EN)},
                {ID_NOISE_GATE, opens("the noise gate edits the tuning", "CNoise_Gate")},
                {ID_FACTORY_RESET,
                 {Use::Usable, "the owner's way out",
                  [&] {
                      // The probe back at its default shows the unit was reset; the window is then
                      // idle and unlocked.
                      EXPECT_TRUE(WaitUntil([&] { return unit.Reg(kProbe) == g_ParamDefaults[kProbe]; }))
                          << "the unit was reset";
                      EXPECT_TRUE(WaitServed());
                      EXPECT_TRUE(WaitUntil([] { return g_Locked == 0; }));
                  }}},
                {ID_INPUT_VOLUME, opens("the input volumes are tuning", "CWin_InVOL")},
                {ID_BOOT_DEFAULT_SOURCE,
                 {Use::Usable, "a source (the one at power-on); no menu offers it",
                  [&] {
                      // The dialog handler picks index 2 in the boot-source combo, and the unit's
                      // boot source then reads 5.
                      EXPECT_EQ(LastDialog(), "CDefaultSet 0");
                      EXPECT_TRUE(WaitUntil([&] { return unit.Reg(PARAM_BOOT_SOURCE) == 5; }));
                  }}},
                {ID_MASTER_ATTENUATION, opens("the attenuation is tuning", "CDefaultSet 1")},
                {ID_ABOUT, {Use::Usable, "About", [&] { EXPECT_EQ(LastDialog(), "CAboutDlg"); }}},
                {ID_NO_ACTION, {Use::NoAction, "no action; no menu offers it"}},
                {ID_LOAD_DEVICE_PRESET,
                 {Use::Usable, "preset recall; the manager refuses the rest itself",
                  [&] { EXPECT_EQ(LastDialog(), "CWinOneMode"); }}},
                {ID_SAVE_DEVICE_PRESET,
                 {Use::Usable, "the same preset manager", [&] { EXPECT_EQ(LastDialog(), "CWinOneMode"); }}},
                {ID_LOAD_SCENE_FILE, fileRow("a load changes the tuning")},
                {ID_SAVE_SCENE_FILE, fileRow("a save takes the tuning off the unit")},
                {ID_LOAD_MACHINE_SCENE, fileRow("a load changes the presets")},
                {ID_SAVE_MACHINE_SCENE, fileRow("a save takes the presets off the unit")},
            };
            // Band 5's gain of each curve (NORM, BASS, CLASSIC, JAZZ, POP, ROCK), 500 = 0 dB.
            const std::uint16_t band5[EQ_CURVE_COUNT] = {500, 560, 540, 540, 540, 550};
            // Open, curve n gives that register band5[n]: curve 1 expects 560.
            for (int n = 0; n < EQ_CURVE_COUNT; ++n)
                rows[ID_EQ_CURVE_FIRST + n] = {Use::Refused, "a curve changes the EQ; no opener", [&, n] {
                                                   EXPECT_EQ(g_Param[PARAM_EQ_BASE + 4 * 5 + 2].value, band5[n]);
                                               }};
            // Main-source commands set PARAM_MAIN_SOURCE, mix-source commands PARAM_DBB.
            for (int k = 0; k < SOURCE_COMMANDS; ++k) {
                rows[ID_MAIN_SOURCE_FIRST + k] = source(PARAM_MAIN_SOURCE, k);
                rows[ID_MIX_SOURCE_FIRST + k] = source(PARAM_DBB, k);
            }
            // The reset unlocks the unit, so it is held back and walked after every other entry.
            Entry reset;
            // The commands run in ascending id order, whether offered by a menu or sent.
            for (const auto& [id, act] : commands) {
                const auto row = rows.find(id);
                if (row == rows.end()) {
                    ADD_FAILURE() << "menu command " << id << " has no row";
                    continue;
                }
                Row r = row->second;
                const bool inMenu = std::find(unoffered.begin(), unoffered.end(), id) == unoffered.end();
                if (!inMenu && r.why.find("no") == std::string::npos)
                    r.why += "; no menu offers it";
                // A command from a menu expects that menu to be recorded; a sent one expects none.
                Entry e{"command " + std::to_string(id), act, r, inMenu ? 1 : 0};
                if (id == ID_FACTORY_RESET)
                    reset = e;  // the way out comes last
                else
                    entries.push_back(e);
            }

            // The preset manager's own commands, walked while it is open (command 1084).
            inDialog = [&](CDialog& d) {
                auto* pm = dynamic_cast<CWinOneMode*>(&d);
                if (!pm || !presetWalk)
                    return;
                std::exchange(presetWalk, nullptr)(*pm);
            };
            // Both device-preset commands open the manager; only the first to run walks it.
            presetWalk = [&](CWinOneMode& pm) { WalkPresetManager(pm, true); };

            for (const Entry& e : entries) {
                // The file rows compare against the file dialogs counted before this entry.
                fileDialogsOpen = fileDialogs;
                Walk(e, true);
            }
            // The walk is disarmed, and the answerer cleared, before the reset.
            presetWalk = nullptr;
            boxes.Answer(nullptr);

            // ---- The way out, and every refused command works again ----
            ASSERT_TRUE(reset.act) << "the factory reset has no row";
            fileDialogsOpen = fileDialogs;
            Walk(reset, true);
            // Past this point the unit is open; the refused commands are walked again.
            ASSERT_EQ(g_Locked, 0);
            ASSERT_TRUE(WaitUntil([&] { return !w.m_pageEq.isHidden(); }));
            // The reset erased the names: the presets get theirs again, read at a new connection.
            for (int p = 1; p < PRESET_COUNT - 1; ++p)
                unit.SetPresetName(p, "Preset " + std::to_string(p));
            // Paused and resumed, the link connects anew and reads the presets' names again.
            ClickButton(w.m_btnTop[TB_CONNECTION]);
            ASSERT_TRUE(WaitUntil([] { return g_LinkPause == 1; }));
            ClickButton(w.m_btnTop[TB_CONNECTION]);
            ASSERT_TRUE(WaitReadAgain(w));
            // Only refused entries are walked open, each checked to do its work.
            for (const Entry& e : entries) {
                if (e.row.use != Use::Refused)
                    continue;
                fileDialogsOpen = fileDialogs;
                Walk(e, false);
            }
            // Opening the manager runs the open walk through the dialog handler; presetWalk empty
            // afterwards shows that it did.
            presetWalk = [&](CWinOneMode& pm) { WalkPresetManager(pm, false); };
            w.OnCommand(ID_LOAD_DEVICE_PRESET);
            EXPECT_FALSE(presetWalk) << "the preset manager did not open";
            presetWalk = nullptr;
            // Open, every routed item stores its report, overwriting the value the table was
            // given.
            routed([&](int p, int item, int param, bool) {
                SCOPED_TRACE("open: page " + std::to_string(p) + " item " + std::to_string(item));
                const int shown =
                    p == PAGE_VALUE_CHANNEL_PAGE ? page.GetItemValue(item) : w.m_pageEq.GetItemValue(item);
                const std::uint16_t unlike = UnlikeValue(p, item, shown);
                g_Param[param].value = unlike;
                SendMessage(hwnd, WM_PAGE_VALUE, static_cast<WPARAM>(p), item);
                EXPECT_NE(g_Param[param].value, unlike) << "the edit was not stored";
            });
        },
        [&](CDialog& d) {
            std::string name = NameOf(&d);
            // The lock prompt's mode 1 is recorded as unlock, any other mode as lock.
            if (auto* p = dynamic_cast<CInPutPassWord*>(&d))
                name += p->m_nMode == 1 ? " unlock" : " lock";
            if (auto* s = dynamic_cast<CDefaultSet*>(&d)) {
                name += " " + std::to_string(s->m_nMode);
                // In mode 0 the handler picks index 2 and emits activated, as the user's choice
                // would.
                if (s->m_nMode == 0) {
                    s->m_comboBootSource->setCurrentIndex(2);  // OPT
                    emit s->m_comboBootSource->activated(2);
                }
            }
            // Recorded before any handler runs, so a check sees the dialog even if the handler
            // fails.
            dialogs.push_back(name);
            Settle(20);
            if (inDialog)
                inDialog(d);
            // A dialog the handler left open is cancelled, so Run can return.
            if (!d.HasEnded())
                d.EndDialog(IDCANCEL);
        });
}

}  // namespace
