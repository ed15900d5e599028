// The main window, the mixer and the link-group windows on screens smaller than their
// design: a laptop's 1366 x 768 and a 1600 x 1000 screen at scale 2
// (tests/support/test_screens.h). Each opens whole on the screen it belongs to, at the
// largest size of its design's aspect the screen holds.
#include "pages/link_windows/link_window_layout.h"
#include "pages/mixer/mixer_table.h"
#include "pages/mixer/ui/input_mixer.h"
#include "support/main_window_fixture.h"
#include "support/test_screens.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

using namespace apptest;

class MainWindowScreens : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        hid.Unplug();
    }

    // A region in window pixels as pixels of a grab (twice as many each way at scale 2).
    static QRect InDevicePixels(const QImage& image, const QRect& region)
    {
        const double k = image.devicePixelRatio();
        const QRect r(QPoint(qRound(region.x() * k), qRound(region.y() * k)),
                      QSize(qRound(region.width() * k), qRound(region.height() * k)));
        return r & image.rect();
    }
    // The share of a region's pixels in the skins' light blue (a pressed or checked face).
    static double BlueShare(const QImage& image, const QRect& region)
    {
        int n = 0, blue = 0;
        const QRect r = InDevicePixels(image, region);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x, ++n) {
                const QColor c = image.pixelColor(x, y);
                blue += c.blue() > 150 && c.red() < 120 && c.blue() > c.red() + 60;
            }
        return n ? static_cast<double>(blue) / n : 0.0;
    }
    // The checked channel-select and role buttons of channel 1, in window pixels.
    static QRect SelectedChannel(COrvanDlg& w)
    {
        const QWidget& select = w.m_pageChannel.m_btnSelect[0];
        const QWidget& role = w.m_pageChannel.m_btnType[0];
        return QRect(select.mapTo(&w, QPoint(0, 0)), select.size()) | QRect(role.mapTo(&w, QPoint(0, 0)), role.size());
    }

    // What a person sees on a screen: its free area in black, with the windows given drawn
    // where they are (a frame as a grey outline), the last on top.
    static QImage ScreenPicture(const QRect& area, std::initializer_list<QWidget*> windows)
    {
        QImage screen(area.size(), QImage::Format_RGB32);
        screen.fill(Qt::black);
        QPainter p(&screen);
        for (QWidget* w : windows) {
            const QRect frame = w->frameGeometry().translated(-area.topLeft());
            p.fillRect(frame, QColor(0x70, 0x70, 0x70));
            p.drawPixmap(QRect(w->geometry().translated(-area.topLeft()).topLeft(), w->size()), w->grab());
        }
        return screen;
    }

    // Light text pixels (the labels' 0xFAFAFA over the mixer's dark grey) in a region.
    static int LightPixels(const QImage& image, const QRect& region)
    {
        int n = 0;
        const QRect r = InDevicePixels(image, region);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() > 200 && c.green() > 200 && c.blue() > 200;
            }
        return n;
    }
};

TEST_F(MainWindowScreens, TheDesktopScreenHoldsTheDesignSize)
{
    ASSERT_EQ(QGuiApplication::primaryScreen(), testscreens::Find(testscreens::kDesktop));
    Run([&](COrvanDlg& w) {
        Settle();
        EXPECT_EQ(w.geometry(), QRect(0, 0, 1279, 728));
        EXPECT_GT(BlueShare(w.grab().toImage(), SelectedChannel(w)), 0.6) << "channel 1 is shown selected";
    });
}

