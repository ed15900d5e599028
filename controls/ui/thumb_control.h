// The base of the two controls with a thumb on a track, the fader (CEQ_G_1) and the slider
// (CEA_Zor2): the mouse, wheel and focus handling they share.
//
//  - A press (left button, only while m_bEnable and m_bShow are 1) takes the focus, lets the
//    control decide what the point hits (OnPress: grab the thumb, step, toggle), then
//    shows the focused thumb. A double click is handled as a press.
//  - While a press holds the thumb (m_bDragging), every move sets the value from the pointer
//    (DragTo) and recomposes at once; the release ends it. The control keeps the mouse until
//    the release, wherever the pointer goes. Back where the press took it (along the track),
//    the value is the one the press found: a drag away and back ends where it began, even
//    when the thumb was taken off its centre.
//  - The wheel and the arrow keys step the value (StepUp, StepDown of the state) from the
//    value clamped to the range.
//  - Only a change is reported: grabbing the thumb, a move or a step that leaves the value
//    where it was (against either end) tell the parent nothing, since the value it stores
//    may hold more than the control shows (a mixer cell switched off keeps its level).
//  - A hidden or disabled control takes no wheel and no arrow key: the wheel goes to the
//    control under the pointer, which may be one the page keeps hidden (another channel's
//    fader).
//  - Losing the focus shows the normal thumb again.
//
// State is FaderState or SliderState: the value, its steps and the flags named above.
#pragma once

#include "controls/ui/press_numbers.h"
#include "controls/ui/skinned_control.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

template <class State>
class ThumbControl : public SkinnedControl<QWidget, State> {
public:
    explicit ThumbControl(QWidget* parent) : SkinnedControl<QWidget, State>(parent)
    {
        this->setFocusPolicy(Qt::ClickFocus);
    }

    // Sends the value to the parent (lParam as the control reports it).
    virtual void NotifyParent() = 0;
    // The value as the control shows it (clamped to the range), to tell a change.
    virtual double ShownValue() const = 0;

    // While a press holds the thumb. Every press has a number (PressCount, program-wide), so
    // that a page tells one drag from the next; BackAtPress: the drag shows again the value the press found.
    bool Dragging() const { return this->m_bDragging != 0; }
    int PressCount() const { return m_nPressCount; }
    bool BackAtPress() const { return Dragging() && ShownValue() == m_dPressValue; }

    // Without a skin nothing is painted; a hidden control (m_bShow 0) shows only the
    // background; otherwise the value is clamped and the control drawn over the background.
    void Compose() final
    {
        if (!this->m_bSkinned)
            return;
        this->RefreshBackground();
        if (!this->BeginComposition() || !this->m_bShow)
            return;
        this->ClampValue();
        QPainter p(&this->m_composed);
        Draw(p);
    }

    // Scales the geometry to the current client size (the size pass).
    void OnSize()
    {
        this->Resize(this->width(), this->height());
        this->update();
    }

protected:
    // The skin (null when its PNG could not be loaded: the control then shows only its
    // background).
    QImage m_pImage;

    // The end of the skin setup: keeps the skin and the dialog's picture, marks the control
    // skinned and queues the size pass behind the dialog's own setup (orientation, range,
    // value).
    void UseSkin(const QImage& skin, CDC* pBackground)
    {
        m_pImage = skin;
        this->m_pBackDC = pBackground;
        this->m_bSkinned = 1;
        this->m_bComposed = 0;
        this->m_bLayoutDone = 0;
        QTimer::singleShot(0, this, [this] { OnSize(); });
    }

    // What a press at a point does, after the focus was taken: grab the thumb (set
    // m_bDragging), step, toggle; reports what it changed (ReportIfChanged after a step).
    virtual void OnPress(QPoint at) = 0;
    // Draws track and thumb over the background (the value is clamped).
    virtual void Draw(QPainter& p) = 0;
    // Sets the value from the pointer while the thumb is dragged.
    virtual void DragTo(QPoint at) = 0;
    // The pointer's place along the track (x, or y for a vertical fader).
    virtual int TrackCoord(QPoint at) const = 0;
    // Sets the value to one the control showed (the value at the press).
    virtual void RestoreShownValue(double value) = 0;

    // Presses, drags, the wheel and the arrow keys act only on a shown, enabled control.
    bool TakesInput() const { return this->m_bEnable && this->m_bShow; }

    // Notifies the parent when the value differs from the one it last heard of in this
    // input (the value at the press, or before the step).
    void ReportIfChanged()
    {
        const double now = ShownValue();
        if (now == m_dReported)
            return;
        m_dReported = now;
        NotifyParent();
    }

    // One step of the wheel or an arrow key, from the value clamped to the range; the parent
    // hears of it when it changed the value.
    void Step(bool up)
    {
        this->ClampValue();
        m_dReported = ShownValue();
        if (up)
            this->StepUp();
        else
            this->StepDown();
        ReportIfChanged();
    }

    // An arrow key's step: the control repaints at once.
    void KeyStep(bool up)
    {
        Step(up);
        this->update();
        this->Compose();
    }

    void resizeEvent(QResizeEvent*) override { OnSize(); }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (!TakesInput() || event->button() != Qt::LeftButton)
            return;
        this->setFocus(Qt::MouseFocusReason);
        m_dReported = ShownValue();
        m_nPressCount = NextPressNumber();
        m_dPressValue = m_dReported;
        m_nPressCoord = TrackCoord(event->position().toPoint());
        OnPress(event->position().toPoint());
        this->m_bComposed = 0;
        this->m_bFocused = 1;
        this->update();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!this->m_bDragging || !TakesInput())
            return;
        const QPoint at = event->position().toPoint();
        if (TrackCoord(at) == m_nPressCoord)
            RestoreShownValue(m_dPressValue);
        else
            DragTo(at);
        this->m_bComposed = 0;
        this->Compose();
        this->update();
        ReportIfChanged();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!TakesInput() || event->button() != Qt::LeftButton)
            return;
        if (this->m_bDragging) {
            this->m_bComposed = 0;
            this->unsetCursor();
            ReportIfChanged();
            this->update();
        }
        this->m_bDragging = 0;
    }

    void wheelEvent(QWheelEvent* event) override
    {
        const int delta = event->angleDelta().y();
        if (!TakesInput()) {
            event->ignore();
            return;
        }
        if (delta == 0)
            return;  // horizontal or pixel-only scrolling carries no step
        Step(delta > 0);
        this->update();
        event->accept();
    }

    void focusOutEvent(QFocusEvent*) override
    {
        this->m_bFocused = 0;
        this->m_bComposed = 0;
        this->update();
    }

private:
    // The value the parent last heard of during the current input.
    double m_dReported = 0;
    // The last press: how many there were, the value it found, where along the track.
    int m_nPressCount = 0;
    double m_dPressValue = 0;
    int m_nPressCoord = 0;
};
