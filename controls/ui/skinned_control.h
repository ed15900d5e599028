// The base of the skinned controls (fader, slider, image button, combo box, label, value
// box): the composed picture they keep and how it reaches the screen and the dialog.
//
//  - m_pBackDC (may be null) is the dialog's composed background picture, which covers the
//    root window's client area. The background buffer holds the part of it under the
//    control, or 0xF0F0F0 without a picture; it is copied again when the layout was
//    rebuilt (m_bLayoutDone 0), the size changed or the window's screen has another
//    device-pixel ratio. A move or a resize clears m_bLayoutDone: both change the part of
//    the picture under the control; so does the window moving to another screen.
//  - Both buffers are made at the device-pixel ratio of the window's screen: the control
//    draws its text and skins over them in its own pixels, and Qt puts them on the screen
//    pixel for pixel.
//  - m_bComposed is 1 while the composed buffer is up to date; whatever changes the look
//    clears it (the dialogs too). A new composition starts as a copy of the background
//    buffer, and the control draws its content over it.
//  - Compose() is the control's paint handler without the copy to the screen: it brings the
//    composed buffer up to date (with whatever else a paint does, such as clamping the
//    value), so that it also works for a hidden control. paintEvent() runs it and copies
//    the buffer to the window; PaintTo() runs it and copies the buffer into a dialog's
//    composition at the control's place in the root window.
//
// Window is the Qt class the control is (QWidget, QComboBox); State its plain state, among
// it m_bLayoutDone and m_bComposed. The state is the control's own (a protected base): the
// dialogs read it through getters and change it through setters that also ask for a paint,
// and clear m_bComposed where the field shows in the picture, as a Qt widget's setters call
// update().
#pragma once

#include "controls/ui/control_support.h"
#include "controls/ui/mem_dc.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

// The fields only some of the controls' states hold.
namespace StateHas {
template <class S>
concept Index = requires(S s)
{
    s.m_nIndex;
};
template <class S>
concept Show = requires(S s)
{
    s.m_bShow;
};
template <class S>
concept Enable = requires(S s)
{
    s.m_bEnable;
};
template <class S>
concept Focus = requires(S s)
{
    s.m_bFocused;
};
}  // namespace StateHas

template <class Window, class State>
class SkinnedControl : public Window, protected State, public ControlId {
public:
    explicit SkinnedControl(QWidget* parent) : Window(parent) { this->setAttribute(Qt::WA_OpaquePaintEvent); }

    // Places the control on a dialog as a visible child at rect with the control id.
    void Create(QWidget* parent, const RECT& rect, UINT nId)
    {
        this->setParent(parent);
        this->setGeometry(rect.left, rect.top, RectWidth(rect), RectHeight(rect));
        SetDlgCtrlID(nId);
        this->show();
    }

    // Brings the composed buffer up to date.
    virtual void Compose() = 0;

    // Composes and copies the picture into a dialog's composition at the control's place.
    void PaintTo(CDC* pDest)
    {
        Compose();
        PaintBufferTo(pDest, m_composed, this);
    }
    // The composed picture, brought up to date first.
    const QImage& ComposedImage()
    {
        Compose();
        return m_composed;
    }

    // The dialog's composed picture the control copies its background from.
    void SetBackDC(CDC* pBackDC)
    {
        m_pBackDC = pBackDC;
        NewLayout();
    }
    // The next paint composes again: for a change the control cannot see itself, such as the
    // dialog's picture under a label drawn anew.
    void Redraw() { Store(this->m_bComposed, BYTE{0}); }

    // The fields the controls share (each control has those its state holds). The index is
    // what the control reports to its parent; it does not show.
    int Index() const requires StateHas::Index<State> { return this->m_nIndex; }
    void SetIndex(int nIndex) requires StateHas::Index<State> { this->m_nIndex = nIndex; }
    // The control's own shown and enabled flags: a fader or slider the dialog keeps in place
    // shows only its background while m_bShow is 0 and takes no input while m_bEnable is 0.
    int ShowFlag() const requires StateHas::Show<State> { return this->m_bShow; }
    void SetShowFlag(bool show) requires StateHas::Show<State> { Store(this->m_bShow, BYTE(show ? 1 : 0)); }
    int EnableFlag() const requires StateHas::Enable<State> { return this->m_bEnable; }
    void SetEnableFlag(bool enable) requires StateHas::Enable<State> { Store(this->m_bEnable, BYTE(enable ? 1 : 0)); }
    // The focused look (the dialog shows it on a control that does not hold the focus).
    int Focused() const requires StateHas::Focus<State> { return this->m_bFocused; }
    void SetFocused(bool focused) requires StateHas::Focus<State> { Store(this->m_bFocused, focused ? 1 : 0); }

protected:
    // Stores a field that shows in the picture: the next paint composes again.
    template <class Field, class Value>
    void Store(Field& field, const Value& value)
    {
        field = value;
        this->m_bComposed = 0;
        this->update();
    }

    CDC* m_pBackDC = nullptr;

    // Copies the background again when the layout was rebuilt or the size changed; that
    // also asks for a new composition. True when it copied.
    bool RefreshBackground()
    {
        if (this->m_bLayoutDone && PictureSize(m_background) == this->size() &&
            m_background.devicePixelRatio() == RatioOf(this))
            return false;
        this->m_bLayoutDone = 1;
        m_background = CopyBackground(m_pBackDC, this);
        this->m_bComposed = 0;
        return true;
    }

    // Starts a new composition when m_bComposed is clear: sets it and makes the composed
    // buffer a copy of the background. False when the buffer is up to date, or when the
    // control has no area (the buffer is then empty).
    bool BeginComposition()
    {
        if (this->m_bComposed)
            return false;
        this->m_bComposed = 1;
        if (m_background.isNull()) {
            m_composed = QImage();
            return false;
        }
        m_composed = m_background.copy();
        return true;
    }

    void paintEvent(QPaintEvent*) override
    {
        Compose();
        if (!m_composed.isNull())
            QPainter(this).drawImage(0, 0, m_composed);
    }

    void moveEvent(QMoveEvent* event) override
    {
        Window::moveEvent(event);
        NewLayout();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        Window::resizeEvent(event);
        NewLayout();
    }

    bool event(QEvent* event) override
    {
        // On a screen of another ratio the pictures are made again at that ratio.
        if (IsScreenChange(event))
            NewLayout();
        return Window::event(event);
    }

    // For the controls whose m_bShow follows the window's own visibility (button, combo
    // box): a hidden control paints only the background.
    void ShownChanged(bool visible)
    {
        this->m_bShow = visible ? 1 : 0;
        if (this->m_bSkinned) {
            this->m_bComposed = 0;
            this->update();
        }
    }

public:
    // The next paint copies the background again and recomposes (a new place, size, style
    // or background).
    void NewLayout()
    {
        this->m_bLayoutDone = 0;
        this->m_bComposed = 0;
        this->update();
    }

protected:
    QImage m_background;
    QImage m_composed;
};
