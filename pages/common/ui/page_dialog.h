// CPageDialog: what the channel and EQ pages share as embedded children of the main window:
// the background and scale factors the main window gives them, and the main window their
// edits go to.
#pragma once

#include "platform/ui/dialog.h"

class CDC;

class CPageDialog : public CDialog {
    Q_OBJECT
public:
    explicit CPageDialog(QWidget* parent = nullptr);
    ~CPageDialog() override;

    // Set by the main window: the background every control draws over before Create; the
    // scale factors before each move of the page.
    CDC* m_pBackDC = nullptr;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    double m_dScale = 1.0;

protected:
    HWND MainWindow() const;
};
