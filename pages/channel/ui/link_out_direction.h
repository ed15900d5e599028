// CWinK300Joint: asks in which direction Link Out copies settings between paired left and
// right channels. Modal; on IDOK the caller reads m_nDirection.
#pragma once

#include "platform/ui/dialog.h"

class QLabel;
class QPushButton;
class QRadioButton;

inline constexpr int JOINT_LEFT_TO_RIGHT = 0;
inline constexpr int JOINT_RIGHT_TO_LEFT = 1;

class CWinK300Joint : public CDialog {
    Q_OBJECT
public:
    explicit CWinK300Joint(QWidget* parent = nullptr);
    ~CWinK300Joint() override;

    int m_nDirection = JOINT_LEFT_TO_RIGHT;

    QLabel* m_text = nullptr;            // 1002
    QRadioButton* m_radio[2] = {};       // 1000 left to right, 1001 right to left
    QPushButton* m_btnOk = nullptr;      // IDOK
    QPushButton* m_btnCancel = nullptr;  // IDCANCEL

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}  // Enter never confirms

private:
    void Confirm();  // the OK button
};
