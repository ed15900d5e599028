/*
 * Lays out the skinned combo box from a table of design sizes, tracks which item it shows and
 * picks the skin frame to draw. Layout derives one scale from the client width that the text
 * rectangle and FrameDest share, and the selection calls clear m_bComposed for a repaint.
 */
#include "controls/combo_logic.h"

#include <algorithm>

const ComboSkinStyle g_ComboSkin[COMBO_STYLE_COUNT] = {
    {70, 15, {0, 0, 60, 15}}, {169, 19, {4, 1, 151, 18}}, {100, 22, {6, 1, 80, 20}},
    {70, 22, {1, 1, 60, 22}}, {75, 19, {4, 0, 63, 18}},   {61, 21, {1, 1, 49, 17}},
};

const ComboSkinStyle& ComboState::Style() const
{
    // An unknown style falls back to style 0.
    return g_ComboSkin[(m_nStyle >= 0 && m_nStyle < COMBO_STYLE_COUNT) ? m_nStyle : 0];
}

void ComboState::Layout(int clientW)
{
    const ComboSkinStyle& s = Style();
    // The scale comes from the width alone: style 1 (169 wide) on a 338-wide client gives 2, so
    // the text rectangle becomes 8,2,302,36.
    m_dScale = static_cast<double>(clientW) / s.designW;
    m_rcText = RECT{TruncToInt(s.text.left * m_dScale), TruncToInt(s.text.top * m_dScale),
                    TruncToInt(s.text.right * m_dScale), TruncToInt(s.text.bottom * m_dScale)};
    m_bLayoutDone = 1;
}

int ComboState::ListRows(int faceHeight, int rowHeight, int fallback) const
{
    if (m_nDropHeight <= 0 || rowHeight <= 0)
        return fallback;
    // A drop height of 200, face 22 and rows of 18 give 9 rows, never fewer than 1.
    return std::max(1, (m_nDropHeight - faceHeight) / rowHeight);
}

int ComboState::ShownIndex(int count)
{
    if (m_bNothing)
        return -1;
    if (m_nCurSel < 0 || m_nCurSel >= count)
        m_nCurSel = 0;
    return m_nCurSel;
}

void ComboState::SetCurSel(int index, int count)
{
    // A negative index is kept; ShownIndex later resets it to 0.
    m_nCurSel = (index >= count) ? 0 : index;
    m_bNothing = 0;
    m_bComposed = 0;
}

void ComboState::OnSelChange(int listSelection)
{
    m_nCurSel = listSelection < 0 ? 0 : listSelection;
    m_bNothing = 0;
    m_bComposed = 0;
}

void ComboState::ShowNothing()
{
    m_bNothing = 1;
    m_bComposed = 0;
}

RectF ComboState::FrameSource() const
{
    const ComboSkinStyle& s = Style();
    // The focused frame lies one design width to the right of the unfocused one.
    return RectF{m_bFocused >= 1 ? static_cast<double>(s.designW) : 0.0, 0, static_cast<double>(s.designW),
                 static_cast<double>(s.designH)};
}

RectF ComboState::FrameDest() const
{
    const ComboSkinStyle& s = Style();
    return RectF{0, 0, s.designW * m_dScale, s.designH * m_dScale};
}
