// CWinHL: the crossover link-group window (its strips CHiLoChannelPanel).
// The link-group window of the crossovers ("HiLoGroup"): high-pass and low-pass
// frequencies of the 16 channels, with letters A to F as in the delay window. Modeless,
// owned by the main window, hidden (it has no opener).
#pragma once

#include "controls/ui/fader.h"
#include "controls/ui/image_button.h"
#include "controls/ui/label.h"
#include "controls/ui/mem_dc.h"
#include "controls/ui/value_box.h"
#include "device/params/param_map.h"
#include "pages/link_windows/linked_change.h"
#include "platform/ui/dialog.h"

#include <cstdint>
#include <string>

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

class CWinHL : public CDialog {
    Q_OBJECT
public:
    explicit CWinHL(QWidget* parent = nullptr);
    ~CWinHL() override;

    CMemDcClass m_bkDC;  // background picture; every control draws over it
    // Written by the main window before Create and before the window is shown.
    std::string m_strTitle;
    CHiLoChannelPanel m_panel[OUTPUT_CHANNELS];
    CGDI_Button m_btnResetLink;

    // Items 0..15: high-pass frequency of channel item; 16..31: low-pass frequency of
    // channel item - 16. 0 for any other item.
    std::uint16_t GetItemValue(int item);
    void ShowItemValue(int item, int value);
    // Applies the change of channel ch's crossover field to the channels that share a
    // pressed letter with it.
    void PropagateToLinkedChannels(int channel, int slot);
    // WM_REFRESH_TEXT: only TEXT_ITEM_ALL re-texts.
    LRESULT OnRefreshText(WPARAM wParam, LPARAM lParam);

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
    void StoreSide(int ch, int side);
    LinkLetters Letters() const;

    bool m_bLaidOut = false;
};
