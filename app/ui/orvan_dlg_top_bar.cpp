// The top bar of the main window: window buttons, connection pause, menus, mixer, link
// windows, Dbass switch, the source buttons and the file, settings and reset commands.
#include "app/ui/orvan_dlg.h"

#include "app/commands.h"
#include "app/eq_curves.h"
#include "app/file_commands.h"
#include "app/file_dialog_texts.h"
#include "app/lock_rules.h"
#include "app/sources.h"
#include "app/top_bar.h"
#include "controls/number_format.h"
#include "device/link/link_slots.h"
#include "device/link/link_state.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/common/factory_reset_question.h"
#include "pages/common/main_state.h"
#include "pages/common/unit_gate.h"
#include "pages/common/value_encodings.h"
#include "pages/mixer/ui/input_mixer.h"
#include "pages/presets/ui/preset_manager.h"
#include "pages/settings/ui/input_volumes.h"
#include "pages/settings/ui/noise_gate.h"
#include "pages/settings/ui/source_settings.h"
#include "platform/file_dialog_folder.h"
#include "platform/guarded.h"
#include "text/language.h"
#include "text/message_boxes.h"
#include "text/text_table.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QThread>
#include <QTreeView>

#include <utility>

namespace {

constexpr int kMixerSettleMs = 100;

Guarded<COrvanDlg::PopupHook> g_popupHook;
Guarded<COrvanDlg::FileDialogHook> g_fileHook;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Room at the first size for a file name beside the size, type and date columns.
constexpr QSize kFileDialogFirstSize(800, 480);

// A file dialog that asks before a save replaces a file: in the UI language, Cancel the
// default answer (Qt's own question speaks English only), about the name the file will be
// written under.
class SceneFileDialog : public QFileDialog {
public:
    SceneFileDialog(QWidget* owner, const QString& title, std::string extension)
        : QFileDialog(owner, title), m_extension(std::move(extension))
    {
    }

protected:
    void accept() override
    {
        const QStringList files = selectedFiles();
        const QFileInfo target(files.isEmpty()
                                   ? QString()
                                   : QString::fromStdString(SavedFileName(files.front().toStdString(), m_extension)));
        if (acceptMode() == AcceptSave && target.exists() && !target.isDir()) {
            const std::string question =
                QDir::toNativeSeparators(target.filePath()).toStdString() + "\n" + Text(TXT_ASK_OVERWRITE);
            if (ShowMessage(MB_OKCANCEL | MB_DEFBUTTON2, question, Text(TXT_WARNING)) != IDOK)
                return;
        }
        QFileDialog::accept();
    }

private:
    std::string m_extension;
};

// Qt's dialog opens with its size, type and date columns cut to a fixed width: each of them
// is kept as wide as what it shows, and the name column takes the rest of the list.
void ShowDetailColumnsWhole(QFileDialog& dialog)
{
    if (auto* list = dialog.findChild<QTreeView*>()) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    QSize size = dialog.sizeHint().expandedTo(kFileDialogFirstSize);
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    dialog.resize(size);
}

}  // namespace

void COrvanDlg::SetPopupHookForTesting(PopupHook hook) { g_popupHook.Set(std::move(hook)); }

void COrvanDlg::SetFileDialogHookForTesting(FileDialogHook hook) { g_fileHook.Set(std::move(hook)); }

bool COrvanDlg::RefusedWhileLocked(WhileLocked rule) { return rule == WhileLocked::Refused && RefusedForLockedData(); }

void COrvanDlg::RunTuningDialog(CDialog& dialog)
{
    m_pTuningDialog = &dialog;
    dialog.DoModal();
    m_pTuningDialog = nullptr;
}

