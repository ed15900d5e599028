// What the two link-group windows share in the window half: the look of their strip
// controls and centring on the owner.
#pragma once

#include "controls/control_types.h"

#include <QString>

class CDC;
class CEQ_G_1;
class CGDI_Button;
class CMy_Edit_0;
class Czor_CStatic;
class QWidget;

// A strip knob: horizontal, skin style 16, with its range, scale and value.
void SetUpLinkKnob(CEQ_G_1& knob, CDC* back, int index, int min, int max, int scale, int value);
// A strip value box: range, divisor 1, display type and format, the dark colours and font.
void SetUpLinkBox(CMy_Edit_0& box, int index, int min, int max, int value, int displayType, const char* format);
// A strip label over the window's background.
void SetUpLinkLabel(Czor_CStatic& label, CDC* back, bool bold);
// A strip button (a letter or the phase button) in a check state.
void SetUpLinkButton(CGDI_Button& button, CDC* back, int index, unsigned pngId, signed char check);
// Reset Link.
void SetUpResetButton(CGDI_Button& button, CDC* back);
void CentreOnOwner(QWidget& window);
inline QString Utf8(const char* text) { return QString::fromUtf8(text); }
