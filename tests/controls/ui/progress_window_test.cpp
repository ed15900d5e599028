// The progress window on the offscreen platform, driven as the link drives it: through the
// progress calls of the core, also from another thread. What it composes, where it sits and
// how it hides.
#include "controls/skins/skin_manifest.h"
#include "controls/skins/ui/png_resources.h"
#include "controls/ui/progress_window.h"
#include "device/link/link_state.h"
#include "device/link/link_texts.h"
#include "device/link/progress.h"
#include "platform/ui/qt_message_queue.h"
#include "support/test_screens.h"
#include "support/text_edges.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMouseEvent>
#include <QScreen>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr QRgb kBackFixture = 0xFF202428;
constexpr QRgb kBarFixture = 0xFF00C8FF;

void Pump() { QCoreApplication::sendPostedEvents(); }

bool IsRed(QRgb c) { return qRed(c) >= 200 && qGreen(c) <= 70 && qBlue(c) <= 70; }

// The box around the red pixels of a picture (empty when there are none).
QRect RedBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsRed(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage Solid(QRgb colour)
{
    QImage image(CJinDuTiao::kWidth, CJinDuTiao::kHeight, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(global - w->pos()), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

struct ProgressWindow : ::testing::Test {
    QWidget owner{nullptr, Qt::FramelessWindowHint};
    CJinDuTiao* w = nullptr;

    void SetUp() override
    {
        g_Language = LANG_EN;
        owner.setGeometry(40, 30, 700, 500);
        owner.show();
        w = CreateProgressWindow(&owner);
        g_LinkRunning = 1;
    }

    void TearDown() override
    {
        g_LinkRunning = 0;
        DestroyProgressWindow();
        ClearPngResourceOverrides();
    }

    // Where the window belongs: centred on the owner, integer halves.
    QPoint Centre() const
    {
        const QRect r = owner.frameGeometry();
        return QPoint((2 * r.x() + r.width() - 541) / 2, (2 * r.y() + r.height() - 161) / 2);
    }

    const QImage& Picture() const { return w->m_dcMem.Image(); }

    void Show(int max, const std::string& format)
    {
        ProgressShow(max, format);
        Pump();
    }
    void Advance(int position)
    {
        ProgressAdvance(position);
        Pump();
    }
};

TEST_F(ProgressWindow, CreatedHiddenCentredTranslucentAndOnTop)
{
    EXPECT_EQ(g_ProgressDlg, w);
    EXPECT_EQ(CreateProgressWindow(&owner), w) << "one instance";
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(541, 161));
    EXPECT_EQ(w->pos(), QPoint(119, 199));
    EXPECT_NEAR(w->windowOpacity(), 220.0 / 255.0, 0.005);
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Picture(), LoadBitmapResource(IDB_PROGRESS_BACK).convertToFormat(QImage::Format_RGB32));
}

TEST_F(ProgressWindow, BarIsUncoveredFromTheLeftInProportion)
{
    OverridePngResource(IDB_PROGRESS_BACK, Solid(kBackFixture));
    OverridePngResource(IDB_PROGRESS_BAR, Solid(kBarFixture));
    // The window takes its background when it is made.
    DestroyProgressWindow();
    w = CreateProgressWindow(&owner);
    struct Case {
        int max, position, uncovered;
    };
    const Case cases[] = {
        {4055, 0, 27}, {4055, 4055, 516}, {100, 50, 271}, {3, 1, 190},
        {100, -5, 27}, {100, 150, 516},   {0, 0, 27},     {1, 1, 516},
    };
    for (const Case& c : cases) {
        Show(c.max, "Read Device Data:%5.0f %%");
        Advance(c.position);
        // Above the text band the picture is bar left of the front and background right of it.
        for (int y = 0; y < CJinDuTiao::kTextTop; y += 11)
            for (int x = 0; x < 541; ++x)
                ASSERT_EQ(Picture().pixel(x, y), x < c.uncovered ? kBarFixture : kBackFixture)
                    << "max " << c.max << " position " << c.position << " at " << x << "," << y;
    }
}

TEST_F(ProgressWindow, TextIsTheFormatWithItsPercentageInRedCentredBelowTheBar)
{
    struct Case {
        int lang;
        const LangText* format;
        const char* suffix;
        int max, position;
        const char* text;
    };
    const Case cases[] = {
        {LANG_EN, &LINK_TXT_READ_DEVICE, "", 4055, 0, "Read Device Data:    0 %"},
        {LANG_EN, &LINK_TXT_READ_DEVICE, "", 4055, 4055, "Read Device Data:  100 %"},
        {LANG_ZH_CN, &LINK_TXT_UPDATE_DISPLAY, "", 4055, 2028, "更新界面显示内容:   50 %"},
        {LANG_ZH_TW, &LINK_TXT_UPDATE_ALL_SCENES, "", 7, 1, "更新整機場景:   14 %"},
        {LANG_EN, &LINK_TXT_UPGRADE, "", 3, 2, "Updown Device:67 %"},
        {LANG_EN, &LINK_TXT_RESET, ":%5.0f %%", 100, 35, "RESET:   35 %"},
        {LANG_ZH_CN, &LINK_TXT_CALL, "...", 100, 0, "调用模式..."},
        {LANG_ZH_CN, &LINK_TXT_CALL, "...", 100, 100, "调用模式..."},
    };
    for (const Case& c : cases) {
        const std::string format = std::string((*c.format)[c.lang]) + c.suffix;
        Show(c.max, format);
        Advance(c.position);
        EXPECT_EQ(w->m_strText, c.text);
        const QRect box = RedBox(Picture());
        ASSERT_FALSE(box.isEmpty()) << c.text;
        EXPECT_GE(box.top(), CJinDuTiao::kTextTop) << c.text;
        // The face's ascent leaves about 10 to 14 rows above the letters; centred in the
        // band they would start some 10 rows lower.
        EXPECT_LE(box.top(), CJinDuTiao::kTextTop + 17) << c.text << ": top-aligned in the band";
        EXPECT_GE(box.height(), 18) << c.text << ": a large face";
        EXPECT_NEAR(box.left() + box.right(), 540, 4) << c.text << ": centred";
    }
}

TEST_F(ProgressWindow, FormatWithoutConversionLooksTheSameAtEveryPosition)
{
    // Above the text band the bar moves with the position; the text band stays the same.
    const QImage back = LoadBitmapResource(IDB_PROGRESS_BACK).convertToFormat(QImage::Format_RGB32);
    const QImage bar = LoadBitmapResource(IDB_PROGRESS_BAR).convertToFormat(QImage::Format_RGB32);
    auto barBand = [](const QImage& image, int left, int right) {
        return image.copy(left, 0, right - left, CJinDuTiao::kTextTop);
    };
    Show(100, "调用模式...");
    Advance(0);
    const QImage empty = Picture().copy(0, CJinDuTiao::kTextTop, 541, 161 - CJinDuTiao::kTextTop);
    EXPECT_EQ(barBand(Picture(), 0, 27), barBand(bar, 0, 27));
    EXPECT_EQ(barBand(Picture(), 27, 541), barBand(back, 27, 541)) << "27 pixels of bar at 0";
    Advance(100);
    const QImage full = Picture().copy(0, CJinDuTiao::kTextTop, 541, 161 - CJinDuTiao::kTextTop);
    EXPECT_EQ(empty, full);
    EXPECT_EQ(barBand(Picture(), 0, 516), barBand(bar, 0, 516)) << "516 pixels of bar at the maximum";
    EXPECT_EQ(barBand(Picture(), 516, 541), barBand(back, 516, 541));
    // With a number the text band changes.
    Show(100, "Call:%5.0f %%");
    Advance(0);
    const QImage zero = Picture().copy(0, CJinDuTiao::kTextTop, 541, 161 - CJinDuTiao::kTextTop);
    EXPECT_NE(zero, empty);
    Advance(100);
    EXPECT_NE(Picture().copy(0, CJinDuTiao::kTextTop, 541, 161 - CJinDuTiao::kTextTop), zero);
}

TEST_F(ProgressWindow, RecentredOnTheOwnerAtEverySetPosAfterADragOrAnOwnerMove)
{
    Show(100, "Read Device Data:%5.0f %%");
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(w->pos(), Centre());

    // A press anywhere drags the window.
    const QPoint start = w->pos();
    const QPoint grip = start + QPoint(300, 120);
    SendMouse(w, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, grip + QPoint(20, 5), Qt::NoButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, grip + QPoint(-37, 61), Qt::NoButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, grip + QPoint(-37, 61), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(w->pos(), start + QPoint(-37, 61));
    SendMouse(w, QEvent::MouseMove, grip + QPoint(50, 50), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w->pos(), start + QPoint(-37, 61)) << "released";

    Advance(10);
    EXPECT_EQ(w->pos(), Centre());

    owner.move(60, 101);
    Pump();
    Advance(20);
    EXPECT_EQ(w->pos(), QPoint(139, 270));
    EXPECT_EQ(w->pos(), Centre());
}

TEST_F(ProgressWindow, CloseHidesAndTheNextShowBringsItBack)
{
    Show(4055, "Read Device Data:%5.0f %%");
    Advance(1000);
    w->move(5, 5);
    ASSERT_TRUE(w->isVisible());

    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->pos(), Centre());
    EXPECT_EQ(w->m_strFormat, "");
    EXPECT_EQ(w->m_strText, "");
    EXPECT_TRUE(RedBox(Picture()).isEmpty()) << "an empty text";

    // The transfer goes on while it is closed; the next operation shows it again.
    Advance(2000);
    EXPECT_FALSE(w->isVisible());
    Show(100, "Update Display Data:%5.0f %%");
    EXPECT_TRUE(w->isVisible());
    Advance(100);
    EXPECT_EQ(w->m_strText, "Update Display Data:  100 %");
}

TEST_F(ProgressWindow, CornersAreRoundedAfterEveryResize)
{
    auto expectRounded = [&](QSize size) {
        const QRegion mask = w->mask();
        EXPECT_EQ(mask.boundingRect(), QRect(QPoint(0, 0), size));
        const int r = size.width() - 1, b = size.height() - 1;
        for (QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
            EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
        for (QPoint edge : {QPoint(r / 2, 0), QPoint(0, b / 2), QPoint(r, b / 2), QPoint(r / 2, b), QPoint(5, 5)})
            EXPECT_TRUE(mask.contains(edge)) << edge.x() << "," << edge.y();
    };
    expectRounded(QSize(541, 161));
    w->show();
    w->resize(300, 90);
    expectRounded(QSize(300, 90));
    Advance(0);
    EXPECT_EQ(w->size(), QSize(541, 161)) << "SetPos brings back the window's size";
    expectRounded(QSize(541, 161));
}

// What the window showed at each SetPos, in the order it happened.
struct Seen {
    int position;
    std::string text;
    bool visible;
    int max;
};

TEST_F(ProgressWindow, CallsFromTheLinkThreadArriveInOrder)
{
    std::vector<Seen> seen;
    QObject::connect(w, &CJinDuTiao::Composed, [&](int position) {
        seen.push_back({position, w->m_strText, w->isVisible(), w->m_nMax});
    });
    std::atomic<bool> done{false};
    std::thread link([&] {
        ProgressShow(200, "A:%5.0f %%");
        for (int i = 1; i <= 200; ++i)
            ProgressAdvance(i);
        ProgressHide();
        ProgressShow(50, "B:%0.0f %%");
        ProgressAdvance(25);
        done = true;
    });
    // The UI thread serves the queue while the link is still calling.
    while (!done)
        QCoreApplication::processEvents();
    link.join();
    Pump();

    ASSERT_EQ(seen.size(), 203u);
    // Show: position 0 before the window appears, still with the previous format.
    EXPECT_EQ(seen[0].position, 0);
    EXPECT_EQ(seen[0].text, "Welcome!");
    EXPECT_FALSE(seen[0].visible);
    EXPECT_EQ(seen[0].max, 200);
    for (int i = 1; i <= 200; ++i) {
        ASSERT_EQ(seen[i].position, i);
        ASSERT_TRUE(seen[i].visible);
    }
    EXPECT_EQ(seen[1].text, "A:    0 %") << "0.5 rounds to even";
    EXPECT_EQ(seen[3].text, "A:    2 %");
    EXPECT_EQ(seen[200].text, "A:  100 %");
    // After the hide, the next show's position 0 is drawn hidden with the previous format.
    EXPECT_EQ(seen[201].position, 0);
    EXPECT_EQ(seen[201].text, "A:    0 %");
    EXPECT_FALSE(seen[201].visible);
    EXPECT_EQ(seen[201].max, 50);
    EXPECT_EQ(seen[202].text, "B:50 %");
    EXPECT_TRUE(seen[202].visible);
    EXPECT_TRUE(w->isVisible());
}

// Before the link set a text of its own the window greets, in the language in use when it
// draws, not in the language it was made in.
TEST_F(ProgressWindow, TheFirstShowGreetsInTheLanguageInUse)
{
    struct Case {
        int lang;
        const char* greeting;
    };
    for (const Case c : {Case{LANG_EN, "Welcome!"}, Case{LANG_ZH_TW, "歡迎使用!"}, Case{LANG_ZH_CN, "欢迎使用!"}}) {
        g_Language = LANG_ZH_CN;
        DestroyProgressWindow();
        w = CreateProgressWindow(&owner);
        g_Language = static_cast<std::int8_t>(c.lang);
        std::vector<std::string> drawn;
        QObject::connect(w, &CJinDuTiao::Composed, [&](int) { drawn.push_back(w->m_strText); });
        Show(100, "Read:%5.0f %%");
        Advance(50);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0], c.greeting) << "shown before the first step";
        EXPECT_EQ(drawn[1], "Read:   50 %");
        // Once the link has spoken the greeting is over: the next show starts from its text.
        ProgressHide();
        Show(10, "Next...");
        EXPECT_EQ(drawn.back(), "Read:    0 %");
    }
}