// A laptop's 1366 x 768 holds the design size: the window opens there whole, on the screen it
// was given, at the corner of its free area.
TEST_F(MainWindowScreens, TheMainWindowOnALaptopOpensWholeOnItsScreen)
{
    QScreen* screen = testscreens::Find(testscreens::kLaptop);
    ASSERT_TRUE(screen);
    const QRect area = screen->availableGeometry();
    startScreen = screen;
    Run([&](COrvanDlg& w) {
        Settle();
        EXPECT_EQ(w.geometry(), QRect(area.topLeft(), QSize(1279, 728)));
        EXPECT_TRUE(area.contains(w.frameGeometry())) << "off the screen";
        EXPECT_EQ(w.screen(), screen);
        EXPECT_GT(BlueShare(w.grab().toImage(), SelectedChannel(w)), 0.6) << "channel 1 is shown selected";
        SaveShot(w, "main_window_1366x768.png");
        EXPECT_TRUE(
            ScreenPicture(area, {&w}).save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/screen_1366x768_main_window.png")));
    });
}

// At scale 2 a 1600 x 1000 screen is 800 x 500: the window opens at 800 x 455 (728 / 1279 of
// the width), at the corner of the screen, and its controls follow.
TEST_F(MainWindowScreens, TheMainWindowAtScale2FitsItsScreen)
{
    QScreen* screen = testscreens::Find(testscreens::kScale2);
    ASSERT_TRUE(screen);
    const QRect area = screen->availableGeometry();
    ASSERT_EQ(area.size(), QSize(800, 500));
    startScreen = screen;
    Run([&](COrvanDlg& w) {
        Settle();
        WaitUntil([&] { return !w.m_lblProduct.GetWindowText().isEmpty(); });
        EXPECT_EQ(w.geometry(), QRect(area.topLeft(), QSize(800, 455)));
        EXPECT_TRUE(area.contains(w.frameGeometry())) << "off the screen";
        EXPECT_EQ(w.screen(), screen);
        // The right-most control, the close button, is on the window and so on the screen.
        const QRect close = w.m_btnTop[TB_CLOSE].geometry();
        EXPECT_TRUE(w.rect().contains(close));
        EXPECT_LT(close.right(), 800);
        EXPECT_TRUE(w.rect().contains(w.m_btnTop[TB_CONNECTION].geometry()));
        // The skins are cut as at the design size: the selected channel's buttons are as
        // blue as there, not in part.
        EXPECT_GT(BlueShare(w.grab().toImage(), SelectedChannel(w)), 0.6) << "cut in part";
        SaveShot(w, "main_window_1600x1000_scale2.png");
    });
}

// The mixer of twelve rows on a laptop's screen and on the screen at scale 2: whole and
// centred on the screen of the main window, of the design's aspect, every row and column
// there to read, its switches drawn as at the design size.
TEST_F(MainWindowScreens, TheMixerFitsSmallScreens)
{
    struct Case {
        testscreens::ScreenSpec spec;
        const char* shot;
    };
    for (const Case& c :
         {Case{testscreens::kLaptop, "mixer_1366x768.png"}, Case{testscreens::kScale2, "mixer_1600x1000_scale2.png"}}) {
        SCOPED_TRACE(c.spec.name);
        QScreen* screen = testscreens::Find(c.spec);
        ASSERT_TRUE(screen);
        const QRect area = screen->availableGeometry();
        ASSERT_EQ(area.size(), QSize(c.spec.width, c.spec.height));
        startScreen = screen;
        bool seen = false;
        Run(
            [&](COrvanDlg& w) {
                Settle();
                g_Param[PARAM_MAIN_SOURCE].value = 0;  // twelve high-level rows
                w.OnTopBarButton(0, TB_MIXER);
            },
            [&](CDialog& d) {
                auto* mixer = dynamic_cast<CRoute*>(&d);
                if (mixer) {
                    seen = true;
                    Settle();
                    const QRect frame = mixer->frameGeometry();
                    EXPECT_TRUE(area.contains(frame))
                        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
                    // Centred: within what the frame turned out to differ from the one allowed
                    // for before the window was shown.
                    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 16);
                    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 16);
                    const QSize client = mixer->size();
                    EXPECT_LT(client.width(), 1502);
                    EXPECT_NEAR(client.width() * 853.0 / client.height(), 1502.0, 4.0) << "the design's aspect";
                    // Every row and column label is on the window and readable in its pixels.
                    const QImage shot = mixer->grab().toImage();
                    for (int k = 0; k < 12 + 16; ++k) {
                        const Czor_CStatic& label = mixer->m_label[k < 12 ? k : 16 + (k - 12)];
                        EXPECT_TRUE(mixer->rect().contains(label.geometry())) << label.GetWindowText().toStdString();
                        EXPECT_GT(LightPixels(shot, label.geometry()), 10) << label.GetWindowText().toStdString();
                    }
                    // The numbers are drawn to the size of their boxes.
                    for (const CMy_Edit_0& box : mixer->m_box)
                        ASSERT_LE(box.FontHeight(), box.height() + 1) << box.Index();
                    // The switch of a cell that is on shows its blue face, one that is off none.
                    for (int column = 0; column < 16; ++column)
                        for (int row = 0; row < 12; ++row) {
                            const int cell = MixCellIndex(column, row);
                            const bool on = (g_Param[3 + 18 * column + row].value & 0xFF) != 0;
                            const double blue = BlueShare(shot, mixer->m_btnSwitch[cell].geometry());
                            if (on)
                                EXPECT_GT(blue, 0.4) << column << "/" << row;
                            else
                                EXPECT_LT(blue, 0.05) << column << "/" << row;
                        }
                    EXPECT_TRUE(shot.save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/") + QString::fromLatin1(c.shot)));
                    EXPECT_TRUE(
                        ScreenPicture(area, {mixer->parentWidget()->window(), mixer})
                            .save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/screen_") + QString::fromLatin1(c.shot)));
                }
                d.EndDialog(IDCANCEL);
            });
        EXPECT_TRUE(seen);
    }
}

// The three link-group windows, opened from the main window on a laptop's screen and on the
// screen at scale 2: whole on the main window's screen, of the design's aspect, every control
// of a strip on the window and its captions there to read.
TEST_F(MainWindowScreens, TheLinkWindowsFitSmallScreens)
{
    struct Case {
        testscreens::ScreenSpec spec;
        const char* shot;
    };
    for (const Case& c : {Case{testscreens::kLaptop, "1366x768"}, Case{testscreens::kScale2, "1600x1000_scale2"}}) {
        SCOPED_TRACE(c.spec.name);
        QScreen* screen = testscreens::Find(c.spec);
        ASSERT_TRUE(screen);
        const QRect area = screen->availableGeometry();
        startScreen = screen;
        Run([&](COrvanDlg& w) {
            Settle();
            struct Opened {
                int button;
                CLinkWindow* (*window)(COrvanDlg&);
                const char* name;
            };
            const Opened windows[] = {
                {TB_DELAY_LINK, [](COrvanDlg& m) -> CLinkWindow* { return m.m_pageDelayLink.get(); }, "delay"},
                {TB_VOL_GROUP, [](COrvanDlg& m) -> CLinkWindow* { return m.m_pageVolGroup.get(); }, "volume"},
                {TB_HILO_GROUP, [](COrvanDlg& m) -> CLinkWindow* { return m.m_pageHiLoGroup.get(); }, "hilo"},
            };
            for (const Opened& o : windows) {
                SCOPED_TRACE(o.name);
                w.OnTopBarButton(0, o.button);
                CLinkWindow* link = o.window(w);
                ASSERT_TRUE(link);
                ASSERT_TRUE(WaitUntil([&] { return link->isVisible(); }));
                Settle();
                const QRect frame = link->frameGeometry();
                EXPECT_TRUE(area.contains(frame))
                    << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
                EXPECT_EQ(link->screen(), screen);
                const QSize client = link->size();
                EXPECT_LE(client.width(), LINK_WINDOW_CLIENT_W);
                EXPECT_NEAR(client.width() * double(LINK_WINDOW_CLIENT_H) / client.height(), LINK_WINDOW_CLIENT_W, 4.0)
                    << "the design's aspect";
                // Every control the strips show lies on the window; the channel captions and
                // Reset Link can be read.
                int shown = 0;
                for (QWidget* control : link->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (control->x() == LINK_PARKED_X || !control->isVisibleTo(link))
                        continue;
                    ++shown;
                    EXPECT_TRUE(link->rect().contains(control->geometry()))
                        << control->metaObject()->className() << " at " << control->x() << "," << control->y();
                }
                EXPECT_GT(shown, 16 * 7);
                const QImage image = link->grab().toImage();
                EXPECT_GT(LightPixels(image, link->m_btnResetLink.geometry()), 10) << "Reset Link";
                EXPECT_TRUE(image.save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/link_window_") +
                                       QString::fromLatin1(o.name) + "_" + QString::fromLatin1(c.shot) + ".png"));
                EXPECT_TRUE(ScreenPicture(area, {&w, link})
                                .save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/screen_") + QString::fromLatin1(c.shot) +
                                      "_link_window_" + QString::fromLatin1(o.name) + ".png"));
                link->ShowWindow(SW_HIDE);
            }
        });
    }
}

}  // namespace
