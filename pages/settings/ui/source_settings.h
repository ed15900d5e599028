// CDefaultSet: the boot source and attenuation dialog.
// The boot default source (view 0) or the master-source attenuation (view 1), as the opener
// chooses. Modal; the value is stored the moment the user changes its control.
#pragma once

#include "platform/ui/dialog.h"

#include <string>

class QComboBox;
class QLabel;
class RedrawSlider;

class CDefaultSet : public CDialog {
    Q_OBJECT
public:
    explicit CDefaultSet(QWidget* parent = nullptr);
    ~CDefaultSet() override;

    std::string m_strTitle;
    RedrawSlider* m_sliderAttenuation = nullptr;  // trackbar 1041
    int m_nMode = 0;                              // 0 = boot-source view, 1 = attenuation view

    QComboBox* m_comboBootSource = nullptr;  // combo 1002
    QLabel* m_staticAttenuation = nullptr;   // static 1000
    QLabel* m_staticBootSource = nullptr;    // static 1005

protected:
    BOOL OnInitDialog() override;

private:
    void OnCbnSelchangeBootSource(int item);
    // A redraw shows the position in the label; only the user's move stores the attenuation.
    void OnNMCustomdrawAttenuation(int position);
    void OnAttenuationMoved(int position);
};
