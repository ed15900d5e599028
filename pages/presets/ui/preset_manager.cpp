// CWinOneMode: the preset manager.
#include "pages/presets/ui/preset_manager.h"

#include "pages/common/ui/place_control.h"

#include "device/files/qx_file_data.h"
#include "device/link/link_slots.h"
#include "device/link/link_state.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/common/ui/dialog_frame.h"
#include "pages/common/unit_gate.h"
#include "pages/presets/preset_manager_texts.h"
#include "pages/presets/preset_rows.h"
#include "pages/presets/saved_scene_list.h"
#include "pages/presets/ui/preset_list_view.h"
#include "pages/presets/ui/preset_name_validator.h"
#include "platform/file_dialog_folder.h"
#include "platform/message_box_host.h"
#include "text/lang_text.h"
#include "text/message_boxes.h"
#include "text/text_table.h"

#include <QFileDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

// Bases for the object names: the editors become edit1178 and edit1179, the group boxes group3024
// upward and the lists list2024 upward, each numbered by its index.
constexpr UINT kNameEditId = 1178;
constexpr UINT kFileEditId = 1179;
constexpr UINT kGroupBoxIds = 3024;
constexpr UINT kListIds = 2024;
// The period at which OnTimer compares the current preset and the name-changed flag with what the
// list last showed.
constexpr int kTimerMs = 500;

struct Box {
    int left, top, right, bottom;
};
// Rectangles in dialog units, given as left, top, right, bottom. OnSize scales left and top by the
// axis scales, and width and height by m_dScale. Only group 0 and list 0 are visible by default.
constexpr Box kGroupRects[5] = {
    {10, 10, 280, 255}, {260, 10, 530, 255}, {10, 230, 150, 300}, {167, 230, 307, 300}, {324, 230, 464, 300}};
constexpr Box kListRects[2] = {{15, 30, 275, 250}, {265, 30, 525, 250}};

// Indexes 4 and above all fall to the noise-gate text.
const char* GroupText(int i, int lang)
{
    switch (i) {
    case 0:
        return TXT_PM_MACHINE_STORAGE[lang];
    case 1:
        return TXT_PM_COMPUTER_STORAGE[lang];
    case 2:
        return "Language";  // a fixed word in every language
    case 3:
        return TXT_PM_COMPUTER[lang];
    default:
        return TXT_PM_NOISE_GATE[lang];
    }
}

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The name a slot shows: the link's slot read under the name lock, trimmed, decoded.
QString SlotText(int slot) { return DecodePresetName(TrimmedPresetName(GetPresetName(slot))); }

// The file dialog's filter ("name|pattern|name|pattern||") in Qt's form.
QString QtFileFilter(const std::string& ext)
{
    // The text table holds the filter as "name|pattern|...||". After splitting on '|' with empty
    // parts skipped, only the name of each pair is kept, because the Qt dialog reads the pattern
    // from inside the name's parentheses. For example, "A (*%s)|*%s||" with ".x" gives ["A (*.x)",
    // "*.x"], which becomes "A (*.x)". A trailing name with no pattern after it is dropped by the
    // i + 1 bound.
    QString mfc = Q(TXT_PM_FILE_FILTER.Get());
    mfc.replace(QStringLiteral("%s"), QString::fromStdString(ext));
    const QStringList parts = mfc.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList names;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        names << parts[i];
    return names.join(QStringLiteral(";;"));
}

}  // namespace

CWinOneMode::CWinOneMode(QWidget* parent) : CDialog(parent)
{
    ApplyDialogFont(this);
    m_timer.setInterval(kTimerMs);
    // The timer is only connected here. showEvent starts it and closeEvent, OnCancel and the
    // destructor stop it.
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
}

CWinOneMode::~CWinOneMode()
{
    m_timer.stop();
    // No question is asked while the dialog goes away.
    DiscardEdits();
}

BOOL CWinOneMode::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    // Must be set before OnSize runs. Until then, resize events leave the widgets unbuilt.
    m_bInitDone = 1;
    setFixedSize(static_cast<int>(300 * m_dScaleX), static_cast<int>(300 * m_dScaleY));
    move(0, 0);
    // Called directly because the resize event of a widget that is not yet shown may be held back
    // until it is shown. This builds the groups and lists and fills them before the dialog is
    // centred.
    OnSize();
    CenterOnOwner(this);
    return TRUE;
}

