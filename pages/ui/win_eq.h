// The EQ and crossover page of the selected output channel: the response graph, 31 band
// strips, the crossovers and the limiter. An embedded child of the main window; edits go
// to the main window as WM_PAGE_VALUE (wParam the channel, lParam the item).
#pragma once

#include "device/params/param_map.h"
#include "pages/eq_items.h"
#include "platform/ui/dialog.h"

class CDC;

class CWin_EQ : public CDialog {
    Q_OBJECT
public:
    explicit CWin_EQ(QWidget* parent = nullptr);
    ~CWin_EQ() override;

    // Set by the main window: the background every control draws over and the channel
    // before Create; the scale factors before each move of the page.
    CDC* m_pBackDC = nullptr;
    int m_nChannel = 0;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    double m_dScale = 1.0;

    // Gains saved by the bypass buttons; the factory-reset steps clear them.
    double m_dGainBackup[OUTPUT_CHANNELS][EQ_BANDS] = {};

    // The encoded 16-bit value of an item of the current channel.
    int GetItemValue(int item);
    // Shows a value the unit reported for an item of a channel.
    void ShowItemValue(int item, int value, int channel);
    // Makes a channel the page's channel and reloads its controls.
    void SelectChannel(int channel);
    // Re-texts one item in the current language.
    void RefreshText(int item);
    // Draws the page's current controls into a composition of the main window.
    void DrawControls(CDC* pDC);
};
