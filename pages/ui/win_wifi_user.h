// Choosing one of the units that answered WiFi discovery. Modal.
#pragma once

#include "platform/ui/dialog.h"

#include <string>

class CWinWIFI_User : public CDialog {
    Q_OBJECT
public:
    explicit CWinWIFI_User(QWidget* parent = nullptr);
    ~CWinWIFI_User() override;

    unsigned int m_nClientIp = 0;  // the chosen address
};
