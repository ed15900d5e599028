// CNoise_Gate: the noise-gate dialog.
// The noise-gate threshold in 21 steps. Modal; the value is stored when the user moves the
// slider, never by opening or drawing the dialog.
#pragma once

#include "platform/ui/dialog.h"

#include <string>

class CGDI_Button;
class QLabel;
class RedrawSlider;

class CNoise_Gate : public CDialog {
    Q_OBJECT
public:
    explicit CNoise_Gate(QWidget* parent = nullptr);
    ~CNoise_Gate() override;

    RedrawSlider* m_sliderThreshold = nullptr;  // trackbar 1041
    CGDI_Button* m_btnHidden = nullptr;         // id 1013, parked off screen and hidden
    QLabel* m_staticThreshold = nullptr;        // static 1000

protected:
    BOOL OnInitDialog() override;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // A redraw shows the position in the label; only the user's move stores the threshold.
    void OnNMCustomdrawThreshold(int position);
    void OnThresholdMoved(int position);
};
