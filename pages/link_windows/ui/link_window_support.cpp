/*
 * Configures the strip controls of the link windows in two steps. Each SetUp function gives a
 * control its index, its skin image on the shared background and its range and value. Each Style
 * function only sets the font size, the design size times s, so it can run on every layout pass.
 * Boxes and labels truncate that size to whole points, while buttons get it as a float: at s =
 * 0.75 a box gets 9, a label 11 × 0.75 = 8.25 → 8, and a button 9.0.
 */
#include "pages/link_windows/ui/link_window_support.h"

#include "controls/skins/skin_manifest.h"
#include "controls/ui/fader.h"
#include "controls/ui/image_button.h"
#include "controls/ui/label.h"
#include "controls/ui/value_box.h"
#include "pages/common/page_colours.h"
#include "pages/common/page_faces.h"

namespace {

constexpr int kKnobStyle = 16;
constexpr int kLabelAlign = 0x50000025;
constexpr ARGB kCaptionChecked = 0xFFFF0000;
constexpr int kCaptionAlign = 0x25;

// A function-local static, built on the first call and returned by reference, so every label
// shares one QString.
const QString& LabelFace()
{
    static const QString face = QStringLiteral("Arial Bold");
    return face;
}

}  // namespace

void SetUpLinkKnob(CEQ_G_1& knob, CDC* back, int index, int min, int max, int scale, int value)
{
    knob.SetIndex(index);
    knob.SetVertical(false);
    knob.SetSkin(kKnobStyle, back, IDR_STRIP_FADER_PNG);
    knob.SetRange(min, max);
    knob.SetScale(scale);
    knob.SetRawValue(value);
}

void SetUpLinkBox(CMy_Edit_0& box, int index, int min, int max, int value, int displayType, const char* format)
{
    box.SetIndex(index);
    box.SetRange(min, max);
    box.SetDivisor(1);
    box.SetRawValue(value);
    box.SetDisplayType(displayType);
    // fromLatin1 maps each byte to one character, so a format with UTF-8 multi-byte text would
    // come out garbled.
    box.SetFormat(QString::fromLatin1(format));
    // Background and border get the same colour, so the border does not stand out; only focus
    // changes the background.
    box.SetBackColour(0x141312);
    box.SetFocusBackColour(0x52341E);
    box.SetBorderColour(0x141312);
}

void StyleLinkBox(CMy_Edit_0& box, double s) { box.SetTextStyle(TruncToInt(12 * s), PageBoxFace(), PAGE_BOX_TEXT); }

void SetUpLinkLabel(Czor_CStatic& label, CDC* back, bool bold)
{
    label.SetWindowText(QStringLiteral(" "));
    label.SetBackDC(back);
    // bold maps to font style 1, otherwise 0.
    label.SetFontStyle(bold ? 1 : 0);
}

void StyleLinkLabel(Czor_CStatic& label, double s)
{
    label.SetTextStyle(TruncToInt(11 * s), LabelFace(), PAGE_LABEL_GREY, kLabelAlign);
}

void SetUpLinkButton(CGDI_Button& button, CDC* back, int index, unsigned pngId, signed char check)
{
    button.SetIndex(index);
    button.SetImage(back, pngId);
    button.SetCheckType(check);
}

void StyleLinkButton(CGDI_Button& button, double s)
{
    // The second colour differs from the first here, while StyleResetButton passes the same white
    // for both.
    button.SetTextStyle(static_cast<float>(12 * s), PageUiFace(), PAGE_BUTTON_WHITE, kCaptionChecked, kCaptionAlign);
}

void SetUpResetButton(CGDI_Button& button, CDC* back)
{
    // Always index 0, and unlike SetUpLinkButton no check type is set.
    button.SetIndex(0);
    button.SetImage(back, IDR_LARGE_BUTTON_PNG);
}

void StyleResetButton(CGDI_Button& button, double s)
{
    button.SetTextStyle(static_cast<float>(12 * s), PageUiFace(), PAGE_BUTTON_WHITE, PAGE_BUTTON_WHITE, kCaptionAlign);
}
