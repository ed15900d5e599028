// The link-group window of the crossovers ("HiLoGroup"): high-pass and low-pass
// frequencies of the 16 channels, with letters A to F as in the delay window. Modeless,
// owned by the main window, hidden (it has no opener).
#pragma once

#include "platform/ui/dialog.h"

#include <string>

class CWinHL : public CDialog {
    Q_OBJECT
public:
    explicit CWinHL(QWidget* parent = nullptr);
    ~CWinHL() override;

    // Written by the main window before Create.
    std::string m_strTitle;

    int GetItemValue(int item);
    void ShowItemValue(int item, int value);
    void PropagateToLinkedChannels(int channel, int slot);
    // WM_REFRESH_TEXT: only TEXT_ITEM_ALL re-texts.
    LRESULT OnRefreshText(WPARAM wParam, LPARAM lParam);
};