LRESULT COrvanDlg::OnTopBarButton(WPARAM, LPARAM index)
{
    if (RefusedWhileLocked(TopBarButtonWhileLocked(static_cast<int>(index)))) {
        // A switch the click toggled shows its state again.
        if (index == TB_DBASS)
            m_btnTop[TB_DBASS].SetCheckType(g_Param[PARAM_DBASS].value != 0 ? CHECK_ON : CHECK_OFF);
        return 1;
    }
    switch (index) {
    case TB_MINIMISE:
        showMinimized();
        break;
    case TB_MAXIMISE:
        if (isMaximized())
            showNormal();
        else
            showMaximized();
        break;
    case TB_CLOSE:
        PostSelf(WM_CLOSE, 0, 0);
        break;
    case TB_CONNECTION:
        OnConnectionButton();
        break;
    case TB_SCENES:
        if (const int id = TrackPopup(ScenesMenu(CurrentLanguage()), &m_btnTop[TB_SCENES]))
            OnCommand(id);
        break;
    case TB_OPTIONS:
        if (const int id = TrackPopup(OptionsMenu(CurrentLanguage()), &m_btnTop[TB_OPTIONS]))
            OnCommand(id);
        break;
    case TB_MIXER:
        OnMixerButton();
        break;
    case TB_EQ_CURVES:
        if (const int id = TrackPopup(EqCurveMenu(CurrentLanguage(), m_nEqCurve), &m_btnTop[TB_EQ_CURVES]))
            OnCommand(id);
        break;
    case TB_DELAY_LINK:
    case TB_VOL_GROUP:
    case TB_HILO_GROUP:
        OnLinkWindowButton(static_cast<int>(index));
        break;
    case TB_LOCK:
        OnLockButton();
        break;
    case TB_DBASS:
        OnDbassButton();
        break;
    default:
        break;  // the memory label, the test buttons, input EQ and unknown indexes
    }
    return 1;
}

void COrvanDlg::OnConnectionButton()
{
    if (g_LinkPause == 0) {
        g_LinkPause = 1;
        m_btnTop[TB_CONNECTION].SetWindowText(QString::fromUtf8(Text(TXT_CONNECTION, CONNECTION_PAUSED)));
    } else {
        // The connection ends before the link may go on, so nothing goes out before the new
        // connection (whose start asks about the edits made meanwhile).
        ForceReconnect();
        g_LinkPause = 0;
    }
}

void COrvanDlg::OnMixerButton()
{
    CRoute mixer(this);
    mixer.m_nRows = MixerRows(g_Param[PARAM_MAIN_SOURCE].value);
    mixer.m_nFirstRow = 0;
    RunTuningDialog(mixer);
    QThread::msleep(kMixerSettleMs);
}

void COrvanDlg::OnLinkWindowButton(int button)
{
    EnsureLinkWindows();
    if (!m_bLinkWindowsCreated)
        return;  // closing: no window is made any more
    switch (button) {
    case TB_DELAY_LINK:
        m_pageDelayLink->m_strTitle = Text(TXT_DELAY_LINK);
        m_pageDelayLink->ShowWindow(SW_RESTORE);
        break;
    case TB_VOL_GROUP:
        m_pageVolGroup->m_strTitle = Text(TXT_VOL_GROUP);
        m_pageVolGroup->ShowWindow(SW_RESTORE);
        break;
    default:
        m_pageHiLoGroup->m_strTitle = Text(TXT_HILO_GROUP);
        m_pageHiLoGroup->ShowWindow(SW_RESTORE);
        break;
    }
}

void COrvanDlg::OnDbassButton()
{
    CGDI_Button& b = m_btnTop[TB_DBASS];
    const bool on = b.Check() == CHECK_ON;
    b.SetCheckType(on ? CHECK_ON : CHECK_OFF);
    SetParam(PARAM_DBASS, on ? 1 : 0);
    b.SetWindowText(Q(DbassCaption(on)));
}

// ---- Menus and commands ----

int COrvanDlg::TrackPopup(const PopupMenu& items, QWidget* under)
{
    if (auto hook = g_popupHook.Get())
        return hook(items);
    QMenu menu(this);
    for (const PopupItem& item : items) {
        QAction* a = menu.addAction(QString::fromUtf8(item.text));
        a->setData(item.id);
        a->setCheckable(item.checked);
        a->setChecked(item.checked);
        a->setEnabled(!item.greyed);
    }
    const QAction* chosen = menu.exec(under->mapToGlobal(QPoint(0, under->height())));
    return chosen ? chosen->data().toInt() : 0;
}