void CWinOneMode::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    OnSize();
}

void CWinOneMode::OnSize()
{
    // Later calls only move the widgets that already exist. A scale under 0.5 skips the layout
    // entirely.
    if (!m_bInitDone || m_dScale < 0.5)
        return;
    const int lang = CurrentLanguage();
    // Example: for box {10, 10, 280, 255} with all three scales at 1.5, left = 15, top = 15, right
    // = 270 * 1.5 + 15 = 420 and bottom = int(367.5 + 15) = 382. A hidden box keeps its height but
    // moves to top -1000, above the dialog.
    auto scaled = [this](const Box& b, bool shown) {
        const int left = static_cast<int>(b.left * m_dScaleX);
        int top = static_cast<int>(b.top * m_dScaleY);
        const int right = static_cast<int>((b.right - b.left) * m_dScale + left);
        int bottom = static_cast<int>((b.bottom - b.top) * m_dScale + top);
        if (!shown) {
            bottom = bottom - top - 1000;
            top = -1000;
        }
        return QRect(QPoint(left, top), QSize(right - left, bottom - top));
    };
    for (int i = 0; i < 5; ++i) {
        const QRect r = scaled(kGroupRects[i], m_bGroupVisible[i] != 0);
        if (!m_grpBox[i]) {
            // The title is taken once, in the language current at creation; later layouts do not
            // change it.
            m_grpBox[i] = new QGroupBox(Q(GroupText(i, lang)), this);
            m_grpBox[i]->setObjectName(QStringLiteral("group%1").arg(kGroupBoxIds + i));
            m_grpBox[i]->show();
        }
        m_grpBox[i]->setGeometry(r);
    }
    // Records whether the lists existed before this call. The callbacks are wired and the rows
    // filled only on the call that creates them.
    const bool created = m_list[0] != nullptr;
    for (int j = 0; j < 2; ++j) {
        const QRect r = scaled(kListRects[j], m_bListVisible[j] != 0);
        if (!m_list[j]) {
            m_list[j] = new PresetListView(this);
            m_list[j]->setObjectName(QStringLiteral("list%1").arg(kListIds + j));
            m_list[j]->setGeometry(r);
            m_list[j]->setHorizontalHeaderLabels({Q(TXT_PM_MODEL[lang]), Q(TXT_PM_MODEL_NAME[lang])});
            // The inner width is split one third to two thirds. For example, a width of 260 with a
            // frame of 1 gives client 258, so the columns are 86 and 172.
            const int client = r.width() - 2 * m_list[j]->frameWidth();
            m_list[j]->setColumnWidth(0, client / 3);
            m_list[j]->setColumnWidth(1, 2 * client / 3);
            m_list[j]->show();
        } else {
            m_list[j]->setGeometry(r);
        }
    }
    if (!created) {
        m_list[0]->onRightClick = [this](int row, int column, QPoint global) {
            OnNMRClickSceneList(row, column, global);
        };
        m_list[1]->onRightClick = [this](int row, int column, QPoint global) {
            OnNMRClickFileList(row, column, global);
        };
        FillPresetRows();
        RefreshFileList();
    }
    FollowParking(*this);
}

void CWinOneMode::FillPresetRows()
{
    // Starts with plain numbers 1..6. OnTimer later rewrites the number column with the
    // current-preset mark.
    m_list[0]->setRowCount(PRESET_ROWS);
    for (int i = 0; i < PRESET_ROWS; ++i) {
        m_list[0]->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        m_list[0]->setItem(i, 1, new QTableWidgetItem(SlotText(i)));
    }
}

