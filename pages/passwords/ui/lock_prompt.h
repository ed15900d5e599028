// CInPutPassWord: the lock button's password prompt.
// The lock button's prompt: a new six-digit password (mode 0) or the password that unlocks
// the unit (mode 1), which also offers to reset the unit's data (after the factory-reset
// question, for a unit that is there). Modal.
#pragma once

#include "platform/ui/dialog.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class CInPutPassWord : public CDialog {
    Q_OBJECT
public:
    explicit CInPutPassWord(QWidget* parent = nullptr);
    ~CInPutPassWord() override;

    int m_nMode = 0;            // 0 = lock with a new password, 1 = unlock
    int m_bResetRequested = 0;  // 1 when the user chose to reset instead of unlocking, and said Yes
    std::string m_strPassword;  // set mode: the six digits accepted

    QPushButton* m_btnOk = nullptr;       // button 1
    QPushButton* m_btnReset = nullptr;    // button 1003: "exit" or "reset"
    QLineEdit* m_editPassword = nullptr;  // edit 1000, characters hidden, digits only
    QLabel* m_staticPrompt = nullptr;     // static 1002

protected:
    BOOL OnInitDialog() override;
    // Enter in the password box confirms like button 1.
    void OnOK() override { OnBnClickedOk(); }

private:
    void OnBnClickedOk();
    void OnBnClickedReset();
};
