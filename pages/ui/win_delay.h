// The link-group windows of delay and level ("DelayLink", and the hidden "VolGroup"):
// 16 channel panels whose letters A to F make one edit apply its difference to every
// channel sharing the letter. Modeless, owned by the main window, hidden until opened.
#pragma once

#include "device/params/param_map.h"
#include "platform/ui/dialog.h"

#include <string>

class CDelayChannelPanel {
public:
    int m_bShowLevel = 1;  // 0: the level controls are parked (the delay window)
    int m_bShowDelay = 1;  // 0: the delay controls are parked (the volume-group window)
};

class CWinDelay : public CDialog {
    Q_OBJECT
public:
    explicit CWinDelay(QWidget* parent = nullptr);
    ~CWinDelay() override;

    // Written by the main window before Create.
    std::string m_strTitle;
    CDelayChannelPanel m_panel[OUTPUT_CHANNELS];

    int GetItemValue(int item);
    // Shows a value the unit reported: items 0..15 levels, 16..31 delays.
    void ShowItemValue(int item, int value);
    // Applies the change of channel ch's field (SLOT_LEVEL or SLOT_DELAY) to the channels
    // that share a letter with it.
    void PropagateToLinkedChannels(int channel, int slot);
    // WM_REFRESH_TEXT: lParam a channel 0..15 or TEXT_ITEM_ALL.
    LRESULT OnRefreshText(WPARAM wParam, LPARAM lParam);
};
