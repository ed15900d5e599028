// The output-channel page: level, mute, phase, delay and speaker role of the 16 output
// channels and the master controls. An embedded child of the main window; edits go to the
// main window as WM_PAGE_VALUE (wParam m_nPageId, lParam the item).
#pragma once

#include "controls/ui/image_button.h"
#include "device/params/param_map.h"
#include "pages/channel_items.h"
#include "platform/ui/dialog.h"

class CDC;

class CWinChan : public CDialog {
    Q_OBJECT
public:
    explicit CWinChan(QWidget* parent = nullptr);
    ~CWinChan() override;

    // Set by the main window: the background every control draws over and the page id
    // before Create; the scale factors before each move of the page.
    CDC* m_pBackDC = nullptr;
    int m_nPageId = 0;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    double m_dScale = 1.0;

    // Read or changed directly by the main window.
    int m_nSpeakerType[OUTPUT_CHANNELS] = {};
    CGDI_Button m_btnType[OUTPUT_CHANNELS];
    CGDI_Button m_btnFunction[CHAN_FUNCTION_BUTTONS];

    // The encoded 16-bit value of an item.
    int GetItemValue(int item);
    // Shows a value the unit reported.
    void ShowItemValue(int item, int value);
    // WM_SELECT_CHANNEL of the page: lParam the channel.
    LRESULT OnSelectChannel(WPARAM wParam, LPARAM lParam);
    // Re-texts one item in the current language.
    void RefreshText(int item);
    // Draws the page's current controls into a composition of the main window.
    void DrawControls(CDC* pDC);
};
