// CJointCH: the link-group editor. Draws the sixteen output channels as numbered circles
// round the channel it was opened for; a left click joins a channel to that channel's
// group, a right click takes it out. Modal; on IDOK the caller reads m_nGroup.
#pragma once

#include "pages/channel/link_group_editor.h"
#include "platform/ui/dialog.h"

class QPushButton;

class CJointCH : public CDialog, public LinkGroupEditor {
    Q_OBJECT
public:
    explicit CJointCH(QWidget* parent = nullptr);
    ~CJointCH() override;

    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;

    void OnBnClickedOk();
    // The picture the dialog paints (also what tests look at).
    QImage Render() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { OnBnClickedOk(); }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
};
