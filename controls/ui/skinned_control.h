// The base of the skinned controls (fader, slider, image button, combo box, label, value
// box): the composed picture they keep and how it reaches the screen and the dialog.
//
//  - m_pBackDC (may be null) is the dialog's composed background picture, which covers the
//    root window's client area. The background buffer holds the part of it under the
//    control, or 0xF0F0F0 without a picture; it is copied again when the layout was
//    rebuilt (m_bLayoutDone 0) or the size changed. A move or a resize clears
//    m_bLayoutDone: both change the part of the picture under the control.
//  - m_bComposed is 1 while the composed buffer is up to date; whatever changes the look
//    clears it (the dialogs too). A new composition starts as a copy of the background
//    buffer, and the control draws its content over it.
//  - Compose() is the control's paint handler without the copy to the screen: it brings the
//    composed buffer up to date (with whatever else a paint does, such as clamping the
//    value), so that it also works for a hidden control. paintEvent() runs it and copies
//    the buffer to the window; PaintTo() runs it and copies the buffer into a dialog's
//    composition at the control's place in the root window.
//
// Window is the Qt class the control is (QWidget, QComboBox); State its plain state with
// the fields the dialogs read and write, among them m_bLayoutDone and m_bComposed.
#pragma once

#include "controls/ui/control_support.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

class CDC;

template <class Window, class State>
class SkinnedControl : public Window, public State, public ControlId {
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

    CDC* m_pBackDC = nullptr;

protected:
    // Copies the background again when the layout was rebuilt or the size changed; that
    // also asks for a new composition. True when it copied.
    bool RefreshBackground()
    {
        if (this->m_bLayoutDone && m_background.size() == this->size())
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

    // The next paint copies the background again and recomposes.
    void NewLayout()
    {
        this->m_bLayoutDone = 0;
        this->m_bComposed = 0;
        this->update();
    }

    QImage m_background;
    QImage m_composed;
};
