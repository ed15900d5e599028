/*
 * Keeps the editor's group array and circle rectangles. PlaceCircles fills m_rcCircle, and
 * HitCircle, Join and Leave read it, so circles must be placed before clicks are tested. Join and
 * Leave edit m_nGroup directly; Accepts and Links read it back.
 */
#include "pages/channel/link_group_editor.h"

#include <cmath>

namespace {

constexpr double kEighthPi = 0.39269908169872375;

RECT CircleAt(int cx, int cy)
{
    // Half of the 20-pixel size, so the rectangle is centred on (cx, cy) and is exactly 20 x 20.
    const int h = JOINT_CIRCLE_SIZE / 2;
    return RECT{cx - h, cy - h, cx + h, cy + h};
}

}  // namespace

int LinkGroupEditor::Count() const { return ClampInt(m_nCount, 0, OUTPUT_CHANNELS); }

bool LinkGroupEditor::HasCurrent() const { return m_nCurrent >= 1 && m_nCurrent <= Count(); }

void LinkGroupEditor::PlaceCircles(int clientW, int clientH)
{
    const int cx = clientW / 2;
    const int cy = clientH / 2;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        // The current channel's own slot on the ring stays empty. Channel 0 lands at (cx - 150,
        // cy), and channel 4 at (cx, cy - 150), directly above the centre.
        if (i + 1 == m_nCurrent) {
            m_rcCircle[i] = CircleAt(cx, cy);
            continue;
        }
        const double a = i * kEighthPi;
        m_rcCircle[i] = CircleAt(cx - TruncToInt(JOINT_RING_RADIUS * std::cos(a)),
                                 cy - TruncToInt(JOINT_RING_RADIUS * std::sin(a)));
    }
}

int LinkGroupEditor::HitCircle(int x, int y) const
{
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (PtInRect(m_rcCircle[i], x, y) && i + 1 != m_nCurrent)
            return i;
    return -1;
}

bool LinkGroupEditor::Join(int x, int y)
{
    if (!HasCurrent())
        return false;
    const int i = HitCircle(x, y);
    if (i < 0)
        return false;
    // Setting the current channel's entry as well makes it a head, which Links requires before it
    // draws any of its lines.
    m_nGroup[m_nCurrent - 1] = m_nCurrent;
    m_nGroup[i] = m_nCurrent;
    return true;
}

bool LinkGroupEditor::Leave(int x, int y)
{
    if (!HasCurrent())
        return false;
    const int i = HitCircle(x, y);
    if (i < 0)
        return false;
    m_nGroup[i] = 0;
    return true;
}

bool LinkGroupEditor::Accepts() const
{
    if (!HasCurrent())
        return false;
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (m_nGroup[i] == m_nCurrent)
            return true;
    return false;
}

std::vector<std::pair<int, int>> LinkGroupEditor::Links() const
{
    std::vector<std::pair<int, int>> out;
    const int n = Count();
    for (int e = 0; e < n; ++e) {
        if (m_nGroup[e] != e + 1)
            continue;
        for (int i = 0; i < n; ++i)
            if (i != e && m_nGroup[i] == e + 1)
                out.emplace_back(e, i);
    }
    return out;
}
