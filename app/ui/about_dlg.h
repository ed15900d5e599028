// The About box: the device's version as the unit reported it, the program's version and
// when it was built. Built on its opener's stack and run modally.
#pragma once

#include "platform/ui/dialog.h"

class QLabel;

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    QLabel* m_lblDevice = nullptr;    // control 1002
    QLabel* m_lblSoftware = nullptr;  // control 1003
    QLabel* m_lblBuild = nullptr;     // control 1001

protected:
    BOOL OnInitDialog() override;
    // Enter does not close the box; its close button and Escape do.
    void OnOK() override {}
};
