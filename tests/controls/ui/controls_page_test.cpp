// A page of every control on the drawn skins, rendered offscreen twice: as the window
// system shows it (controls_page.png) and as a dialog composes it from PaintTo
// (controls_page_composed.png), both in the build folder's test-output for review.
#include "controls/skins/skin_manifest.h"
#include "controls/skins/ui/skin_painter.h"
#include "controls/ui/combo_box.h"
#include "controls/ui/fader.h"
#include "controls/ui/image_button.h"
#include "controls/ui/label.h"
#include "controls/ui/mem_dc.h"
#include "controls/ui/slider.h"
#include "controls/ui/value_box.h"
#include "controls/value_grids.h"
#include "platform/ui/message_window.h"
#include "support/recording_parent.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The page size, the caption colours for a button's normal and on states, and the font face used
// for all text.
constexpr int kW = 760, kH = 440;
constexpr ARGB kCaption = 0xFFFAFAFA, kCaptionOn = 0xFF101418;
const QString kFace = QStringLiteral("DejaVu Sans");

// A frameless recording dialog that owns the background picture and creates every control on it.
// Each control is kept in a typed list so that Compose and the test can reach it by kind.
class ControlsPage : public RecordingParent {
public:
    ControlsPage() : RecordingParent(kW, kH)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        // The background is painted before Build, because each control is handed Back() as it is
        // set up.
        m_back.Create(nullptr, 0, 0, kW, kH);
        QPainter p(&m_back.m_dc.Image());
        // A vertical gradient, a darker 30-pixel header band, and a frame around the EQ area at
        // (8, 150), 460 x 280.
        QLinearGradient g(0, 0, 0, kH);
        g.setColorAt(0, SkinColours::Page.lighter(125));
        g.setColorAt(1, SkinColours::Page);
        p.fillRect(QRect(0, 0, kW, kH), g);
        p.fillRect(QRect(0, 0, kW, 30), SkinColours::Face.darker(130));
        p.setPen(SkinColours::FaceBorder);
        p.drawRect(QRect(8, 150, 460, 280));
        p.end();
        Build();
    }

    // The picture that each control is given and that Compose copies first.
    CDC* Back() { return &m_back.m_dc; }

    // The dialog's own composition: background, then every control that has PaintTo.
    QImage Compose()
    {
        RECT rc{0, 0, kW, kH};
        CMemDcClass buffer(this, &rc);
        buffer.CopyFrom(Back(), 0, 0, kW, kH);
        for (auto* l : labels)
            l->PaintTo(&buffer.m_dc);
        for (auto* b : buttons)
            b->PaintTo(&buffer.m_dc);
        for (auto* c : combos)
            c->PaintTo(&buffer.m_dc);
        for (auto* f : faders)
            f->PaintTo(&buffer.m_dc);
        for (auto* v : boxes)
            v->PaintTo(&buffer.m_dc);
        // The image is copied because the buffer goes away when Compose returns.
        return buffer.m_dc.Image().copy();
    }

    std::vector<Czor_CStatic*> labels;
    std::vector<CGDI_Button*> buttons;
    std::vector<CZor_ComboBox*> combos;
    std::vector<CEQ_G_1*> faders;
    std::vector<CMy_Edit_0*> boxes;
    CEA_Zor2* slider = nullptr;

protected:
    // The dialog paints only its background; the controls are child widgets that paint themselves,
    // and grab captures them that way.
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_back.m_dc.Image()); }

