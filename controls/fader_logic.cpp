/*
 * Holds the fader's skin geometry table and the rules that turn a style, a client size and a value
 * into track positions, a thumb rectangle and drawing pieces. ApplyStyle copies a style's track
 * and thumb in design pixels. Resize rescales them to the client and clears both m_bComposed and
 * m_bLayoutDone, while the value setters clear only m_bComposed. ThumbCentre maps the value onto
 * the track for both ThumbRect and PaintPlan, and ValueAt runs that mapping backwards.
 */
#include "controls/fader_logic.h"

// Each row follows FaderSkinStyle's field order: track minimum, cross, maximum, design width and
// height, thumb width and height, then the normal, focused and disabled thumb sprites.
const FaderSkinStyle g_FaderSkin[FADER_STYLE_COUNT] = {
    {125, 5, 5, 11, 132, 11, 11, {0, 140, 11, 150}, {0, 160, 10, 170}, {0, 180, 18, 203}},
    {112, 40, 12, 51, 124, 16, 23, {0, 150, 51, 173}, {0, 180, 51, 203}, {0, 180, 51, 203}},
    {110, 5, 5, 40, 115, 10, 10, {0, 123, 40, 133}, {0, 138, 40, 148}, {0, 180, 51, 203}},
    {86, 20, 12, 40, 98, 16, 23, {0, 120, 40, 143}, {0, 150, 40, 173}, {0, 180, 40, 203}},
    {111, 30, 10, 38, 122, 16, 23, {0, 150, 38, 173}, {0, 180, 38, 203}, {0, 180, 40, 203}},
    {15, 11, 116, 131, 22, 30, 20, {140, 0, 170, 22}, {180, 0, 210, 22}, {140, 0, 170, 22}},
    {125, 39, 12, 79, 137, 16, 23, {0, 150, 79, 173}, {0, 190, 79, 213}, {0, 180, 51, 203}},
    {166, 11, 15, 22, 181, 20, 30, {0, 200, 22, 230}, {0, 240, 22, 270}, {0, 200, 22, 230}},
    {8, 12, 159, 167, 24, 16, 24, {185, 0, 201, 24}, {215, 0, 231, 24}, {0, 200, 22, 230}},
    {112, 18, 12, 29, 105, 16, 23, {0, 150, 29, 173}, {0, 180, 29, 203}, {0, 180, 29, 203}},
    {99, 31, 11, 40, 109, 16, 23, {0, 149, 40, 172}, {0, 179, 40, 202}, {0, 179, 40, 202}},
    {7, 7, 89, 96, 15, 15, 14, {110, 0, 125, 14}, {130, 0, 145, 14}, {110, 0, 125, 21}},
    {165, 14, 6, 28, 171, 28, 18, {0, 190, 28, 208}, {0, 220, 28, 238}, {0, 220, 28, 238}},
    {90, 36, 6, 44, 96, 16, 13, {0, 108, 16, 121}, {0, 132, 16, 145}, {0, 108, 16, 121}},
    {87, 34, 6, 70, 93, 17, 12, {0, 100, 17, 112}, {0, 118, 17, 130}, {0, 108, 16, 121}},
    {5, 5, 197, 202, 11, 11, 11, {210, 0, 221, 11}, {230, 0, 241, 11}, {0, 108, 16, 121}},
    {6, 7, 144, 150, 14, 14, 14, {154, 0, 168, 14}, {175, 0, 189, 14}, {0, 108, 16, 121}},
    {7, 7, 79, 86, 14, 15, 14, {100, 0, 115, 14}, {120, 0, 135, 14}, {0, 108, 16, 121}},
};

const FaderSkinStyle& FaderState::Style() const
{
    return g_FaderSkin[(m_nStyle >= 0 && m_nStyle < FADER_STYLE_COUNT) ? m_nStyle : 0];
}

void FaderState::ApplyStyle(int style)
{
    m_nStyle = style;
    const FaderSkinStyle& s = Style();
    // ApplyStyle leaves m_bComposed and m_bLayoutDone as they are; only Resize clears them.
    m_dTrackStart = s.trackMin;
    m_dTrackEnd = s.trackMax;
    m_dTrackCross = s.trackCross;
    m_nThumbW = s.thumbW;
    m_nThumbH = s.thumbH;
}

void FaderState::Resize(int w, int h)
{
    const FaderSkinStyle& s = Style();
    m_fScaleX = static_cast<float>(w) / static_cast<float>(s.designW);
    m_fScaleY = static_cast<float>(h) / static_cast<float>(s.designH);
    // Positions along the track take the factor of the track's own axis, and the cross position
    // takes the other one. Example: style 0 (11 x 132) in a 22 x 264 client gives factors 2 and 2,
    // a track from 250 to 10, and a cross position of 10.
    if (m_bVertical) {
        m_dTrackStart = s.trackMin * m_fScaleY;
        m_dTrackEnd = s.trackMax * m_fScaleY;
        m_dTrackCross = s.trackCross * m_fScaleX;
    } else {
        m_dTrackStart = s.trackMin * m_fScaleX;
        m_dTrackEnd = s.trackMax * m_fScaleX;
        m_dTrackCross = s.trackCross * m_fScaleY;
    }
    // Truncated toward zero, so the thumb can shrink to 0 pixels on a very small client.
    m_nThumbW = TruncToInt(s.thumbW * m_fScaleX);
    m_nThumbH = TruncToInt(s.thumbH * m_fScaleY);
    m_bComposed = 0;
    m_bLayoutDone = 0;
}