QString CWinOneMode::CellText(int list, int row, int column) const
{
    // A missing list or item reads as empty text, which callers treat as "no name".
    const QTableWidgetItem* item = m_list[list] ? m_list[list]->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

void CWinOneMode::SetCellText(int list, int row, int column, const QString& text)
{
    // Rows outside the list are ignored. A missing item is created rather than skipped.
    if (!m_list[list] || row < 0 || row >= m_list[list]->rowCount())
        return;
    if (QTableWidgetItem* item = m_list[list]->item(row, column))
        item->setText(text);
    else
        m_list[list]->setItem(row, column, new QTableWidgetItem(text));
}

void CWinOneMode::showEvent(QShowEvent* event)
{
    CDialog::showEvent(event);
    // Show events from the window system, such as a restore after minimising, are skipped. Only
    // the program's own show starts the timer and asks the link to read the names again.
    if (event->spontaneous())
        return;
    m_timer.start();
    RaiseLinkRequest(LINK_REQ_READ_PRESET_NAME);
    g_PresetNamesChanged = 1;  // the first tick refreshes every row
}

void CWinOneMode::closeEvent(QCloseEvent* event)
{
    m_timer.stop();
    CDialog::closeEvent(event);
}

void CWinOneMode::OnCancel()
{
    // Escape or the close box: an open name edit is dropped without a question.
    DiscardEdits();
    m_timer.stop();
    CDialog::OnCancel();
}

void CWinOneMode::DiscardEdits()
{
    // The editing flag is cleared and the filter removed before hide. This way the focus loss
    // caused by hide does not reach the end-of-edit handlers or their question. deleteLater is
    // used because this can run inside the editor's own key event.
    m_bEditing = 0;
    for (QLineEdit** edit : {&m_editName, &m_editFile}) {
        if (*edit) {
            (*edit)->removeEventFilter(this);
            (*edit)->hide();
            (*edit)->deleteLater();
            *edit = nullptr;
        }
    }
}

void CWinOneMode::OnTimer()
{
    const std::uint16_t current = g_Param[PARAM_CUR_PRESET].value;
    // Nothing changes unless the link flagged new names or the unit's current preset differs from
    // the one last shown.
    if (g_PresetNamesChanged == 0 && current == g_LastShownPreset)
        return;
    g_LastShownPreset = current;
    g_PresetNamesChanged = 0;
    if (!m_list[0])
        return;
    const int lang = CurrentLanguage();
    // With current preset 3, row 2 (preset 3) shows the "Current" form if its name is not empty;
    // every other row shows its plain number.
    for (int i = 0; i < PRESET_ROWS; ++i) {
        const QString name = SlotText(i);
        // Cells are written only when they differ. The cell under an open editor can still be
        // reset to the stored name here.
        if (name != CellText(0, i, 1))
            SetCellText(0, i, 1, name);
        const QString number = PresetNumberCell(i, current, name.isEmpty(), lang);
        if (number != CellText(0, i, 0))
            SetCellText(0, i, 0, number);
    }
}

UINT CWinOneMode::TrackPopupMenu(const std::vector<MenuItem>& items, const QPoint& global)
{
    // The menu runs modally on the stack. Each action carries its command in its data, so Escape
    // or a click outside returns 0, which no case handles.
    QMenu menu(this);
    for (const MenuItem& item : items) {
        QAction* action = menu.addAction(item.text);
        action->setData(item.command);
        action->setEnabled(item.enabled);
    }
    const QAction* chosen = menu.exec(global);
    return chosen ? chosen->data().toUInt() : 0;
}

// Any cell of a row opens that row's menu.
void CWinOneMode::OnNMRClickSceneList(int item, int /*subItem*/, const QPoint& global)
{
    // A name being edited is finished first, with its question, as leaving the box does.
    if (m_bEditing && m_editName)
        OnEnKillfocusSceneName();
    // Only the six preset rows have a menu: a click below the last row does nothing.
    if (!IsPresetRow(item))
        return;
    if (!UnitReadyForCommand())
        return;
    ShowSceneMenu(item + 1, global);
}

void CWinOneMode::ShowSceneMenu(int preset, const QPoint& global)
{
    // Every command of the menu acts on this preset, of the unit connected now.
    g_Param[PARAM_PRESET_CMD].value = static_cast<std::uint16_t>(preset);
    m_nMenuConnection = CurrentConnection();
    // The enabled commands are judged from the slot as it is when the menu opens.
    const PresetMenuState state = PresetMenuFor(TrimmedPresetName(GetPresetName(preset - 1)));
    const std::vector<MenuItem> items = {
        {ID_SCENE_LOAD, Q(Text(TXT_LOAD_SCENE)), state.load},
        {ID_SCENE_SAVE, Q(Text(TXT_SAVE_SCENE)), state.save},
        {ID_SCENE_MODIFY_NAME, Q(Text(TXT_MODIFY_NAME)), state.modifyName},
        {ID_SCENE_NEW, Q(Text(TXT_NEW_SCENE)), state.newScene},
        {ID_SCENE_DELETE, Q(Text(TXT_DELETE_SCENE)), state.remove},
    };
    // Modify-name and new-scene both open the name editor; PresetMenuFor decides which of the two
    // is enabled.
    switch (TrackPopupMenu(items, global)) {
    case ID_SCENE_LOAD:
        OnSceneLoad(preset);
        break;
    case ID_SCENE_SAVE:
        OnSceneSave(preset);
        break;
    case ID_SCENE_MODIFY_NAME:
    case ID_SCENE_NEW:
        OnSceneRename(preset);
        break;
    case ID_SCENE_DELETE:
        OnSceneDelete(preset);
        break;
    default:
        break;
    }
}

void CWinOneMode::OnSceneLoad(int preset)
{
    // preset is 1-based; preset 1 is row 0.
    if (!IsPresetRow(preset - 1) || !UnitReadyFor(LINK_REQ_RECALL_PRESET))
        return;
    // Nothing is recalled if the connection the menu was opened for no longer holds.
    if (!RequestConnectionHolds(m_nMenuConnection, LINK_REQ_RECALL_PRESET))
        return;
    // The command register gets the preset number with the recall flag set, and it is stored
    // before the request is raised.
    MarkAndStore(PARAM_PRESET_CMD, static_cast<std::uint16_t>(preset | PRESET_CMD_FLAG_RECALL));
    RaiseConfirmedRequest(m_nMenuConnection, LINK_REQ_RECALL_PRESET, LinkRequestData{preset, {}});
}

// Saves the name currently shown in the row's cell, for the unit the menu was opened for. An empty
// cell prompts for a name instead.
void CWinOneMode::OnSceneSave(int preset) { StoreName(preset - 1, CellText(0, preset - 1, 1), m_nMenuConnection); }

bool CWinOneMode::StoreName(int r, const QString& text, unsigned connection)
{
    if (!IsPresetRow(r))
        return false;
    // The store saves the unit's current data into the preset: not while it is locked.
    if (RefusedForLockedData())
        return false;
    if (text.isEmpty()) {
        ShowMessage(MB_OK, Text(TXT_ENTER_FILE_NAME));
        return false;
    }
    if (!UnitReadyFor(LINK_REQ_SAVE_PRESET_NAME))
        return false;
    // The name slots keep what the unit reported: the list shows the new name once the link
    // has read it back from the unit.
    const EncodedPresetName name = EncodePresetName(text);
    // The register takes the 1-based preset, so row 2 writes 3. Only toStore, the unit's 20-byte
    // form, goes with the request.
    g_Param[PARAM_PRESET_CMD].value = static_cast<std::uint16_t>(r + 1);
    return RaiseConfirmedRequest(connection, LINK_REQ_SAVE_PRESET_NAME, LinkRequestData{r + 1, name.toStore});
}

void CWinOneMode::OnSceneRename(int preset)
{
    // Refused while any editor is open, so only one in-place editor exists at a time.
    if (!IsPresetRow(preset - 1) || m_bEditing || RefusedForLockedData() || !UnitReadyFor(LINK_REQ_SAVE_PRESET_NAME))
        return;
    m_nEditRow = preset - 1;
    m_nEditCol = 1;
    // The store made when the edit ends goes to the unit the menu was opened for.
    m_nEditConnection = m_nMenuConnection;
    m_editName = BeginCellEdit(m_list[0], m_nEditRow, m_nEditCol, kNameEditId);
    // The validator is parented to the editor and goes away with it.
    m_editName->setValidator(new PresetNameValidator(m_editName));
}

void CWinOneMode::OnSceneDelete(int preset)
{
    // A delete erases a preset's tuning: not while the unit's data is locked.
    if (!IsPresetRow(preset - 1) || RefusedForLockedData() || !UnitReadyFor(LINK_REQ_DELETE_PRESET))
        return;
    // The preset the menu was opened for: the name replies that arrive while the question
    // is open overwrite the preset command register. The unit may have gone meanwhile.
    // The delete belongs to the unit the menu was opened for: a unit plugged in while the
    // question was open is not the one the user chose. A unit that locked meanwhile keeps
    // its preset.
    if (AskDelete(Text(TXT_ASK_DELETE_SCENE)) == IDYES && !RefusedForLockedData() &&
        UnitReadyFor(LINK_REQ_DELETE_PRESET))
        RaiseConfirmedRequest(m_nMenuConnection, LINK_REQ_DELETE_PRESET, LinkRequestData{preset, {}});
}

int CWinOneMode::AskDelete(const std::string& question)
{
    MessageBoxRequest box;
    box.owner = GetSafeHwnd();
    box.text = question;
    box.caption = Text(TXT_WARNING);
    box.type = MB_YESNO | MB_DEFBUTTON2;
    box.languageId = CurrentLanguageId();
    return ShowMessageBox(box);
}

QLineEdit* CWinOneMode::BeginCellEdit(PresetListView* list, int row, int column, UINT id)
{
    // The editor is a child of the list's viewport, placed 1 pixel inside the cell. For example, a
    // cell at left 0, top 20, bottom 39 in a column 172 wide gives the rectangle (1,21)-(170,38).
    auto* edit = new QLineEdit(list->viewport());
    edit->setObjectName(QStringLiteral("edit%1").arg(id));
    m_bEditing = 1;
    edit->setFont(font());
    const QRect cell = list->visualRect(list->model()->index(row, column));
    edit->setGeometry(QRect(QPoint(cell.left() + 1, cell.top() + 1),
                            QPoint(cell.left() + list->columnWidth(column) - 2, cell.bottom() - 1)));
    // Starts with the cell's text, with the cursor at the end.
    edit->setText(CellText(list == m_list[0] ? 0 : 1, row, column));
    edit->installEventFilter(this);
    // Enter ends the edit as leaving the box does.
    connect(edit, &QLineEdit::returnPressed, list, [list] { list->setFocus(Qt::OtherFocusReason); });
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
    return edit;
}

void CWinOneMode::EndCellEdit(QLineEdit*& edit, PresetListView* list, int row, int column)
{
    if (!edit)
        return;
    m_bEditing = 0;
    // The text is taken before the editor is released. The cell keeps whatever was typed, and the
    // caller decides afterwards whether it stays.
    const QString text = edit->text();
    edit->removeEventFilter(this);
    edit->hide();
    edit->deleteLater();
    edit = nullptr;
    SetCellText(list == m_list[0] ? 0 : 1, row, column, text);
}

bool CWinOneMode::eventFilter(QObject* watched, QEvent* event)
{
    // Escape in a name box drops the edit (the cell keeps its text) instead of closing the dialog.
    if (event->type() == QEvent::KeyPress && m_bEditing && (watched == m_editName || watched == m_editFile) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        DiscardEdits();
        (m_list[0]->isVisible() ? m_list[0] : m_list[1])->setFocus(Qt::OtherFocusReason);
        // Consumed, so the dialog never sees this Escape and does not close.
        return true;
    }
    if (event->type() == QEvent::FocusOut && m_bEditing) {
        // Switching to another window or opening a popup keeps the edit open.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Any other loss of focus, such as a click on the list or Enter, ends the edit.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == m_editName)
                OnEnKillfocusSceneName();
            else if (watched == m_editFile)
                OnEnKillfocusFileName();
        }
    }
    return CDialog::eventFilter(watched, event);
}

