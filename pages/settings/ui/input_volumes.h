// CWin_InVOL: the input volumes dialog.
// The input volumes of optical/coaxial, USB and Bluetooth, 51 steps each. Modal; a volume is
// stored when the user moves its slider, never by opening or drawing the dialog.
#pragma once

#include "platform/ui/dialog.h"

#include <string>

class QLabel;
class RedrawSlider;

class CWin_InVOL : public CDialog {
    Q_OBJECT
public:
    explicit CWin_InVOL(QWidget* parent = nullptr);
    ~CWin_InVOL() override;

    RedrawSlider* m_sliderOptCoax = nullptr;  // trackbar 1041
    RedrawSlider* m_sliderUsb = nullptr;      // trackbar 1043
    RedrawSlider* m_sliderBt = nullptr;       // trackbar 1045
    QLabel* m_staticLabel[3] = {};            // statics 1042, 1044, 1046

protected:
    BOOL OnInitDialog() override;

private:
    RedrawSlider* Slider(int k) const;
    // The redraw handlers of the OPT/COAX, USB and BT sliders: the label shows the position.
    void OnNMCustomdrawVolume(int k, int position);
    // The user moved slider k: its volume is stored.
    void OnVolumeMoved(int k, int position);
};
