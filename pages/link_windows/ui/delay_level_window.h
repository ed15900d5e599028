// CWinDelay: the delay and level link-group windows (their strips CDelayChannelPanel).
// The link-group windows of delay and level ("DelayLink", and the hidden "VolGroup"):
// 16 channel strips whose letters A to F make one edit apply its difference to every
// channel sharing the letter. Modeless, owned by the main window, hidden until opened.
#pragma once

#include "controls/ui/fader.h"
#include "controls/ui/image_button.h"
#include "controls/ui/label.h"
#include "controls/ui/value_box.h"
#include "device/params/param_map.h"
#include "pages/link_windows/link_window_items.h"
#include "pages/link_windows/linked_change.h"
#include "pages/link_windows/ui/link_window.h"

#include <cstdint>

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

class CWinDelay : public CLinkWindow {
    Q_OBJECT
public:
    explicit CWinDelay(QWidget* parent = nullptr);
    ~CWinDelay() override;

    CDelayChannelPanel m_panel[OUTPUT_CHANNELS];

    // Items 0..15: the level of channel item with its phase; 16..31: the delay of channel
    // item - 16. 0 for any other item.
    std::uint16_t GetItemValue(int item) override;
    // Shows a value the unit reported: items 0..15 levels, 16..31 delays.
    void ShowItemValue(int item, int value) override;
    // Edits pass on by SLOT_LEVEL or SLOT_DELAY (PropagateToLinkedChannels); a phase passes
    // on nothing.
    // WM_REFRESH_TEXT: lParam a channel 0..15 or TEXT_ITEM_ALL.
    LRESULT OnRefreshText(WPARAM wParam, LPARAM lParam) override;

protected:
    int ItemParam(int item) const override;
    void LayOutStrips() override;
    void PaintStrips(CDC* dc) override;
    void PostShownValues() override;
    CGDI_Button& LetterButton(int channel, int k) override { return m_panel[channel].m_btn[k + 1]; }
    void ClearLinkFlags() override;
    void OnKnob(int index) override;
    void OnBox(int index) override;
    void OnButton(int index) override;

private:
    void RebuildLinkFlags();
    void RefreshPhaseCaption(int ch);
};