void CWinOneMode::OnEnKillfocusSceneName()
{
    if (!m_bEditing || !m_editName)
        return;
    // The edit is closed first, so the typed text is in the cell and m_bEditing is 0 before the
    // question takes focus. A second focus loss then finds no editor.
    EndCellEdit(m_editName, m_list[0], m_nEditRow, m_nEditCol);
    const int r = m_nEditRow;
    if (!IsPresetRow(r))
        return;
    // The name as typed: while the question is open the timer may put the stored name back
    // in the cell.
    const QString typed = CellText(0, r, 1);
    const QString stored = SlotText(r);
    // An unchanged name asks nothing. The comparison is with the trimmed, decoded slot.
    if (typed == stored)
        return;
    // The typed name stays in the cell only while its store is on its way to the unit.
    if (!RefusedForLockedData() && UnitReadyFor(LINK_REQ_SAVE_PRESET_NAME) &&
        ShowMessage(MB_YESNO | MB_DEFBUTTON2, TXT_PM_NAME_CHANGED.Get(), Text(TXT_WARNING)) == IDYES) {
        // Put back because the timer may have replaced it while the question was open.
        SetCellText(0, r, 1, typed);
        if (StoreName(r, typed, m_nEditConnection))
            return;
    }
    // Reached on No, on a locked or unready unit, or when StoreName raised nothing. The cell goes
    // back to the stored name.
    SetCellText(0, r, 1, SlotText(r));
}

