/*
 * Turns alignment flag bits into a caption layout and sizes the label's text box; both functions
 * depend only on their arguments.
 */
#include "controls/label_logic.h"

TextFormat TextFormatFromAlign(int align)
{
    TextFormat f;
    if (align & 0x02)
        f.horizontal = TextAlign::Far;
    else if (align & 0x01)
        f.horizontal = TextAlign::Centre;
    if (align & 0x08)
        f.vertical = TextAlign::Far;
    else if (align & 0x04)
        f.vertical = TextAlign::Centre;
    f.wrap = (align & 0x20) == 0;
    return f;
}

RectF LabelState::TextBox(int w, int h, double measuredW, double measuredH)
{
    // Example: a 100 x 20 client with text measured 120 wide gives x -10.5 and width 120, since
    // the box is 99 wide.
    RectF r{0, 0, static_cast<double>(w - 1), static_cast<double>(h - 1)};
    if (measuredW > r.w) {
        r.x -= (measuredW - r.w) / 2;
        r.w = measuredW;
    }
    if (measuredH > r.h) {
        r.y -= (measuredH - r.h) / 2;
        r.h = measuredH;
    }
    return r;
}
