// CWinDelay: the delay and level link-group windows (their strips CDelayChannelPanel).
// The link-group windows of delay and level ("DelayLink", and the hidden "VolGroup"):
// 16 channel strips whose letters A to F make one edit apply its difference to every
// channel sharing the letter. Modeless, owned by the main window, hidden until opened.
#pragma once

#include "controls/ui/fader.h"
#include "controls/ui/image_button.h"
#include "controls/ui/label.h"
#include "controls/ui/mem_dc.h"
#include "controls/ui/value_box.h"
#include "device/params/param_map.h"
#include "pages/link_windows/link_window_items.h"
#include "pages/link_windows/linked_change.h"
#include "platform/ui/dialog.h"

#include <cstdint>
#include <string>

// The delay boxes of a strip, all holding the same delay in samples.
inline constexpr int DELAY_BOX_MS = 0;
inline constexpr int DELAY_BOX_INCH = 1;
inline constexpr int DELAY_BOX_CM = 2;
inline constexpr int DELAY_BUTTON_PHASE = 0;  // buttons 1..6 are the letters A..F

class CDelayChannelPanel {
public:
    // Labels: 0 "CH%d", 1 "GROUP", 2 "Ms", 3 "Inch", 4 "Cm", 5 the level as text.
    Czor_CStatic m_lbl[6];
    int m_bShowLevel = 1;  // 0: the level controls are parked (the delay window)
    int m_bShowDelay = 1;  // 0: the delay controls are parked (the volume-group window)
    CEQ_G_1 m_faderLevel;
    CEQ_G_1 m_faderDelay;
    CMy_Edit_0 m_boxDelay[3];
    CGDI_Button m_btn[DELAY_STRIP_BUTTONS];
};

class CWinDelay : public CDialog {
    Q_OBJECT
public:
    explicit CWinDelay(QWidget* parent = nullptr);
    ~CWinDelay() override;

    CMemDcClass m_bkDC;  // background picture; every control draws over it
    // Written by the main window before Create and before the window is shown.
    std::string m_strTitle;
    CDelayChannelPanel m_panel[OUTPUT_CHANNELS];

    // Items 0..15: the level of channel item with its phase; 16..31: the delay of channel
    // item - 16. 0 for any other item.
    std::uint16_t GetItemValue(int item);
    // Shows a value the unit reported: items 0..15 levels, 16..31 delays.
    void ShowItemValue(int item, int value);
    // Applies the change of channel ch's field (SLOT_LEVEL or SLOT_DELAY) to the channels
    // that share a pressed letter with it. A caller that stores the edit itself calls
    // NoteParamBeforeEdit for the parameter just before storing it, so that exactly that
    // edit is passed on.
    void PropagateToLinkedChannels(int channel, int slot);
    // WM_REFRESH_TEXT: lParam a channel 0..15 or TEXT_ITEM_ALL.
    LRESULT OnRefreshText(WPARAM wParam, LPARAM lParam);

    CGDI_Button m_btnResetLink;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void OnSize();
    void OnKnob(int index);
    void OnBox(int index);
    void OnButton(int index);
    void OnResetLink();
    void OnShowParam(int param, int value);
    // Stores an item's value into its parameter and tells the main window.
    void StoreItem(int item, int param);
    void RebuildLinkFlags();
    LinkLetters Letters() const;
    void RefreshPhaseCaption(int ch);

    bool m_bLaidOut = false;
};