// The file list, hidden in this program.

void CWinOneMode::RefreshFileList()
{
    if (!m_list[1])
        return;
    // Rebuilt from scratch: one row per scene file, then one empty row at the end for a new file
    // name.
    m_list[1]->setRowCount(0);
    CQX_FileData files;
    for (const std::string& name : ListSavedSceneFiles(files.m_strExtScene))
        AddFileRow(QString::fromStdString(name));
    AddFileRow(QString());
}

void CWinOneMode::AddFileRow(const QString& name)
{
    const int row = m_list[1]->rowCount();
    m_list[1]->insertRow(row);
    m_list[1]->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    m_list[1]->setItem(row, 1, new QTableWidgetItem(name));
}

void CWinOneMode::OnNMRClickFileList(int item, int subItem, const QPoint& global)
{
    // A click in the name column picks that row for the menu. A click elsewhere ends an open file
    // edit and keeps the row picked before.
    if (subItem == 1) {
        m_nFileRow = item;
        m_nFileCol = 1;
    } else if (m_bEditing && m_editFile) {
        EndCellEdit(m_editFile, m_list[1], m_nFileRow, m_nFileCol);
    }
    if (item < 0 || item >= m_list[1]->rowCount())
        return;
    // Falls back to the clicked row when the kept row no longer exists. For example, with
    // m_nFileRow 5 after a refresh to 3 rows, a click on row 1 picks row 1.
    if (m_nFileRow < 0 || m_nFileRow >= m_list[1]->rowCount()) {
        m_nFileRow = item;
        m_nFileCol = 1;
    }
    ShowFileMenu(global);
}