TEST_F(ProgressWindow, HideAndDestroyWithCallsStillQueued)
{
    Show(100, "A...");
    ProgressAdvance(10);
    ProgressHide();
    Pump();
    EXPECT_FALSE(w->isVisible());

    // Calls queued for a window that is gone are dropped.
    ProgressAdvance(20);
    DestroyProgressWindow();
    EXPECT_EQ(g_ProgressDlg, nullptr);
    Pump();
    ProgressAdvance(30);  // no sink any more
    Pump();
    // A new window can be created and driven again.
    w = CreateProgressWindow(&owner);
    Show(10, "B...");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ProgressWindow, PaintsTheComposedPicture)
{
    g_Language = LANG_ZH_CN;
    Show(4055, LINK_TXT_READ_DEVICE[LANG_ZH_CN]);
    Advance(2028);
    const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot, Picture());
    // The bar is visible in the drawn pictures: the track differs all along its travel.
    const QImage back = LoadBitmapResource(IDB_PROGRESS_BACK), bar = LoadBitmapResource(IDB_PROGRESS_BAR);
    for (int x = 27; x < 516; ++x)
        ASSERT_NE(back.pixel(x, 63), bar.pixel(x, 63)) << x;
    QDir().mkpath(ORVAN_TEST_OUTPUT_DIR);
    EXPECT_TRUE(shot.save(ORVAN_TEST_OUTPUT_DIR "/progress_window.png"));
}

