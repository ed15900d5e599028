// CPassWord: the password check.
// The password check with a password change: the unit's current password (or the master
// password) lets the program go on, and opens the fields for a new password. Modal.
#pragma once

#include "platform/ui/dialog.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class CPassWord : public CDialog {
    Q_OBJECT
public:
    explicit CPassWord(QWidget* parent = nullptr);
    ~CPassWord() override;

    // The unit's password as the six upper-case hexadecimal digits read back; filled when the
    // dialog opens and kept while it is open.
    std::string m_strExpected;

    QPushButton* m_btnOk = nullptr;      // button 1
    QPushButton* m_btnExit = nullptr;    // button 2
    QPushButton* m_btnChange = nullptr;  // button 1015: "Change PW", then "Sure to modify"
    QLineEdit* m_editCurrent = nullptr;  // edit 1000
    QLineEdit* m_editNew = nullptr;      // edit 1002
    QLineEdit* m_editAgain = nullptr;    // edit 1004
    QLabel* m_staticPassword = nullptr;  // static 1001
    QLabel* m_staticNew = nullptr;       // static 1003
    QLabel* m_staticAgain = nullptr;     // static 1005

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { OnBnClickedOk(); }
    void OnCancel() override { OnBnClickedCancel(); }

private:
    void OnBnClickedOk();
    void OnBnClickedCancel();
    void OnBnClickedChangePassword();
    void EnableChangeFields(bool enable);

    // Button 1015's stage: false "Change PW" (check the current password), true "Sure to
    // modify" (store the new one).
    bool m_bConfirmStage = false;
};