void FaderState::ClampValue() { m_nValue = ClampInt(m_nValue, m_nMin, m_nMax); }

void FaderState::SetPos(double x)
{
    // Not clamped to m_nMin..m_nMax; ClampValue does that separately.
    m_nValue = TruncToInt(m_nScale * x);
    m_bComposed = 0;
}

void FaderState::StepUp()
{
    // Below m_nCoarseFrom a step is m_dStep, and from it on ten times that. StepDown takes the
    // coarse step only strictly above the threshold. Example with step 1 and threshold 30000: up
    // from 30000 gives 30010, down from 30010 gives 30000, and down from 30000 gives 29999.
    const double step = m_nValue < m_nCoarseFrom ? m_dStep : 10 * m_dStep;
    m_nValue = TruncToInt(m_nValue + step);
    m_bComposed = 0;
}

void FaderState::StepDown()
{
    const double step = m_nValue > m_nCoarseFrom ? 10 * m_dStep : m_dStep;
    m_nValue = TruncToInt(m_nValue - step);
    m_bComposed = 0;
}

double FaderState::ThumbCentre() const
{
    // The fraction is taken from the value minus the minimum, so ranges with a positive
    // minimum run along the whole track too. An empty range sits at the minimum's end.
    const double span = static_cast<double>(m_nMax) - m_nMin;
    const double f = span != 0 ? (static_cast<double>(m_nValue) - m_nMin) / span : 0.0;
    // Example: min 0, max 100, value 50 on a track from 250 to 10 gives f = 0.5 and a centre at
    // 130; the minimum lies at 250, the track's start.
    return m_dTrackStart + (m_dTrackEnd - m_dTrackStart) * f;
}

int FaderState::ValueAt(double c) const
{
    const double track = m_dTrackEnd - m_dTrackStart;
    if (track == 0)
        return m_nMin;
    // Same mapping as ThumbCentre run backwards, truncated toward zero. Example on that track: c =
    // 130 gives (130-250)/(-240) = 0.5, which is value 50.
    return TruncToInt(((c - m_dTrackStart) / track) * (static_cast<double>(m_nMax) - m_nMin) + m_nMin);
}

RECT FaderState::ThumbRect() const
{
    const double p = ThumbCentre();
    RECT r;
    if (m_bVertical) {
        // The half size uses integer division, so for an odd thumb such as 11 the rectangle runs
        // from p-5 to p+6, with the extra pixel after the centre.
        r.top = TruncToInt(p - m_nThumbH / 2);
        r.left = TruncToInt(m_dTrackCross - m_nThumbW / 2);
    } else {
        r.left = TruncToInt(p - m_nThumbW / 2);
        r.top = TruncToInt(m_dTrackCross - m_nThumbH / 2);
    }
    r.right = r.left + m_nThumbW;
    r.bottom = r.top + m_nThumbH;
    return r;
}

std::vector<SkinPiece> FaderState::PaintPlan(int w, int h) const
{
    const FaderSkinStyle& s = Style();
    const double dW = s.designW, dH = s.designH, W = w, H = h;
    const double p = ThumbCentre();
    std::vector<SkinPiece> plan;
    if (w <= 0 || h <= 0 || m_fScaleX <= 0 || m_fScaleY <= 0)
        return plan;  // nothing to draw on an empty client
    if (m_bEnable) {
        if (m_bVertical) {
            // sp is the thumb centre in skin pixels. The track before the centre is taken from the
            // skin column at x 0 and the part after it from the column starting at x dW, so the
            // two sides of the thumb show different track images.
            const double sp = p / m_fScaleY;
            plan.push_back({{0, 0, dW, sp}, {0, 0, W, p}});
            plan.push_back({{dW, sp, dW, dH - sp}, {0, p, W, H - p}});
        } else {
            const double sp = p / m_fScaleX;
            plan.push_back({{0, 0, sp, dH}, {0, 0, p, H}});
            // Same split for a horizontal fader, with the second track image in the skin row
            // starting at y dH.
            plan.push_back({{sp, dH, dW - sp, dH}, {p, 0, W - p, H}});
        }
    } else {
        // Disabled: the whole of track A stretched over the client area.
        plan.push_back({{0, 0, dW, dH}, {0, 0, W, H}});
    }
    // Disabled takes precedence over focused.
    const RECT& r = !m_bEnable ? s.thumbDisabled : (m_bFocused ? s.thumbFocused : s.thumbNormal);
    // The thumb spans the whole client across the track and uses the same half-size offset as
    // ThumbRect. Its length along the track is the style's thumb size times the factor, unlike
    // m_nThumbW and m_nThumbH, which are truncated.
    if (m_bVertical)
        plan.push_back({{0, static_cast<double>(r.top), dW, static_cast<double>(RectHeight(r))},
                        {0, p - m_nThumbH / 2, W, s.thumbH * static_cast<double>(m_fScaleY)}});
    else
        plan.push_back(
            {{static_cast<double>(r.left), 0, static_cast<double>(RectWidth(r)), static_cast<double>(RectHeight(r))},
             {p - m_nThumbW / 2, 0, s.thumbW * static_cast<double>(m_fScaleX), H}});
    return plan;
}
