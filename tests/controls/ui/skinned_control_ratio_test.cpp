// The controls on a screen at device-pixel ratio 2 (tests/support/test_screens.h): each
// composes its picture at that ratio, so that its grab holds twice the pixels each way of its
// grab at ratio 1 and the edges of its text are as sharp there, and a window moved to a
// screen of another ratio composes again. Pictures at ratio 2 are kept as test artefacts.
#include "controls/graph/ui/scope_widget.h"
#include "controls/skins/skin_manifest.h"
#include "controls/ui/combo_box.h"
#include "controls/ui/image_button.h"
#include "controls/ui/label.h"
#include "controls/ui/value_box.h"
#include "support/recording_parent.h"
#include "support/test_screens.h"
#include "support/text_edges.h"

#include <QDir>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window on one of the test screens, holding the control under test.
struct Host {
    explicit Host(const testscreens::ScreenSpec& spec, QSize size = QSize(640, 300))
    {
        QScreen* screen = testscreens::Find(spec);
        EXPECT_TRUE(screen) << spec.name;
        if (screen) {
            window.setScreen(screen);
            window.move(screen->availableGeometry().topLeft() + QPoint(10, 10));
        }
        window.resize(size);
        window.show();
        ev::Pump(4);
    }
    RecordingParent window;
};

// One control: made on a window, with the rectangle of its text in its own pixels.
struct Case {
    const char* name;
    std::function<QRect(QWidget& parent)> make;  // returns the control's text rectangle
};

QWidget* Only(QWidget& parent) { return parent.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly); }

const Case kCases[] = {
    {"label",
     [](QWidget& parent) {
         auto* label = new Czor_CStatic;
         label->Create(&parent, RECT{10, 10, 190, 34}, 3824);
         label->SetTextStyle(14, QStringLiteral("微软雅黑"), 0xFF202020, 0x25);
         label->SetText(QStringLiteral("CH12 GROUP -12.5dB"));
         return QRect(0, 0, 180, 24);
     }},
    {"value box",
     [](QWidget& parent) {
         auto* box = new CMy_Edit_0;
         box->Create(&parent, RECT{10, 10, 90, 30}, 4034);
         box->SetRange(0, 20000);
         box->SetDivisor(1);
         box->SetFormat(QStringLiteral("%0.0fHz"));
         box->SetRawValue(12500);
         box->SetBackColour(0x141312);
         box->SetBorderColour(0x141312);
         box->SetTextStyle(14, QStringLiteral("黑体"), 0xFAFAFF);
         return QRect(1, 1, 78, 18);
     }},
    {"button",
     [](QWidget& parent) {
         auto* button = new CGDI_Button;
         button->Create(&parent, RECT{10, 10, 130, 40}, 10024);
         button->SetImage(nullptr, IDR_LARGE_BUTTON_PNG);
         button->SetTextStyle(14, QStringLiteral("微软雅黑"), 0xFFFFFFFF, 0xFFFFFFFF, 0x25);
         button->SetWindowText(QStringLiteral("Reset Link"));
         return QRect(15, 6, 90, 18);
     }},
    {"combo box",
     [](QWidget& parent) {
         auto* combo = new CZor_ComboBox;
         combo->Create(&parent, RECT{10, 10, 160, 48}, 7024);
         combo->SetSkin(nullptr, IDR_EQ_COMBO_PNG, 4);
         combo->SetFontHeight(28);
         combo->SetTextColour(0xFAFAFA);
         combo->AddString(QStringLiteral("Butter_w"));
         combo->SetCurSel(0);
         combo->Compose();
         const RECT t = combo->TextRect();
         return QRect(t.left, t.top, t.right - t.left, t.bottom - t.top);
     }},
    {"graph",
     [](QWidget& parent) {
         auto* graph = new CZor_ScopeALL;
         graph->Create(&parent, RECT{10, 10, 610, 290}, 6024);
         graph->SetFrequencyLimits(SCOPE_LIMIT_HP, 19, 20000);
         graph->SetFrequencyLimits(SCOPE_LIMIT_LP, 20, 20000);
         graph->SetFrequencyLimits(SCOPE_LIMIT_BANDS, 20, 20000);
         graph->Setup();
         graph->CreateChannelLegend();
         ev::Pump(2);
         // The gain labels left of the plot.
         const RECT plot = graph->Model().m_rcPlot;
         return QRect(0, plot.top, plot.left, plot.bottom - plot.top);
     }},
};

QRect InPixels(const QRect& r, int ratio) { return QRect(r.topLeft() * ratio, r.size() * ratio); }

void Save(const QImage& image, const std::string& name)
{
    QDir().mkpath(QStringLiteral(ORVAN_TEST_OUTPUT_DIR));
    const QString file = QString::fromStdString(name).replace(QLatin1Char(' '), QLatin1Char('_'));
    EXPECT_TRUE(image.save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/ratio2_") + file + ".png"));
}

// The same control at ratio 1 and at ratio 2: twice the pixels, text edges as sharp.
void ExpectSharpAtRatio2(const QImage& one, const QImage& two, const QRect& text, const std::string& name)
{
    ASSERT_EQ(two.size(), one.size() * 2) << name;
    const textedges::Edges e1 = textedges::Measure(one, text);
    const textedges::Edges e2 = textedges::Measure(two, InPixels(text, 2));
    ASSERT_GT(e1.count, 10) << name << ": text at ratio 1";
    // About four times the ink, and every edge of ratio 1 there twice over.
    EXPECT_GT(e2.ink, 3 * e1.ink) << name;
    EXPECT_GT(e2.count, e1.count) << name;
    // A picture of ratio 1 stretched to 2 takes twice the pixels for each step.
    EXPECT_LE(e2.meanWidth, e1.meanWidth * 1.3 + 0.1)
        << name << ": " << e2.meanWidth << " pixels a step at ratio 2, " << e1.meanWidth << " at ratio 1";
}

TEST(ControlsAtRatio2, EachComposesAtTheRatioWithTextAsSharp)
{
    for (const Case& c : kCases) {
        Host one(testscreens::kDesktop);
        Host two(testscreens::kScale2);
        ASSERT_EQ(two.window.devicePixelRatioF(), 2.0);
        const QRect text = c.make(one.window);
        c.make(two.window);
        ev::Pump(4);
        QWidget* control1 = Only(one.window);
        QWidget* control2 = Only(two.window);
        ASSERT_TRUE(control1 && control2);
        const QImage grab1 = control1->grab().toImage();
        const QImage grab2 = control2->grab().toImage();
        Save(grab2, c.name);
        ExpectSharpAtRatio2(grab1, grab2, text, c.name);
    }
}

// A window moved from a screen at ratio 1 to one at ratio 2 draws its controls again at 2.
TEST(ControlsAtRatio2, AWindowMovedToAScreenOfRatio2ComposesAgain)
{
    for (const Case& c : kCases) {
        Host host(testscreens::kDesktop);
        const QRect text = c.make(host.window);
        ev::Pump(4);
        QWidget* control = Only(host.window);
        ASSERT_TRUE(control);
        const QImage before = control->grab().toImage();
        QScreen* scale2 = testscreens::Find(testscreens::kScale2);
        ASSERT_TRUE(scale2);
        host.window.windowHandle()->setScreen(scale2);
        host.window.move(scale2->availableGeometry().topLeft() + QPoint(10, 10));
        ev::Pump(4);
        ASSERT_EQ(host.window.devicePixelRatioF(), 2.0) << c.name;
        const QImage after = control->grab().toImage();
        ExpectSharpAtRatio2(before, after, text, std::string(c.name) + " moved");
    }
}

}  // namespace
