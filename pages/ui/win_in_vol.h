// The input volumes of Bluetooth, USB and optical/coaxial. Modal.
#pragma once

#include "platform/ui/dialog.h"

#include <string>

class CWin_InVOL : public CDialog {
    Q_OBJECT
public:
    explicit CWin_InVOL(QWidget* parent = nullptr);
    ~CWin_InVOL() override;

};
