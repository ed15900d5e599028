// CEA_Zor2: the horizontal slider with a fractional value (tenths below a limit, whole
// steps above it) and a coloured level bar; every change is sent to the parent (lParam =
// the value truncated). It paints only itself: it has no PaintTo.
#pragma once

#include "controls/slider_logic.h"
#include "controls/ui/thumb_control.h"

class CDC;

class CEA_Zor2 : public ThumbControl<SliderState> {
    Q_OBJECT
public:
    explicit CEA_Zor2(QWidget* parent = nullptr);

    // Loads the slider skin; the geometry is scaled by a queued size pass.
    void SetSkin(CDC* pBackground);
    void NotifyParent() override;
    double ShownValue() const override { return m_dValue < m_dMin ? m_dMin : m_dValue > m_dMax ? m_dMax : m_dValue; }
    void SetWindowText(const QString& text);

    double Value() const { return m_dValue; }
    void SetValue(double dValue) { Store(m_dValue, dValue); }
    double Min() const { return m_dMin; }
    void SetRange(double dMin, double dMax)
    {
        Store(m_dMin, dMin);
        Store(m_dMax, dMax);
    }
    // Below this value the slider steps in tenths.
    void SetFineLimit(double dFineLimit) { Store(m_dFineLimit, dFineLimit); }
    void SetTextColour(ARGB crText) { Store(m_crText, crText); }
    int HasToggle() const { return m_bHasToggle; }
    void SetHasToggle(bool hasToggle) { Store(m_bHasToggle, BYTE(hasToggle ? 1 : 0)); }
    int ToggleState() const { return m_nToggleState; }
    QString GetWindowText() const { return m_strText; }

    // The slider paints only on its own paint event.
    void PaintTo(CDC* pDest) = delete;

protected:
    // Track, level bar and (while enabled) thumb.
    void Draw(QPainter& p) override;
    // The thumb is grabbed (reporting nothing); the toggle rectangle flips the toggle; beside
    // the thumb, in its rows, the value steps towards the press.
    void OnPress(QPoint at) override;
    void DragTo(QPoint at) override;
    int TrackCoord(QPoint at) const override { return at.x(); }
    void RestoreShownValue(double value) override { m_dValue = value; }
    // Left and right step the value; up and down are consumed without effect.
    void keyPressEvent(QKeyEvent*) override;
};
