// CGDI_Button: the push button and two-state toggle of every dialog. Draws one frame of a
// horizontal skin strip stretched over itself, a caption over it and a hover frame while
// the pointer is over it; a click posts a notification to the parent (lParam = the index).
#pragma once

#include "controls/button_logic.h"
#include "controls/ui/skinned_control.h"

#include <QImage>

class CDC;

class CGDI_Button : public SkinnedControl<QWidget, ButtonState> {
    Q_OBJECT
public:
    explicit CGDI_Button(QWidget* parent = nullptr);

    void Create(QWidget* parent, const RECT& rect, UINT nId, const QString& caption = QString());

    // Records the client rectangle, loads the strip and counts its frames (strip width ÷
    // client width), keeps the dialog's background picture.
    void SetImage(CDC* pBackground, UINT nPngId);
    void SetCaption(const QString& caption);
    void SetWindowText(const QString& text);
    QString GetWindowText() const { return m_strCaption; }
    void SetTextFont(float fSize, const QString& face, ARGB crText, int nAlign);
    void SetTextStyle(float fSize, const QString& face, ARGB crNormal, ARGB crChecked, int nAlign);
    void SetTextStyleEx(float fSize, const QString& face, ARGB crNormal, int nAlign, ARGB crChecked);
    void SetCheckType(signed char type);
    void ToggleCheck();

    void Compose() override;

    void setVisible(bool visible) override;

    QImage m_pImage;

protected:
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void changeEvent(QEvent*) override;

private:
    bool TakesMouse() const { return m_bShow && m_bEnable; }
    void Apply(const ButtonEffect& e);
    void Invalidate();

    QFont m_font;
    int m_textFlags = 0;
    TextLayoutKey m_captionKey;
    bool m_bCaptionMeasured = false;
    QSizeF m_measured;
};
