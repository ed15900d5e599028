// The main window: a borderless window laid out for 1279 x 728 that carries the top bar in
// place of a caption, embeds the EQ page and the output-channel page, owns the three
// link-group windows, and switches values between the link and the pages.
//
// Frame (start-up, layout, painting with the lock cover, dragging, closing) in
// orvan_dlg.cpp; top bar, menus and sources in orvan_dlg_top_bar.cpp; dispatch between the
// link and the pages in orvan_dlg_dispatch.cpp.
#pragma once

#include "app/main_layout.h"
#include "app/menus.h"
#include "app/single_instance.h"
#include "controls/skins/skin_manifest.h"
#include "controls/ui/combo_box.h"
#include "controls/ui/image_button.h"
#include "controls/ui/label.h"
#include "controls/ui/mem_dc.h"
#include "controls/ui/slider.h"
#include "pages/channel/ui/channel_page.h"
#include "pages/common/main_state.h"
#include "pages/eq/ui/eq_page.h"
#include "pages/link_windows/ui/crossover_window.h"
#include "pages/link_windows/ui/delay_level_window.h"
#include "platform/ui/dialog.h"

#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

inline constexpr char PRODUCT_NAME[] = "TALO XR480";

struct PageValueRoute;
enum class WhileLocked;

class COrvanDlg : public CDialog {
    Q_OBJECT
public:
    explicit COrvanDlg(QWidget* parent = nullptr);
    ~COrvanDlg() override;

    QIcon m_hIcon;
    CMemDcClass m_bkMemDc;  // the background every page and control draws over
    int m_nCurChannel = 0;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    double m_dScale = 1.0;
    std::array<int, TOPBAR_BUTTON_COUNT> m_nButtonVisible = g_TopBarVisible;
    CGDI_Button m_btnTop[TOPBAR_BUTTON_COUNT];
    Czor_CStatic m_lblProduct;
    Czor_CStatic m_lblSpare;
    Czor_CStatic m_lblMainSource;
    Czor_CStatic m_lblMixSource;
    CGDI_Button m_btnMainSource;
    CGDI_Button m_btnMixSource;
    int m_nComboVisible[3] = {};
    CZor_ComboBox m_cmbOption[3];
    CEA_Zor2 m_sldVolume[2];
    int m_nVolumeVisible[2] = {};
    Czor_CStatic m_lblVolume[2];
    CWin_EQ m_pageEq;
    CWinChan m_pageChannel;
    // The link-group windows, hidden until their buttons open them: made (with every control
    // on them) only once the window has painted, or earlier when something needs them.
    std::unique_ptr<CWinDelay> m_pageDelayLink;
    std::unique_ptr<CWinDelay> m_pageVolGroup;
    std::unique_ptr<CWinHL> m_pageHiLoGroup;

    // The EQ curve last applied (0..5); kept on the PC only.
    int m_nEqCurve = -1;
    // The last 3D value seen.
    int m_nLast3dValue = 0;

    // True when this start found the program already running and ended at once.
    int RaiseRequests() const { return m_nRaiseRequests; }

    // Dispatch (orvan_dlg_dispatch.cpp).
    LRESULT OnParamNotify(WPARAM code, LPARAM lParam);
    void ShowParamValue(int param, int value);
    // The channel page shows the table's values (before a unit answers, the defaults).
    void ShowChannelPageValues();
    LRESULT OnPageValue(WPARAM page, LPARAM item);
    LRESULT OnSelectChannel(WPARAM wParam, LPARAM channel);
    LRESULT OnRefreshText(WPARAM wParam, LPARAM lParam);
    LRESULT OnAutoLink(WPARAM wParam, LPARAM lParam);

    // Top bar (orvan_dlg_top_bar.cpp).
    LRESULT OnTopBarButton(WPARAM wParam, LPARAM index);
    LRESULT OnSourceButton(WPARAM wParam, LPARAM index);
    LRESULT OnVolumeSlider(WPARAM index, LPARAM lParam);
    void OnCommand(int id);
    void UpdateSourceButtons();
    void ApplyEqCurve(int n);

