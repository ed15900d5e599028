/*
 * Keeps the slider's value and geometry without a window. StepUp, StepDown and ValueAt snap
 * through Quantize. Resize scales g_SliderSkin's design numbers to the client, and the hit tests
 * and PaintPlan read that scaled geometry. Changes of value or size clear m_bComposed.
 */
#include "controls/slider_logic.h"

#include <cmath>

const SliderSkinStyle g_SliderSkin[1] = {
    {170,
     33,
     {10, 24, 159, 25},
     {0, 14, 170, 33},
     112,
     172,
     18,
     16,
     {260, 16, 278, 32},
     {235, 16, 253, 32},
     {153, 16, 168, 31},
     4},
};

double SliderState::Quantize(double x) const
{
    double q;
    if (x >= m_dFineLimit)
        q = std::round(x);  // halves away from zero
    else
        q = std::trunc((x + 0.05) / 0.1) * m_dFineStep;
    if (q < m_dMin)
        q = m_dMin;
    if (q > m_dMax)
        q = m_dMax;
    return q;
}

void SliderState::StepUp()
{
    m_dValue = Quantize(m_dFineLimit <= m_dValue ? m_dValue + 1 : m_dValue + 0.1);
    m_bComposed = 0;
}

void SliderState::StepDown()
{
    // StepDown compares strictly, so from exactly the fine limit it steps by 0.1, while StepUp
    // steps by 1.
    m_dValue = Quantize(m_dFineLimit < m_dValue ? m_dValue - 1 : m_dValue - 0.1);
    m_bComposed = 0;
}

void SliderState::ClampValue()
{
    if (m_dValue < m_dMin)
        m_dValue = m_dMin;
    if (m_dValue > m_dMax)
        m_dValue = m_dMax;
}

void SliderState::ResetToggle() { m_nToggleState = m_bHasToggle ? m_nToggleValue : 0; }

void SliderState::Resize(int w, int h)
{
    const SliderSkinStyle& s = g_SliderSkin[0];
    const int spriteH = RectHeight(s.trackSprite);  // 19
    m_dTrackStart = w * 10.0 / s.designW;
    m_dTrackEnd = w * (m_bHasToggle ? 144.0 : 159.0) / s.designW;
    // Design rows are scaled to the client: the centre is row 10.5 of the 19-row sprite. A
    // 340-wide client without a toggle gets a track from 20 to 318.
    m_dTrackCentreY = h * 10.5 / spriteH;
    m_nThumbW = s.thumbW * w / s.designW;
    m_nThumbH = s.thumbH * h / spriteH;
    m_dBarHeight = h * 4.0 / spriteH;
    m_rcToggle.left = s.toggle.left * w / s.designW;
    m_rcToggle.top = 2 * h / spriteH;
    m_rcToggle.right = m_rcToggle.left + 15 * w / s.designW;
    m_rcToggle.bottom = m_rcToggle.top + 15 * h / spriteH;
    m_bComposed = 0;
    m_bLayoutDone = 0;
}

double SliderState::Fraction() const
{
    const double span = m_dMax - m_dMin;
    if (span == 0 || std::isnan(span))
        return 0.0;
    double v = m_dValue;
    if (v < m_dMin)
        v = m_dMin;
    if (v > m_dMax)
        v = m_dMax;
    return (v - m_dMin) / span;
}

// ThumbX adds 0.5 before truncating, but ThumbRect does not: a centre at 90.6 is drawn at 91 and
// hit-tested from 90.
int SliderState::ThumbX() const { return TruncToInt(m_dTrackStart + (m_dTrackEnd - m_dTrackStart) * Fraction() + 0.5); }

RECT SliderState::ThumbRect() const
{
    RECT r;
    r.left = TruncToInt(m_dTrackStart + (m_dTrackEnd - m_dTrackStart) * Fraction()) - m_nThumbW / 2;
    r.top = TruncToInt(m_dTrackCentreY - m_nThumbH / 2);
    r.right = r.left + m_nThumbW;
    r.bottom = r.top + m_nThumbH;
    return r;
}

SliderPress SliderState::Press(int x, int y)
{
    const RECT thumb = ThumbRect();
    // The thumb wins over the toggle. Steps count only within the thumb's rows, and a press at or
    // right of the toggle's left does nothing.
    if (PtInRect(thumb, x, y)) {
        m_bDragging = 1;
        return SliderPress::Drag;
    }
    if (PtInRect(m_rcToggle, x, y)) {
        // Flips even on a slider without a toggle button.
        m_nToggleState = (m_nToggleState == m_nToggleValue) ? 0 : m_nToggleValue;
        return SliderPress::Toggle;
    }
    if (y >= thumb.top && y < thumb.bottom) {
        if (x >= thumb.right && x < m_rcToggle.left) {
            StepUp();
            return SliderPress::StepUp;
        }
        if (x < thumb.left) {
            StepDown();
            return SliderPress::StepDown;
        }
    }
    return SliderPress::None;
}

double SliderState::ValueAt(double x) const
{
    const double track = m_dTrackEnd - m_dTrackStart;
    if (track == 0)
        return Quantize(m_dMin);
    // The map is linear: with track 10..159 and range 0..100, x 84.5 gives 50.
    return Quantize(((x - m_dTrackStart) / track) * (m_dMax - m_dMin) + m_dMin);
}

int SliderState::BarAlpha() const { return TruncToInt(230 * Fraction()); }

int SliderState::NotifyValue() const { return TruncToInt(m_dValue); }

SliderState::Plan SliderState::PaintPlan(int w, int h) const
{
    const SliderSkinStyle& s = g_SliderSkin[0];
    const double top = s.trackSprite.top, rows = RectHeight(s.trackSprite);
    Plan plan;
    // Integer scaling: at w 340 the left piece is 224 wide and the right piece 116.
    const int leftW = s.splitX * w / s.designW;
    const int rightW = (s.designW - s.splitX) * w / s.designW;
    const double rightSrcX = m_bHasToggle ? s.toggleRightX : s.splitX;
    plan.trackLeft = {{0, top, static_cast<double>(s.splitX), rows}, {0, 0, static_cast<double>(leftW), double(h)}};
    plan.trackRight = {{rightSrcX, top, static_cast<double>(s.designW - s.splitX), rows},
                       {static_cast<double>(leftW), 0, static_cast<double>(rightW), double(h)}};
    if (m_bLevelFill) {
        plan.bar = true;
        plan.barRect.left = TruncToInt(m_dTrackStart);
        plan.barRect.top = TruncToInt(m_dTrackCentreY - m_dBarHeight / 2);
        plan.barRect.right = plan.barRect.left + TruncToInt(m_dTrackEnd - m_dTrackStart);
        plan.barRect.bottom = plan.barRect.top + TruncToInt(m_dBarHeight + 0.5);
        plan.gradientX0 = m_dTrackStart;
        plan.gradientX1 = m_dTrackEnd;
        plan.alpha = BarAlpha();
    }
    if (m_bEnable) {
        plan.thumb = true;
        // The focused or normal sprite is cut by its left and width, then drawn centred on the
        // rounded ThumbX.
        const RECT& r = m_bFocused ? s.thumbFocused : s.thumbNormal;
        plan.thumbPiece = {{static_cast<double>(r.left), top, static_cast<double>(RectWidth(r)), rows},
                           {static_cast<double>(ThumbX() - m_nThumbW / 2), 0,
                            static_cast<double>(s.thumbW * w / s.designW), double(h)}};
    }
    return plan;
}