void COrvanDlg::OnCommand(int id)
{
    if (RefusedWhileLocked(CommandWhileLocked(id)))
        return;
    switch (id) {
    case ID_LANG_SIMPLIFIED:
    case ID_LANG_TRADITIONAL:
    case ID_LANG_ENGLISH:
        SwitchLanguage(id - ID_LANG_SIMPLIFIED, GetSafeHwnd());
        return;
    case ID_NOISE_GATE: {
        CNoise_Gate dlg(this);
        RunTuningDialog(dlg);
        return;
    }
    case ID_FACTORY_RESET:
        OnFactoryReset();
        return;
    case ID_INPUT_VOLUME: {
        CWin_InVOL dlg(this);
        RunTuningDialog(dlg);
        return;
    }
    case ID_BOOT_DEFAULT_SOURCE:
    case ID_MASTER_ATTENUATION: {
        CDefaultSet dlg(this);
        dlg.m_nMode = id == ID_BOOT_DEFAULT_SOURCE ? 0 : 1;
        dlg.m_strTitle = Text(id == ID_BOOT_DEFAULT_SOURCE ? TXT_BOOT_DEFAULT_SOURCE : TXT_MASTER_SRC_ATTENUATION);
        if (id == ID_BOOT_DEFAULT_SOURCE)
            dlg.DoModal();  // a source: open while locked
        else
            RunTuningDialog(dlg);
        return;
    }
    case ID_ABOUT:
        RunAboutBox();
        return;
    case ID_LOAD_DEVICE_PRESET:
    case ID_SAVE_DEVICE_PRESET: {
        CWinOneMode dlg(this);
        dlg.m_strTitle = Text(id == ID_LOAD_DEVICE_PRESET ? TXT_LOAD_MACHINE_PRESETS : TXT_SAVE_MACHINE_PRESETS);
        dlg.DoModal();
        return;
    }
    case ID_LOAD_SCENE_FILE:
    case ID_SAVE_SCENE_FILE:
    case ID_LOAD_MACHINE_SCENE:
    case ID_SAVE_MACHINE_SCENE:
        OnFileCommand(id);
        return;
    default:
        break;
    }
    if (id >= ID_EQ_CURVE_FIRST && id < ID_EQ_CURVE_FIRST + EQ_CURVE_COUNT)
        ApplyEqCurve(id - ID_EQ_CURVE_FIRST);
    else if (id >= ID_MAIN_SOURCE_FIRST && id < ID_MAIN_SOURCE_FIRST + SOURCE_COMMANDS)
        OnSourceCommand(PARAM_MAIN_SOURCE, id - ID_MAIN_SOURCE_FIRST);
    else if (id >= ID_MIX_SOURCE_FIRST && id < ID_MIX_SOURCE_FIRST + SOURCE_COMMANDS)
        OnSourceCommand(PARAM_DBB, id - ID_MIX_SOURCE_FIRST);
}

void COrvanDlg::OnFactoryReset()
{
    if (!UnitReadyFor(LINK_REQ_FACTORY_RESET))
        return;
    const unsigned connection = CurrentConnection();
    if (!AskFactoryReset())
        return;
    // The window shows the reset once the unit confirmed it (OnResetDone).
    RaiseConfirmedRequest(connection, LINK_REQ_FACTORY_RESET);
}

std::optional<std::string> COrvanDlg::RunFileDialog(const FileDialogRequest& request)
{
    if (auto hook = g_fileHook.Get())
        return hook(request);
    const int lang = request.lang;
    auto word = [lang](const LangText& t) { return QString::fromUtf8(t[lang]); };
    // Owned by the main window, so it opens over it.
    SceneFileDialog dialog(this, word(request.open ? FILE_DLG_OPEN_TITLE : FILE_DLG_SAVE_TITLE), request.extension);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    for (const std::string& f : request.nameFilters)
        filters << QString::fromUtf8(f);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromStdString(request.extension).mid(1));
    dialog.setDirectory(QString::fromStdString(request.folder));
    dialog.setLabelText(QFileDialog::LookIn, word(FILE_DLG_LOOK_IN));
    dialog.setLabelText(QFileDialog::FileName, word(FILE_DLG_FILE_NAME));
    dialog.setLabelText(QFileDialog::FileType, word(FILE_DLG_FILE_TYPE));
    dialog.setLabelText(QFileDialog::Accept, word(request.open ? FILE_DLG_OPEN : FILE_DLG_SAVE));
    dialog.setLabelText(QFileDialog::Reject, word(FILE_DLG_CANCEL));
    ShowDetailColumnsWhole(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? std::string() : chosen.front().toStdString();
}