private:
    // Make allocates a control of type T, records it in the given list and returns it for setup.
    template <typename T>
    T* Make(std::vector<T*>& list)
    {
        auto* c = new T;
        list.push_back(c);
        return c;
    }

    Czor_CStatic* Label(const RECT& rc, const QString& text, int size, int align)
    {
        auto* l = Make(labels);
        l->Create(this, rc, 13225);
        l->SetBackDC(Back());
        l->SetTextStyle(size, kFace, 0xFFDCE0E6, align);
        l->SetText(text);
        return l;
    }

    // SetIndex stores the button's position in the list, and failure messages use it to name the
    // button.
    CGDI_Button* Button(const RECT& rc, UINT png, const QString& caption, signed char check, float size = 12)
    {
        auto* b = Make(buttons);
        b->Create(this, rc, 8624);
        b->SetImage(Back(), png);
        b->SetTextStyle(size, kFace, kCaption, kCaptionOn, 0x25);
        b->SetCaption(caption);
        b->SetCheckType(check);
        b->SetIndex(static_cast<int>(buttons.size()) - 1);
        return b;
    }

    // The items are added before SetCurSel, so the chosen index refers to an existing item.
    CZor_ComboBox* Combo(const RECT& rc, UINT png, int style, const QStringList& items, int sel)
    {
        auto* c = Make(combos);
        c->Create(this, rc, 0x3EFC);
        c->SetSkin(Back(), png, style);
        c->SetTextColour(RGB(0xFA, 0xFA, 0xFA));
        c->SetFace(kFace);
        for (const QString& s : items)
            c->AddString(s);
        c->SetCurSel(sel);
        return c;
    }

    // The raw value is set after the range it belongs to.
    CEQ_G_1* Fader(const RECT& rc, int style, UINT png, bool vertical, int min, int max, int value)
    {
        auto* f = Make(faders);
        f->Create(this, rc, 10024);
        f->SetSkin(style, Back(), png);
        f->SetVertical(vertical);
        f->SetRange(min, max);
        f->SetRawValue(value);
        return f;
    }

    // Each box gets a text style, colours, a display type, a pattern, a divisor, a range and a raw
    // value, in that order.
    CMy_Edit_0* Box(const RECT& rc, int type, const char* format, int divisor, int min, int max, int value)
    {
        auto* v = Make(boxes);
        v->Create(this, rc, 5024);
        v->SetTextStyle(11, kFace, RGB(0xFA, 0xFA, 0xFA));
        v->SetBackColour(RGB(0x22, 0x26, 0x2C));
        v->SetBorderColour(RGB(0x44, 0x4B, 0x56));
        v->SetDisplayType(type);
        v->SetFormat(QString::fromUtf8(format));
        v->SetDivisor(divisor);
        v->SetRange(min, max);
        v->SetRawValue(value);
        return v;
    }

    void Build()
    {
        // The header holds a title label, three small buttons at the right edge (the last one
        // hovered), and captioned buttons in push, on and off states.
        Label(RECT{12, 6, 300, 24}, QStringLiteral("TALO XR480 — controls"), 14, 0x24);
        Button(RECT{688, 4, 710, 26}, 156, QString(), CHECK_PUSH);
        Button(RECT{712, 4, 734, 26}, 155, QString(), CHECK_PUSH);
        Button(RECT{736, 4, 758, 26}, 154, QString(), CHECK_PUSH)->SetHover(true);
        Button(RECT{330, 5, 406, 25}, 192, QStringLiteral("Memory"), CHECK_PUSH);
        Button(RECT{410, 5, 486, 25}, 192, QStringLiteral("Option"), CHECK_ON);
        Button(RECT{490, 3, 562, 27}, 182, QStringLiteral("   Mem"), CHECK_OFF);
        Button(RECT{580, 3, 680, 27}, 195, QStringLiteral("connected"), CHECK_PUSH);

        // Channel strip: select and type buttons, mute, phase, level fader and box.
        for (int ch = 0; ch < 3; ++ch) {
            // The strips are 158 pixels apart. Channel 3 sits at the -600 minimum, so its box is
            // shown with DISPLAY_OFF_AT_MIN; the others get 0 and -120.
            const int x = 12 + 158 * ch;
            Button(RECT{x, 40, x + 45, 64}, 141, QStringLiteral("CH%1").arg(ch + 1), ch == 0 ? CHECK_ON : CHECK_OFF);
            Button(RECT{x + 45, 40, x + 141, 64}, 144,
                   ch == 0 ? QStringLiteral("FL-Tweeter") : QStringLiteral("FR-MID"), CHECK_OFF, 11);
            Button(RECT{x, 72, x + 42, 92}, 151, QString(), ch == 1 ? CHECK_ON : CHECK_OFF);
            Button(RECT{x + 46, 72, x + 88, 92}, 152, ch == 2 ? QStringLiteral("180'") : QStringLiteral("0'"),
                   ch == 2 ? CHECK_ON : CHECK_OFF);
            Box(RECT{x + 92, 72, x + 140, 92}, DISPLAY_OFF_AT_MIN, "%0.1fdB", 10, -600, 0, ch == 2 ? -600 : -120 * ch);
            Fader(RECT{x, 100, x + 150, 111}, 15, IDR_CHAN_FADER_PNG, false, -600, 0, ch == 2 ? -600 : -120 * ch)
                ->resize(150, 11);
        }
        Button(RECT{486, 40, 576, 66}, 199, QStringLiteral("Reset Out"), CHECK_PUSH);
        Button(RECT{580, 40, 670, 66}, 199, QStringLiteral("Link Out"), CHECK_ON);
        Button(RECT{674, 40, 764, 66}, 199, QStringLiteral("Lock Out"), CHECK_OFF)->setEnabled(false);
        Button(RECT{490, 74, 523, 97}, 136, QString(), CHECK_OFF);
        Button(RECT{530, 74, 563, 97}, 139, QString(), CHECK_ON);
        Button(RECT{570, 70, 593, 103}, 137, QString(), CHECK_OFF);
        Button(RECT{600, 70, 623, 103}, 196, QString(), CHECK_ON);
        // Six lettered buttons 21 pixels apart, 'A' to 'F', with only 'B' on.
        for (int k = 0; k < 6; ++k)
            Button(RECT{630 + 21 * k, 76, 650 + 21 * k, 95}, 203, QString(QChar('A' + k)),
                   k == 1 ? CHECK_ON : CHECK_OFF, 10);
        Combo(RECT{490, 112, 551, 133}, 187, 5, {QStringLiteral("Ms"), QStringLiteral("Cm"), QStringLiteral("Inch")},
              1);
        Box(RECT{560, 112, 608, 132}, DISPLAY_SAMPLES_MS, "%0.3f", 1, 0, 960, 195);
        Box(RECT{612, 112, 660, 132}, DISPLAY_SAMPLES_CM, "%0.2f", 1, 0, 960, 195);
        Box(RECT{664, 112, 712, 132}, DISPLAY_SAMPLES_INCH, "%0.2f", 1, 0, 960, 195);

        // EQ: band faders with bypass toggles and gain, frequency and Q boxes.
        for (int b = 0; b < 12; ++b) {
            // The bands are 37 pixels apart. The gain is round(150 sin(0.7 b)), which stays inside
            // the ±200 range. Bands 3 and 8 have their toggle off, frequencies use table entries
            // 4, 6, ... 26, and Q raw values run 110 + 15 b.
            const int x = 22 + 37 * b;
            const int gain = static_cast<int>(std::lround(150 * std::sin(b * 0.7)));
            Fader(RECT{x + 6, 160, x + 17, 292}, 0, IDR_EQ_FADER_PNG, true, -200, 200, gain)->SetIndex(b);
            Button(RECT{x + 4, 298, x + 18, 312}, 135, QString(), b % 5 == 3 ? CHECK_OFF : CHECK_ON);
            Box(RECT{x - 2, 318, x + 33, 334}, 6, "%0.1f", 10, -200, 200, gain);
            Box(RECT{x - 2, 338, x + 33, 354}, DISPLAY_FREQ_OFF, "%0.0f", 1, 19, 20000,
                g_IsoBandFrequencies[b * 2 + 4]);
            Box(RECT{x - 2, 358, x + 33, 374}, DISPLAY_Q_GRID, "%0.3f", 1, 0, 295, 110 + 15 * b);
        }
        // The last band's fader is disabled so that its disabled drawing is on the page.
        faders.back()->SetEnableFlag(false);
        Button(RECT{20, 392, 84, 418}, 145, QStringLiteral("GEQ"), CHECK_OFF);
        // The CJK captions put non-Latin text through kFace.
        Button(RECT{88, 392, 152, 418}, 145, QStringLiteral("复位"), CHECK_PUSH);
        Button(RECT{156, 392, 220, 418}, 145, QStringLiteral("直通"), CHECK_ON);
        Combo(RECT{230, 396, 305, 415}, IDR_EQ_COMBO_PNG, 4,
              {QStringLiteral("Link_Ril"), QStringLiteral("Bassel"), QStringLiteral("Butter_w")}, 2);
        Combo(RECT{312, 396, 387, 415}, IDR_EQ_COMBO_PNG, 4, {QStringLiteral("6dB/Oct"), QStringLiteral("12dB/Oct")},
              1);
        Box(RECT{392, 396, 460, 416}, 11, "%0.1f dBu", 10, -300, 60, -123);

        // Mixer cells, link-group knob and the main window's slider.
        for (int r = 0; r < 4; ++r) {
            // The mixer rows are 34 pixels apart, with raw values 10, 35, 60 and 85.
            const int y = 160 + 34 * r;
            Button(RECT{490, y, 524, y + 17}, 172, QString(), r % 2 ? CHECK_OFF : CHECK_ON);
            Fader(RECT{530, y + 2, 616, y + 16}, 17, IDR_MIX_FADER_PNG, false, 0, 100, 25 * r + 10);
            Box(RECT{622, y, 660, y + 17}, DISPLAY_PLAIN, "%0.0f", 1, 0, 100, 25 * r + 10);
        }
        Fader(RECT{490, 300, 640, 314}, 16, IDR_STRIP_FADER_PNG, false, 0, 960, 300);
        Box(RECT{646, 298, 706, 316}, DISPLAY_BALANCE, "%0.0f", 1, 0, 100, 40);
        Button(RECT{490, 326, 544, 352}, 201, QStringLiteral("Gate"), CHECK_ON);
        Button(RECT{550, 328, 588, 351}, 205, QStringLiteral("0'"), CHECK_OFF);
        Label(RECT{490, 362, 600, 378}, QStringLiteral("Volume: -12"), 11, 0x24);
        // The slider is set up like the master volume slider: -60 to 6, fine limit at -60, value
        // -12.
        slider = new CEA_Zor2;
        slider->Create(this, RECT{490, 380, 660, 399}, 3024);
        slider->SetSkin(Back());
        slider->SetRange(-60, 6);
        slider->SetFineLimit(-60);
        slider->SetValue(-12);
        // This combo is forced into its focused frame.
        Combo(RECT{670, 380, 745, 399}, IDR_EQ_COMBO_PNG, 4, {QStringLiteral("Atk*16")}, 0)->SetFocused(true);
    }

    CMemDcClass m_back;
};

