// CWinChan: the output-channel page.
// The output-channel page: level, mute, phase, delay and speaker role of the 16 output
// channels and the master controls. An embedded child of the main window; edits go to the
// main window as WM_PAGE_VALUE (wParam m_nPageId, lParam the item), and the main window
// pulls the encoded value with GetItemValue. The page never writes the parameter table.
//
// The members and handlers are split by topic: channel_page.cpp (items, selection, strip and
// master edits, keyboard navigation, texts), channel_page_layout.cpp (layout pass, region and
// painting), channel_page_roles.cpp (speaker-role menu, pictures and function buttons).
#pragma once

#include "controls/ui/combo_box.h"
#include "controls/ui/fader.h"
#include "controls/ui/image_button.h"
#include "controls/ui/label.h"
#include "controls/ui/mem_dc.h"
#include "controls/ui/value_box.h"
#include "device/params/param_map.h"
#include "pages/channel/channel_items.h"
#include "pages/channel/channel_layout.h"
#include "pages/common/ui/page_dialog.h"

#include <functional>

class QAction;
class QMenu;

class CWinChan : public CPageDialog {
    Q_OBJECT
public:
    explicit CWinChan(QWidget* parent = nullptr);
    ~CWinChan() override;

    int m_nLastItem = 0;  // item of the last edit: where keyboard navigation starts
    // Set by the main window before Create, as the background and scale factors are.
    int m_nPageId = 0;
    int m_nCurChannel = 0;

    CGDI_Button m_btnSelect[OUTPUT_CHANNELS];
    // Read or changed directly by the main window (check types, enabling).
    CGDI_Button m_btnType[OUTPUT_CHANNELS];
    Czor_CStatic m_lblDelay[OUTPUT_CHANNELS];
    CGDI_Button m_btnPhase[OUTPUT_CHANNELS];  // check type 1: 0 degrees, 2: 180 degrees
    CGDI_Button m_btnMute[OUTPUT_CHANNELS];   // check type 2: muted
    CMy_Edit_0 m_boxLevel[OUTPUT_CHANNELS];
    CEQ_G_1 m_faderLevel[OUTPUT_CHANNELS];
    CMy_Edit_0 m_boxDelay[OUTPUT_CHANNELS];  // raw value in samples at 48 kHz
    CEQ_G_1 m_faderMaster;
    CMy_Edit_0 m_boxMaster;
    CZor_ComboBox m_comboUnit;  // 0 "Ms", 1 "Cm", 2 "Inch"
    CGDI_Button m_btnPicture[CHAN_PICTURES];
    int m_nFuncVisible[CHAN_FUNCTION_BUTTONS];
    CGDI_Button m_btnFunction[CHAN_FUNCTION_BUTTONS];
    Czor_CStatic m_label[CHAN_LABELS];
    // Channel the speaker-type commands apply to: -1 until a menu or Reset Out sets it.
    int m_nMenuChannel = -1;
    // Speaker type of each channel (0..31); the main window's auto-link reads it.
    int m_nSpeakerType[OUTPUT_CHANNELS] = {};

    // The encoded 16-bit value of an item; 0 for items outside 0..84.
    int GetItemValue(int item);
    // Shows a value the unit reported (a 16-bit parameter value).
    void ShowItemValue(int item, int value);
    // Selects a channel (lParam 0..15) with its link group; the handler of IDC_CHAN_SELECT.
    LRESULT OnSelectChannel(WPARAM wParam, LPARAM lParam);
    // Re-texts one item (0..89) in the current language.
    void RefreshText(int item);
    // Draws the page's current controls into a composition of the main window.
    void DrawControls(CDC* pDC);
    // Each type button shows the pressed frame while its select button is pressed.
    void MarkSelectedTypeButtons();
    // One keyboard navigation step (+1 forward, -1 back).
    void MoveFocus(int step);

    // Control notifications (wParam the control's index; each returns 1).
    LRESULT OnTypeButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnPhaseButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnMuteButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnLevelEdit(WPARAM wParam, LPARAM lParam);
    LRESULT OnLevelSlider(WPARAM wParam, LPARAM lParam);
    LRESULT OnDelayEdit(WPARAM wParam, LPARAM lParam);
    LRESULT OnMasterSlider(WPARAM wParam, LPARAM lParam);
    LRESULT OnMasterEdit(WPARAM wParam, LPARAM lParam);
    LRESULT OnDelayUnitCombo(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpeakerPicture(WPARAM wParam, LPARAM lParam);
    LRESULT OnFunctionButton(WPARAM wParam, LPARAM lParam);
    // The speaker-type menu under a channel's type button, at screen point (x, y).
    void ShowTypeMenu(int channel, int x, int y);
    // Command ID_SPEAKER_TYPE_FIRST + type: the menu channel takes the type.
    void OnSpeakerTypeCmd(int type);

    // The layout pass (WM_SIZE): creates the controls once, then moves them.
    void OnSize();
    PageScale Scale() const { return PageScale{m_dScaleX, m_dScaleY, m_dScale}; }

    // Tests choose from the speaker-type menu: the hook gets the built menu and returns
    // the action chosen (nullptr: none) in place of the user. nullptr: no hook.
    using TypeMenuHook = std::function<QAction*(QMenu&)>;
    static void SetTypeMenuHookForTesting(TypeMenuHook hook);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}      // Enter never closes the page
    void OnCancel() override {}  // nor Escape
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    void SendPageValue(int item);
    // An edit of item: keyboard navigation goes on from it, and its value is sent.
    void SendEdit(int item);
    void WatchKeys(QWidget* control);
    // The page sees the box's keys, and a box that takes the focus becomes the place
    // keyboard navigation goes on from (item).
    void WatchEdit(CMy_Edit_0& box, int item);
    bool IsBoxEdit(const QObject* object) const;
    bool HandleNavigationKey(int key);
    void PlaceStrip(int channel, bool selected);
    void RestyleBox(CMy_Edit_0& box);
    void ShowPictures();
    void SetDelayDisplayType(int type);
    void RunLinkGroupEditor(int button);
    void RunResetOut();
    void RunLinkOut();

    bool m_bCreated = false;
    // The page's composition buffer, kept between paints.
    CDC m_paintDc;
};
