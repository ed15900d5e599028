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
    signed char Check() const { return m_nCheck; }
    // The frame of the strip drawn (FRAME_NORMAL, FRAME_ON, ...) and their number.
    int Frame() const { return m_nFrame; }
    void SetFrame(int nFrame) { Store(m_nFrame, nFrame); }
    int FrameCount() const { return m_nFrameCount; }
    int Hover() const { return m_bHover; }
    void SetHover(bool hover) { Store(m_bHover, hover ? 1 : 0); }
    int Pressed() const { return m_bPressed; }
    // Shows the button neither hovered nor pressed (the dialog gave it a new meaning).
    void ClearHoverAndPress()
    {
        Store(m_bHover, 0);
        Store(m_bPressed, 0);
    }
    // A button that is not clickable ignores presses.
    void SetClickable(bool clickable) { m_bClickable = clickable ? 1 : 0; }
    // Caption style bits (1 bold, 2 italic, 4 underline, 8 strike-out) and rendering hint
    // (1, 2: no antialiasing): the caption is laid out again.
    void SetFontStyle(int nFontStyle)
    {
        m_nFontStyle = nFontStyle;
        NewLayout();
    }
    void SetTextHint(int nTextHint)
    {
        m_nTextHint = nTextHint;
        NewLayout();
    }

    void Compose() override;

    void setVisible(bool visible) override;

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

    QImage m_pImage;
    QFont m_font;
    int m_textFlags = 0;
    TextLayoutKey m_captionKey;
    bool m_bCaptionMeasured = false;
    QSizeF m_measured;
};