TEST(ControlsPage, RendersEveryControlAndComposesLikeTheScreen)
{
    ControlsPage page;
    page.show();
    // The grab must wait for these size passes, or it would capture the controls before their
    // layout.
    ev::Pump();  // queued size passes of the faders and the slider
    const QImage shown = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage composed = page.Compose();

    // The output folder comes from the build definition and is created if it is missing.
    const QString dir = QStringLiteral(ORVAN_TEST_OUTPUT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(shown.save(dir + QStringLiteral("/controls_page.png")));
    ASSERT_TRUE(composed.save(dir + QStringLiteral("/controls_page_composed.png")));

    // What a dialog composes from PaintTo is what the controls show on screen.
    auto same = [&](const QWidget* w) {
        const QRect r = w->geometry();
        return shown.copy(r) == composed.copy(r);
    };
    for (auto* b : page.buttons)
        EXPECT_TRUE(same(b)) << "button " << b->Index();
    for (auto* f : page.faders)
        EXPECT_TRUE(same(f)) << "fader at " << f->x() << "," << f->y();
    for (auto* c : page.combos)
        EXPECT_TRUE(same(c)) << "combo at " << c->x() << "," << c->y();
    for (auto* l : page.labels)
        EXPECT_TRUE(same(l)) << "label at " << l->x() << "," << l->y();
    // Controls are not all background: the skins were drawn.
    EXPECT_NE(shown.copy(page.faders[0]->geometry()), page.Back()->Image().copy(page.faders[0]->geometry()));
}

}  // namespace
