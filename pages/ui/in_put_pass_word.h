// The lock button's prompt: a new six-digit password (mode 0) or the password that unlocks the unit (mode 1), which also offers to reset the unit's data. Modal.
#pragma once

#include "platform/ui/dialog.h"

#include <string>

class CInPutPassWord : public CDialog {
    Q_OBJECT
public:
    explicit CInPutPassWord(QWidget* parent = nullptr);
    ~CInPutPassWord() override;

    int m_nMode = 0;              // 0 = lock with a new password, 1 = unlock
    int m_bResetRequested = 0;    // 1 when the user chose to reset instead of unlocking
    std::string m_strPassword;    // the six digits typed
};
