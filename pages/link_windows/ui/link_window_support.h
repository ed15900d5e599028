// What the two link-group windows share in the window half: the look of their strip
// controls. The set-up runs once, when a control is made; the style (its fonts, which follow
// the window's smaller scale factor s) at every layout pass.
#pragma once

#include "controls/control_types.h"

#include <QString>

class CDC;
class CEQ_G_1;
class CGDI_Button;
class CMy_Edit_0;
class Czor_CStatic;

// A strip knob: horizontal, skin style 16, with its range, scale and value.
void SetUpLinkKnob(CEQ_G_1& knob, CDC* back, int index, int min, int max, int scale, int value);
// A strip value box: range, divisor 1, display type and format, the dark colours.
void SetUpLinkBox(CMy_Edit_0& box, int index, int min, int max, int value, int displayType, const char* format);
void StyleLinkBox(CMy_Edit_0& box, double s);
// A strip label over the window's background.
void SetUpLinkLabel(Czor_CStatic& label, CDC* back, bool bold);
void StyleLinkLabel(Czor_CStatic& label, double s);
// A strip button (a letter or the phase button) in a check state.
void SetUpLinkButton(CGDI_Button& button, CDC* back, int index, unsigned pngId, signed char check);
void StyleLinkButton(CGDI_Button& button, double s);
// Reset Link.
void SetUpResetButton(CGDI_Button& button, CDC* back);
void StyleResetButton(CGDI_Button& button, double s);
inline QString Utf8(const char* text) { return QString::fromUtf8(text); }
