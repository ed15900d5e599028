// CWinHL: the crossover link-group window (its strips CHiLoChannelPanel).
// The link-group window of the crossovers ("HiLoGroup"): high-pass and low-pass
// frequencies of the 16 channels, with letters A to F as in the delay window. Modeless,
// owned by the main window, hidden (it has no opener).
#pragma once

#include "controls/ui/fader.h"
#include "controls/ui/image_button.h"
#include "controls/ui/label.h"
#include "controls/ui/value_box.h"
#include "device/params/param_map.h"
#include "pages/link_windows/linked_change.h"
#include "pages/link_windows/ui/link_window.h"

#include <cstdint>

inline constexpr int HILO_SIDE_HP = 0;
inline constexpr int HILO_SIDE_LP = 1;

class CHiLoChannelPanel {
public:
    // Labels: 0 "CH%d", 1 "GROUP", 2 "High", 3 "Low".
    Czor_CStatic m_lbl[4];
    CEQ_G_1 m_faderHp;
    CEQ_G_1 m_faderLp;
    CMy_Edit_0 m_boxHp;
    CMy_Edit_0 m_boxLp;
    CGDI_Button m_btnLink[LINK_LETTERS];

    CEQ_G_1& Knob(int side) { return side == HILO_SIDE_HP ? m_faderHp : m_faderLp; }
    CMy_Edit_0& Box(int side) { return side == HILO_SIDE_HP ? m_boxHp : m_boxLp; }
};

class CWinHL : public CLinkWindow {
    Q_OBJECT
public:
    explicit CWinHL(QWidget* parent = nullptr);
    ~CWinHL() override;

    CHiLoChannelPanel m_panel[OUTPUT_CHANNELS];

    // Items 0..15: high-pass frequency of channel item; 16..31: low-pass frequency of
    // channel item - 16. 0 for any other item.
    std::uint16_t GetItemValue(int item) override;
    void ShowItemValue(int item, int value) override;
    // Edits pass on by the crossover fields (PropagateToLinkedChannels).
    // WM_REFRESH_TEXT: only TEXT_ITEM_ALL re-texts.
    LRESULT OnRefreshText(WPARAM wParam, LPARAM lParam) override;

protected:
    int ItemParam(int item) const override;
    void LayOutStrips() override;
    void PaintStrips(CDC* dc) override;
    void PostShownValues() override;
    CGDI_Button& LetterButton(int channel, int k) override { return m_panel[channel].m_btnLink[k]; }
    void ClearLinkFlags() override;
    void OnKnob(int index) override;
    void OnBox(int index) override;
    void OnButton(int index) override;

private:
    void StoreSide(int ch, int side);
};
