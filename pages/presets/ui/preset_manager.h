// CWinOneMode: the preset manager.
// The presets on the unit: listed with the one the unit runs marked, recalled, named,
// created and deleted. Modal. The dialog never talks to the unit: it leaves a preset number
// in the preset command register and a name in the name buffer, raises a request slot, and
// picks up what the link reports (names, current preset) on a 500 ms timer.
//
// A second list for scene files on the PC, with its own menu, is built as well but laid out
// off screen and hidden.
#pragma once

#include "platform/ui/dialog.h"

#include <QString>
#include <QTimer>

#include <string>
#include <vector>

class PresetListView;
class QGroupBox;
class QLineEdit;

class CWinOneMode : public CDialog {
    Q_OBJECT
public:
    explicit CWinOneMode(QWidget* parent = nullptr);
    ~CWinOneMode() override;

    // Commands of the two right-click menus.
    enum : UINT {
        ID_SCENE_LOAD = 4024,
        ID_SCENE_SAVE = 4025,
        ID_SCENE_MODIFY_NAME = 4026,
        ID_SCENE_NEW = 4027,
        ID_SCENE_DELETE = 4028,
        ID_FILE_SAVE_TO_PC = 5024,
        ID_FILE_LOAD_TO_DSP = 5025,
        ID_FILE_BROWSE = 5026,
        ID_FILE_DELETE = 5027,
    };
    struct MenuItem {
        UINT command;
        QString text;
        bool enabled;
    };

    QLineEdit* m_editName = nullptr;  // in-place editor over a preset name cell (id 1178)
    BYTE m_bEditing = 0;              // 1 while an in-place editor of either list is open
    int m_nEditRow = -1;              // preset row of the name edit (the row whose menu opened it)
    int m_nEditCol = -1;
    // The connections the open menu and the name edit belong to: a command acts only on the
    // unit it was chosen for.
    unsigned m_nMenuConnection = 0;
    unsigned m_nEditConnection = 0;
    unsigned m_nFileConnection = 0;
    QLineEdit* m_editFile = nullptr;  // in-place editor of the file list (id 1179)
    int m_nFileRow = -1;
    int m_nFileCol = -1;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    double m_dScale = 1.0;
    int m_bInitDone = 0;
    std::string m_strTitle;
    int m_bGroupVisible[5] = {1, 0, 0, 0, 0};
    QGroupBox* m_grpBox[5] = {};
    int m_bListVisible[2] = {1, 0};
    PresetListView* m_list[2] = {};  // [0] the unit's presets, [1] scene files on the PC

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}  // Enter never closes the dialog
    void OnCancel() override;

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Runs a popup menu at the screen position; the chosen command, or 0.
    virtual UINT TrackPopupMenu(const std::vector<MenuItem>& items, const QPoint& global);
    // The file-open dialog of the file list; an empty path when nothing was chosen.
    virtual std::string BrowseForSceneFile();

    void OnSize();
    void OnTimer();
    void OnNMRClickSceneList(int item, int subItem, const QPoint& global);
    void ShowSceneMenu(int preset, const QPoint& global);
    // The commands of the preset menu, each for the preset whose row the menu was opened on.
    void OnSceneLoad(int preset);
    void OnSceneSave(int preset);
    // Stores `text` as the name of row r's preset, for the connection the user chose it in;
    // false when nothing was requested.
    bool StoreName(int r, const QString& text, unsigned connection);
    void OnSceneRename(int preset);
    void OnSceneDelete(int preset);
    void OnEnKillfocusSceneName();

    void OnNMRClickFileList(int item, int subItem, const QPoint& global);
    void ShowFileMenu(const QPoint& global);
    void OnFileSaveToPc();
    void OnFileLoadToDevice();
    void OnFileBrowse();
    void OnFileDelete();
    void OnEnKillfocusFileName();
    void RefreshFileList();

    QLineEdit* BeginCellEdit(PresetListView* list, int row, int column, UINT id);
    void EndCellEdit(QLineEdit*& edit, PresetListView* list, int row, int column);

    QString CellText(int list, int row, int column) const;
    void SetCellText(int list, int row, int column, const QString& text);

private:
    void FillPresetRows();
    void AddFileRow(const QString& name);
    void DiscardEdits();
    // The delete question (Yes, No; No the default), over this dialog in the UI language; the
    // button chosen.
    int AskDelete(const std::string& question);

    QTimer m_timer;  // timer 1
};