// Over a main window on a screen at ratio 2 the window composes at that ratio: twice the
// pixels each way, the bar stretched, the text as sharp as at ratio 1.
TEST_F(ProgressWindow, AtRatio2TheTextIsDrawnAtTheRatio)
{
    QScreen* scale2 = testscreens::Find(testscreens::kScale2);
    ASSERT_TRUE(scale2);
    QWidget owner2{nullptr, Qt::FramelessWindowHint};
    owner2.setScreen(scale2);
    owner2.setGeometry(QRect(scale2->availableGeometry().topLeft(), QSize(700, 450)));
    owner2.show();
    CJinDuTiao two(&owner2);
    for (CJinDuTiao* p : {w, &two}) {
        p->m_nMax = 100;
        p->m_bGreeting = false;
        p->m_strFormat = "Read Device Data:%5.0f %%";
        p->show();
        p->SetPos(40);
    }
    Pump();
    ASSERT_EQ(two.devicePixelRatioF(), 2.0);
    const QImage one = w->grab().toImage();
    const QImage shot = two.grab().toImage();
    ASSERT_EQ(shot.size(), one.size() * 2);
    const QRect band(0, CJinDuTiao::kTextTop, CJinDuTiao::kWidth, CJinDuTiao::kHeight - CJinDuTiao::kTextTop);
    const textedges::Edges e1 = textedges::Measure(one, band);
    const textedges::Edges e2 = textedges::Measure(shot, QRect(band.topLeft() * 2, band.size() * 2));
    ASSERT_GT(e1.count, 20);
    EXPECT_GT(e2.ink, 3 * e1.ink);
    EXPECT_LE(e2.meanWidth, e1.meanWidth * 1.3 + 0.1) << e2.meanWidth << " pixels a step, " << e1.meanWidth << " at 1";
    // The bar reaches as far at either ratio (40 % of its travel): the same colours inside and
    // beyond it.
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
               std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    EXPECT_TRUE(near(shot.pixel(2 * 200, 2 * 63), one.pixel(200, 63))) << "bar";
    EXPECT_TRUE(near(shot.pixel(2 * 400, 2 * 63), one.pixel(400, 63))) << "track";
    EXPECT_FALSE(near(one.pixel(200, 63), one.pixel(400, 63)));
    QDir().mkpath(ORVAN_TEST_OUTPUT_DIR);
    EXPECT_TRUE(shot.save(ORVAN_TEST_OUTPUT_DIR "/ratio2_progress_window.png"));
}

}  // namespace