    // Tests choose from the popup menus and file dialogs instead of the user: the menu hook
    // returns the chosen command id (0: none); the file hook the chosen path (nullopt:
    // cancelled). nullptr: the real menu or dialog.
    using PopupHook = std::function<int(const PopupMenu&)>;
    static void SetPopupHookForTesting(PopupHook hook);
    struct FileDialogRequest {
        bool open;
        std::string extension;
        std::vector<std::string> nameFilters;
        int lang;
        std::string folder;  // where the dialog opens
    };
    using FileDialogHook = std::function<std::optional<std::string>(const FileDialogRequest&)>;
    static void SetFileDialogHookForTesting(FileDialogHook hook);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    // Escape goes the way of the close box: the exit question, then the orderly shut-down.
    void OnCancel() override;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Frame.
    void OnSize();
    void LayoutTopBar(const DesignScale& k);
    void LayoutLabelsAndSources(const DesignScale& k);
    void LayoutVolumeStrip(const DesignScale& k);
    void OnClose();
    // Gives the link a short while to write the edits it has not written yet.
    void SendMarkedRecords();
    // Hides the window, stops the link and frees what the window holds of it.
    void ShutDown();
    void RaiseToFront();
    void RunAboutBox();

    // Top bar.
    void OnConnectionButton();
    void OnLinkWindowButton(int button);
    void OnDbassButton();
    void OnMixerButton();
    void OnFileCommand(int id);
    void OnFactoryReset();
    void OnSourceCommand(int param, int k);
    int TrackPopup(const PopupMenu& menu, QWidget* under);
    std::optional<std::string> RunFileDialog(const FileDialogRequest& request);

    // Dispatch.
    void OnLockButton();
    void ShowLockState(int value);
    // Every view takes the table's values again: what the unit reported while its data was
    // locked was not shown, and a new read posts only what changed since.
    void ShowTableValues();
    void LockDisplayReset();
    // The window as the lock wants it: the channel page clipped to its top strip and fenced
    // outside it, the EQ page hidden, and no window that edits the tuning left open.
    void ApplyLockedView();
    // While locked the channel page shows only its top strip; every layout of the page gives
    // it its full region back, so this follows each one.
    void ApplyLockStrip();
    // Hides the link windows and ends the modal dialog that edits the tuning, if one runs;
    // what was typed into them is dropped.
    void CloseTuningWindows();
    // A page edit refused while locked: the page shows what it showed before it.
    void UndoRefusedPageEdit(int page, int item, const PageValueRoute& route);
    // True, after the "Current data is encrypted" box, when the unit is locked and the rule
    // refuses what the user chose.
    bool RefusedWhileLocked(WhileLocked rule);
    // Runs a modal dialog that edits the tuning: the lock, when it comes, ends it.
    void RunTuningDialog(CDialog& dialog);
    // A new connection found edits the unit has not taken: the user is asked whether they go to
    // the unit (IDYES) or the unit's values replace them (IDNO, the default).
    int AskSendUnsentEdits(int unsent);
    // The tuning was replaced: the EQ page's gains saved by its bypass belong to none shown.
    void ForgetSavedGains();
    // The unit confirmed a factory reset: the window shows it (and a locked unit as unlocked).
    void OnResetDone();
    void FactoryResetSteps();
    void ChangeSpeakerType(int channel);
    void SelectChannelPageChannel0();
    // Write the lock (the password first) or the unlock for the unit of the connection the user
    // confirmed it in, and wait for the unit's echoes; false, with the writes withdrawn, when
    // the link is paused or down, the connection is another, or an echo does not come in time.
    bool LockUnit(const PasswordWords& words, unsigned connection);
    bool UnlockUnit(unsigned connection);
    // Lets the window work until done() holds; false when it does not before `until`, or the
    // link is paused, down or on another connection first.
    bool WaitForUnit(const std::function<bool()>& done, unsigned connection, std::uint64_t until);
    void PostSelf(UINT msg, WPARAM wParam, LPARAM lParam);
    void PostParamNotify(int param);

    SingleInstance m_instance;
    int m_nRaiseRequests = 0;
    bool m_bLinkStarted = false;
    bool m_bClosing = false;
    bool m_bAskingExit = false;
    // The user chose to send the unsent edits at the connection whose first read comes next.
    bool m_bEditsSentAtConnection = false;
    bool m_bControlsCreated = false;
    // The modal dialog that edits the tuning, while one runs.
    CDialog* m_pTuningDialog = nullptr;
    // Speaker-type buttons disabled by the lock reset; enabled again when the unit reports
    // the lock open.
    bool m_bTypeButtonsDisabled = false;
    // The link windows exist from here on (made after the first paint, or by their first use).
    void EnsureLinkWindows();
    bool m_bLinkWindowsCreated = false;
    bool m_bLinkWindowsQueued = false;
    // The picture under the lock cover.
    CMemDcClass m_coverDc;
    // Bitmap 132 as loaded, stretched over the window at its screen's ratio by every layout
    // pass.
    QImage m_picture;
    QSize m_laidOutSize;
    qreal m_laidOutRatio = 1;
    // Dragging by hand where the window system cannot move the window.
    bool m_bDragging = false;
    QPoint m_dragOffset;
};