void CWinOneMode::ShowFileMenu(const QPoint& global)
{
    // An empty cell, such as the trailing blank row, enables only saving and browsing. A named row
    // enables loading and deleting.
    const bool hasText = !CellText(1, m_nFileRow, 1).isEmpty();
    m_nFileConnection = CurrentConnection();
    const std::vector<MenuItem> items = {
        {ID_FILE_SAVE_TO_PC, Q(Text(TXT_SAVE_TO_PC)), !hasText},
        {ID_FILE_LOAD_TO_DSP, Q(Text(TXT_LOAD_TO_DSP)), hasText},
        {ID_FILE_BROWSE, Q(Text(TXT_BROWSER)), true},
        {ID_FILE_DELETE, Q(Text(TXT_DELETE)), hasText},
    };
    switch (TrackPopupMenu(items, global)) {
    case ID_FILE_SAVE_TO_PC:
        OnFileSaveToPc();
        break;
    case ID_FILE_LOAD_TO_DSP:
        OnFileLoadToDevice();
        break;
    case ID_FILE_BROWSE:
        OnFileBrowse();
        break;
    case ID_FILE_DELETE:
        OnFileDelete();
        break;
    default:
        break;
    }
}

void CWinOneMode::OnFileSaveToPc()
{
    // A locked unit's tuning is not written to an unprotected file.
    if (RefusedForLockedData() || !UnitReadyFor(LINK_REQ_SAVE_SCENE_FILE))
        return;
    // The editor opens only on an existing row and only when no other edit is open.
    if (m_bEditing || m_nFileRow < 0 || m_nFileRow >= m_list[1]->rowCount())
        return;
    m_editFile = BeginCellEdit(m_list[1], m_nFileRow, m_nFileCol, kFileEditId);
}

