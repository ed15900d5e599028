// CMyMessBox: asks whether Reset Out should empty the output map or restore the default
// one. Modal; the caller reads m_nResult afterwards.
#pragma once

#include "platform/ui/dialog.h"

#include <QFont>

class QLabel;
class QPushButton;

inline constexpr int MESS_BOX_EMPTY = 0;
inline constexpr int MESS_BOX_DEFAULT = 1;
inline constexpr int MESS_BOX_CANCEL = 2;
inline constexpr UINT IDC_MESS_BOX_TEXT = 15326;
inline constexpr UINT IDC_MESS_BOX_FIRST = 20000;  // 20000 Emptied, 20001 Default, 20002 Cancel

class CMyMessBox : public CDialog {
    Q_OBJECT
public:
    explicit CMyMessBox(QWidget* parent = nullptr);
    ~CMyMessBox() override;

    QFont m_font;
    QLabel* m_static = nullptr;
    QPushButton* m_btn[5] = {};  // the first three are created
    int m_nResult = MESS_BOX_CANCEL;

    // The commands of the three buttons (ids 20000..20002).
    void OnCommand(UINT nId);

protected:
    BOOL OnInitDialog() override;
};
