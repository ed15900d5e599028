// CEQ_G_1: the fader. An integer value in a range shown by a thumb on a track drawn from a
// skin, vertical or horizontal; every change is sent to the parent (lParam = the value
// clamped to the range).
#pragma once

#include "controls/fader_logic.h"
#include "controls/ui/thumb_control.h"

class CDC;

class CEQ_G_1 : public ThumbControl<FaderState> {
    Q_OBJECT
public:
    explicit CEQ_G_1(QWidget* parent = nullptr);

    // Loads the skin and the style's geometry; the geometry is scaled to the client by a
    // size pass queued behind the dialog's own setup (orientation, range, value).
    void SetSkin(int nStyle, CDC* pBackground, UINT nPngId);
    // The value from a dialog's physical value (× m_nScale); recomposes at once.
    void SetPos(double x);
    // Clamps the value and sends it to the parent.
    void NotifyParent() override;
    double ShownValue() const override { return ClampInt(m_nValue, m_nMin, m_nMax); }

    // The value as stored (the physical value × m_nScale), not clamped to the range.
    int RawValue() const { return m_nValue; }
    void SetRawValue(int nValue) { Store(m_nValue, nValue); }
    void SetRange(int nMin, int nMax)
    {
        Store(m_nMin, nMin);
        Store(m_nMax, nMax);
    }
    // Clamps the stored value to the range.
    void ClampToRange() { Store(m_nValue, ClampInt(m_nValue, m_nMin, m_nMax)); }
    int Scale() const { return m_nScale; }
    void SetScale(int nScale) { Store(m_nScale, nScale); }
    // Orientation: the next size pass lays the track out along it.
    void SetVertical(bool vertical) { Store(m_bVertical, BYTE(vertical ? 1 : 0)); }
    // Where a press grabs the thumb.
    using FaderState::ThumbRect;

protected:
    void Draw(QPainter& p) override;
    // Only a press on the thumb grabs it (which reports nothing: the value is as it was); a
    // press beside it only focuses the fader.
    void OnPress(QPoint at) override;
    // The pointer sets the thumb centre directly (y for a vertical fader, x otherwise).
    void DragTo(QPoint at) override;
    int TrackCoord(QPoint at) const override { return m_bVertical ? at.y() : at.x(); }
    void RestoreShownValue(double value) override { m_nValue = static_cast<int>(value); }
    // Up and down step the value; every other key, left and right too, passes on.
    void keyPressEvent(QKeyEvent*) override;
    void showEvent(QShowEvent*) override;
};