void CWinOneMode::OnEnKillfocusFileName()
{
    if (!m_bEditing || !m_editFile)
        return;
    EndCellEdit(m_editFile, m_list[1], m_nFileRow, m_nFileCol);
    // Read back after EndCellEdit has written the typed text into the cell.
    const std::string text = CellText(1, m_nFileRow, 1).toStdString();
    if (text.empty())
        return;  // no name, no file
    CQX_FileData files;
    const std::string path = CompleteFileName(text, files.m_strExtScene, true);
    // Every refusal clears the cell, so the typed name does not look like a saved file.
    if (RefusedForLockedData() || !UnitReadyFor(LINK_REQ_SAVE_SCENE_FILE)) {
        SetCellText(1, m_nFileRow, 1, QString());
        return;
    }
    if (CQX_FileData::FileExists(path)) {
        const std::string question = path + Text(TXT_ASK_OVERWRITE);
        // A unit that locked while the question was open is not written to a file.
        if (ShowMessage(MB_OKCANCEL | MB_DEFBUTTON2, question, Text(TXT_WARNING)) != IDOK || RefusedForLockedData()) {
            SetCellText(1, m_nFileRow, 1, QString());
            return;
        }
    }
    // The path is handed to the link before the request that uses it is raised.
    SetLinkFilePath(path);
    if (!RaiseConfirmedRequest(m_nFileConnection, LINK_REQ_SAVE_SCENE_FILE, LinkRequestData{})) {
        SetCellText(1, m_nFileRow, 1, QString());
        return;
    }
    // Once the request is raised, the row shows the full path and a new blank row goes below it,
    // with the rows after it renumbered. For example, saving into row 2 of 3 rows inserts row 3
    // and numbers it "4".
    SetCellText(1, m_nFileRow, 1, QString::fromStdString(path));
    m_list[1]->insertRow(m_nFileRow + 1);
    for (int row = m_nFileRow + 1; row < m_list[1]->rowCount(); ++row)
        SetCellText(1, row, 0, QString::number(row + 1));
}

void CWinOneMode::OnFileLoadToDevice()
{
    const std::string path = CellText(1, m_nFileRow, 1).toStdString();
    // An empty row has nothing to load.
    if (path.empty()) {
        ShowMessage(MB_OK, Text(TXT_NO_FILES));
        return;
    }
    // A load changes the tuning the lock protects.
    if (RefusedForLockedData() || !UnitReadyFor(LINK_REQ_SEND_FILE_PRESET))
        return;
    SetLinkFilePath(path);
    RaiseConfirmedRequest(m_nFileConnection, LINK_REQ_SEND_FILE_PRESET, LinkRequestData{});
}

std::string CWinOneMode::BrowseForSceneFile()
{
    CQX_FileData files;
    // Starts in FileDialogFolder(). Cancelling returns an empty string, so the folder is
    // remembered only when a file is chosen.
    const std::string chosen = QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(FileDialogFolder()),
                                                            QtFileFilter(files.m_strExtScene))
                                   .toStdString();
    if (!chosen.empty())
        RememberChosenFile(chosen);
    return chosen;
}

void CWinOneMode::OnFileBrowse()
{
    const std::string chosen = BrowseForSceneFile();
    if (chosen.empty()) {
        ShowMessage(MB_OK, Text(TXT_NO_FILES));
        return;
    }
    CQX_FileData files;
    // The browsed path fills the row picked for the menu, completed with the scene extension.
    SetCellText(1, m_nFileRow, 1, QString::fromStdString(CompleteFileName(chosen, files.m_strExtScene, true)));
}

void CWinOneMode::OnFileDelete()
{
    const std::string name = CellText(1, m_nFileRow, 1).toStdString();
    if (name.empty())
        return;
    // The question shows the file name on its own line above the delete question.
    if (AskDelete(name + "\n" + Text(TXT_ASK_DELETE_SCENE)) != IDYES)
        return;
    CQX_FileData files;
    const int result = files.DeleteSavedFile(name);
    ShowMessage(MB_OK, result == FILE_OK ? TXT_PM_DELETED.Get() : Text(TXT_DELETE_FAILED));
    // The list is rebuilt whether or not the delete succeeded.
    RefreshFileList();
}
