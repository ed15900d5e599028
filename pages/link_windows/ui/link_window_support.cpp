#include "pages/link_windows/ui/link_window_support.h"

#include "controls/skins/skin_manifest.h"
#include "controls/ui/fader.h"
#include "controls/ui/image_button.h"
#include "controls/ui/label.h"
#include "controls/ui/value_box.h"

namespace {

constexpr int kKnobStyle = 16;
constexpr UINT kResetPng = 199;
constexpr ARGB kLabelColour = 0xFFBAC2D0;
constexpr int kLabelAlign = 0x50000025;
constexpr ARGB kCaptionNormal = 0xFFFFFFFF;
constexpr ARGB kCaptionChecked = 0xFFFF0000;
constexpr int kCaptionAlign = 0x25;

const QString& LabelFace()
{
    static const QString face = QStringLiteral("Arial Bold");
    return face;
}
const QString& ButtonFace()
{
    static const QString face = QStringLiteral("微软雅黑");
    return face;
}
const QString& BoxFace()
{
    static const QString face = QStringLiteral("黑体");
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
    box.SetFormat(QString::fromLatin1(format));
    box.SetBackColour(0x141312);
    box.SetFocusBackColour(0x52341E);
    box.SetBorderColour(0x141312);
    box.SetTextStyle(12, BoxFace(), 0xFAFAFF);
}

void SetUpLinkLabel(Czor_CStatic& label, CDC* back, bool bold)
{
    label.SetWindowText(QStringLiteral(" "));
    label.SetBackDC(back);
    label.SetFontStyle(bold ? 1 : 0);
    label.SetTextStyle(11, LabelFace(), kLabelColour, kLabelAlign);
}

void SetUpLinkButton(CGDI_Button& button, CDC* back, int index, unsigned pngId, signed char check)
{
    button.SetIndex(index);
    button.SetImage(back, pngId);
    button.SetTextStyle(12, ButtonFace(), kCaptionNormal, kCaptionChecked, kCaptionAlign);
    button.SetCheckType(check);
}

void SetUpResetButton(CGDI_Button& button, CDC* back)
{
    button.SetIndex(0);
    button.SetImage(back, kResetPng);
    button.SetTextStyle(12, ButtonFace(), kCaptionNormal, kCaptionNormal, kCaptionAlign);
}

void CentreOnOwner(QWidget& window)
{
    const QWidget* owner = window.parentWidget();
    if (!owner)
        return;
    QRect r = window.frameGeometry();
    r.moveCenter(owner->frameGeometry().center());
    window.move(r.topLeft());
}