void COrvanDlg::OnFileCommand(int id)
{
    const FileCommand* command = FindFileCommand(id);
    if (!command || !UnitReadyFor(command->linkRequest))
        return;
    const unsigned connection = CurrentConnection();
    const int lang = CurrentLanguage();
    const std::string ext = command->machine ? ".kvs" : ".kvb";
    FileDialogRequest request{command->open, ext, FileNameFilters(FileFilterText(lang, ext)), lang, FileDialogFolder()};
    const std::optional<std::string> chosen = RunFileDialog(request);
    if (!chosen)
        return;
    // The unit locked while the dialog was open: a load would change the locked tuning, a
    // save would take it off the unit.
    if (RefusedWhileLocked(CommandWhileLocked(id)))
        return;
    std::string path = *chosen;
    if (path.empty()) {
        ShowMessage(MB_OK, Text(TXT_NO_FILES));
        return;
    }
    RememberChosenFile(path);
    if (command->appendExtension)
        path = WithExtensionIfMissing(path, ext);
    else if (!command->open)
        path = SavedFileName(path, ext);  // the name the file is written under
    // Nothing is written for a connection that ended while the dialog was open, nor while a
    // request of this kind confirmed meanwhile still waits: the register is marked only for a
    // request the link will serve.
    if (!RequestConnectionHolds(connection, command->linkRequest) || !RequestSlotFree(command->linkRequest))
        return;
    SetLinkFilePath(path);
    MarkAndStore(PARAM_PRESET_CMD, PRESET_CMD_FLAG_RECALL, PARAM_KEEP_VALUE);
    RaiseConfirmedRequest(connection, command->linkRequest);
}

void COrvanDlg::ApplyEqCurve(int n)
{
    const std::vector<ParamWrite> writes = EqCurveWrites(n);
    if (writes.empty())
        return;
    // The curve number stays here: the register the menu once read it from is the lock.
    m_nEqCurve = n;
    for (std::size_t i = 0; i + 2 < writes.size(); i += 3) {
        for (std::size_t j = i; j < i + 3; ++j)
            SetParam(writes[j].param, writes[j].value);
        for (std::size_t j = i; j < i + 3; ++j)
            PostParamNotify(writes[j].param);
    }
}

// ---- Sources ----

LRESULT COrvanDlg::OnSourceButton(WPARAM, LPARAM index)
{
    const int lang = CurrentLanguage();
    if (index == 0) {
        if (const int id = TrackPopup(MainSourceMenu(lang), &m_btnMainSource))
            OnCommand(id);
    } else if (index == 1) {
        if (const int id = TrackPopup(MixSourceMenu(lang, g_Param[PARAM_MAIN_SOURCE].value), &m_btnMixSource))
            OnCommand(id);
    }
    return 1;
}

void COrvanDlg::OnSourceCommand(int param, int k)
{
    const int code = SourceCommandCode(k);
    if (code < 0)
        return;
    // The source chosen again is no edit: nothing to store or send.
    if (g_Param[param].value.load() != code)
        SetParam(param, static_cast<std::uint16_t>(code));
    UpdateSourceButtons();
}

void COrvanDlg::UpdateSourceButtons()
{
    const int m = g_Param[PARAM_MAIN_SOURCE].value;
    const int x = g_Param[PARAM_DBB].value;
    const int mix = MixSourceAfterClash(m, x);
    if (mix != x)
        g_Param[PARAM_DBB].value = static_cast<std::uint16_t>(mix);
    const int lang = CurrentLanguage();
    m_btnMainSource.SetWindowText(Q(MainSourceCaption(m, lang)));
    m_btnMixSource.SetWindowText(Q(MixSourceCaption(mix, lang)));
}

// ---- The hidden volume sliders ----

LRESULT COrvanDlg::OnVolumeSlider(WPARAM index, LPARAM)
{
    if (index > 1)
        return 1;
    const int i = static_cast<int>(index);
    if (RefusedWhileLocked(VolumeSliderWhileLocked(i)))
        return 1;
    const CEA_Zor2& s = m_sldVolume[i];
    const double v = s.Value() + (s.HasToggle() ? s.ToggleState() : 0);
    const QString suffix = v == s.Min() ? QStringLiteral(":OFF") : FormatNumber(QStringLiteral(":%0.0f"), v);
    m_lblVolume[i].SetText(QString::fromUtf8(Text(i == 0 ? TXT_VOLUME : TXT_OPT_COX)) + suffix);
    if (i == 0)
        SetParam(PARAM_MASTER_VOLUME, EncodeMasterVolume(v));
    else
        SetParam(PARAM_VOL_OPT_COAX, static_cast<std::uint16_t>(TruncToInt(v)));
    return 1;
}
