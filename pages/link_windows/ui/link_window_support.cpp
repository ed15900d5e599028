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
    box.SetFormat(QString::fromLatin1(format));
    box.SetBackColour(0x141312);
    box.SetFocusBackColour(0x52341E);
    box.SetBorderColour(0x141312);
    box.SetTextStyle(12, PageBoxFace(), PAGE_BOX_TEXT);
}

void SetUpLinkLabel(Czor_CStatic& label, CDC* back, bool bold)
{
    label.SetWindowText(QStringLiteral(" "));
    label.SetBackDC(back);
    label.SetFontStyle(bold ? 1 : 0);
    label.SetTextStyle(11, LabelFace(), PAGE_LABEL_GREY, kLabelAlign);
}

void SetUpLinkButton(CGDI_Button& button, CDC* back, int index, unsigned pngId, signed char check)
{
    button.SetIndex(index);
    button.SetImage(back, pngId);
    button.SetTextStyle(12, PageUiFace(), PAGE_BUTTON_WHITE, kCaptionChecked, kCaptionAlign);
    button.SetCheckType(check);
}

void SetUpResetButton(CGDI_Button& button, CDC* back)
{
    button.SetIndex(0);
    button.SetImage(back, IDR_LARGE_BUTTON_PNG);
    button.SetTextStyle(12, PageUiFace(), PAGE_BUTTON_WHITE, PAGE_BUTTON_WHITE, kCaptionAlign);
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
