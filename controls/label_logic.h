// Text placement of the label (Czor_CStatic) and the caption format shared with the button.
#pragma once

#include "controls/control_types.h"

#include <QString>

enum class TextAlign { Near, Centre, Far };

// How a caption is laid out for a set of alignment flags (0x01 centre, 0x02 far, 0x04
// centre vertically, 0x08 far vertically, 0x20 single line; far wins over centre; other
// bits are ignored).
struct TextFormat {
    TextAlign horizontal = TextAlign::Near;
    TextAlign vertical = TextAlign::Near;
    bool wrap = true;
};
TextFormat TextFormatFromAlign(int align);

struct LabelState {
    QString m_strText;
    float m_fFontSize = 12.0f;
    ARGB m_crText = 0xFF000000;
    QString m_strFace = QStringLiteral("宋体");
    int m_nFontStyle = 0;
    int m_nAlign = 0;
    BYTE m_bComposed = 0;
    BYTE m_bLayoutDone = 0;  // 0 after a move or a resize: the next paint makes a new picture
    BYTE m_bDraw = 1;
    ARGB m_crFill = 0;

    // Layout box of the text on a client of w x h, after measuring the text in the box
    // (0, 0, w - 1, h - 1): a text wider or taller than the box is centred on it and
    // overflows both edges equally.
    static RectF TextBox(int w, int h, double measuredW, double measuredH);
    bool DrawsFill() const { return ArgbAlpha(m_crFill) != 0; }
};
