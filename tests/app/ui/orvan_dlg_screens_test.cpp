// The main window, the mixer and the link-group windows on screens smaller than their
// design: a laptop's 1366 x 768 and a 1600 x 1000 screen at scale 2
// (tests/support/test_screens.h). Each opens whole on the screen it belongs to, at the
// largest size of its design's aspect the screen holds; at scale 2 each draws its texts as
// sharp as at scale 1, in every language.
#include "app/main_layout.h"
#include "pages/eq/eq_items.h"
#include "pages/link_windows/link_window_layout.h"
#include "pages/mixer/mixer_table.h"
#include "pages/mixer/ui/input_mixer.h"
#include "support/main_window_fixture.h"
#include "support/test_screens.h"
#include "support/text_edges.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <map>
#include <string>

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

// What a person reads at scale 2 and at scale 1, window by window: the main window with its
// pages, the lock cover, the mixer and a link-group window, each at the same size in the
// program's pixels, with the places of their texts.
struct TextShots {
    std::map<std::string, QImage> pictures;
    std::map<std::string, std::pair<std::string, QRect>> texts;  // name: picture, place
    QSize mixer, link;                                           // the sizes they opened at
};

class ScreensAtScale2 : public MainWindowScreens {
protected:
    // Opens the windows on the screen, at the sizes given (none: as they open) and keeps
    // their pictures.
    TextShots Take(const testscreens::ScreenSpec& spec, QSize main, QSize mixer, QSize link)
    {
        TextShots shots;
        startScreen = testscreens::Find(spec);
        EXPECT_TRUE(startScreen);
        auto at = [](const QWidget& control, const QWidget& window) {
            return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
        };
        Run(
            [&](COrvanDlg& w) {
                Settle();
                if (w.size() != main)
                    w.resize(main);
                ASSERT_TRUE(WaitUntil([&] { return w.size() == main; }));
                Settle();
                shots.pictures["main"] = w.grab().toImage();
                shots.texts["product label"] = {"main", at(w.m_lblProduct, w)};
                shots.texts["channel level box"] = {"main", at(w.m_pageChannel.m_boxLevel[0], w)};
                shots.texts["EQ frequency box"] = {"main", at(w.m_pageEq.m_box[EQ_ITEM_FREQ], w)};
                shots.texts["EQ graph"] = {"main", at(w.m_pageEq.m_graph, w)};

                g_Param[PARAM_LOCK].value = 1;
                SendMessage(w.GetSafeHwnd(), WM_PARAM_NOTIFY, NOTIFY_PARAM, PARAM_LOCK);
                EXPECT_TRUE(WaitUntil([&] { return w.m_pageEq.isHidden(); }));
                Settle();
                shots.pictures["locked"] = w.grab().toImage();
                const RECT notice = LockTextRect(DesignScale{w.m_dScaleX, w.m_dScaleY, w.m_dScale});
                shots.texts["lock notice"] = {"locked",
                                              QRect(notice.left, notice.top, RectWidth(notice), RectHeight(notice))};
                g_Param[PARAM_LOCK].value = 0;
                SendMessage(w.GetSafeHwnd(), WM_PARAM_NOTIFY, NOTIFY_PARAM, PARAM_LOCK);
                EXPECT_TRUE(WaitUntil([&] { return !w.m_pageEq.isHidden(); }));

                w.OnTopBarButton(0, TB_DELAY_LINK);
                CLinkWindow* delay = w.m_pageDelayLink.get();
                ASSERT_TRUE(delay);
                ASSERT_TRUE(WaitUntil([&] { return delay->isVisible(); }));
                if (link.isValid())
                    delay->resize(link);
                Settle();
                shots.link = delay->size();
                shots.pictures["link window"] = delay->grab().toImage();
                shots.texts["link channel label"] = {"link window", w.m_pageDelayLink->m_panel[0].m_lbl[0].geometry()};
                shots.texts["link delay box"] = {"link window", w.m_pageDelayLink->m_panel[0].m_boxDelay[0].geometry()};
                shots.texts["Reset Link"] = {"link window", delay->m_btnResetLink.geometry()};
                delay->ShowWindow(SW_HIDE);

                g_Param[PARAM_MAIN_SOURCE].value = 0;  // twelve rows
                w.OnTopBarButton(0, TB_MIXER);
            },
            [&](CDialog& d) {
                if (auto* m = dynamic_cast<CRoute*>(&d)) {
                    if (mixer.isValid())
                        m->resize(mixer);
                    Settle();
                    shots.mixer = m->size();
                    shots.pictures["mixer"] = m->grab().toImage();
                    shots.texts["mixer row label"] = {"mixer", m->m_label[0].geometry()};
                    shots.texts["mixer cell box"] = {"mixer", m->m_box[0].geometry()};
                }
                d.EndDialog(IDCANCEL);
            });
        startScreen = nullptr;
        return shots;
    }
};

// Scale 2 and scale 1 at the same size: every text of the program's own drawing has twice the
// pixels each way and edges as sharp. The pictures at scale 2 are kept for each language.
TEST_F(ScreensAtScale2, EveryWindowDrawsItsTextsAsSharpAsAtScale1)
{
    for (int lang : {LANG_ZH_CN, LANG_ZH_TW, LANG_EN}) {
        SCOPED_TRACE(lang);
        SetLanguage(lang);
        const TextShots two = Take(testscreens::kScale2, QSize(800, 455), QSize(), QSize());
        const TextShots one = Take(testscreens::kDesktop, QSize(800, 455), two.mixer, two.link);
        ASSERT_EQ(one.link, two.link);
        ASSERT_EQ(one.mixer, two.mixer);
        for (const auto& [name, picture] : two.pictures) {
            const char* const languages[3] = {"zh_cn", "zh_tw", "en"};
            EXPECT_TRUE(
                picture.save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/scale2_%1_%2.png")
                                 .arg(QString::fromLatin1(languages[lang]),
                                      QString::fromStdString(name).replace(QLatin1Char(' '), QLatin1Char('_')))));
            ASSERT_TRUE(one.pictures.count(name));
            EXPECT_EQ(picture.size(), one.pictures.at(name).size() * 2) << name;
        }
        for (const auto& [name, place] : two.texts) {
            const auto& [picture, r] = place;
            ASSERT_EQ(one.texts.at(name).second, r) << name;
            const textedges::Edges e1 = textedges::Measure(one.pictures.at(picture), r);
            const textedges::Edges e2 =
                textedges::Measure(two.pictures.at(picture), QRect(r.topLeft() * 2, r.size() * 2));
            ASSERT_GT(e1.count, 4) << name << ": text at scale 1";
            EXPECT_GT(e2.ink, 3 * e1.ink) << name;
            EXPECT_LE(e2.meanWidth, e1.meanWidth * 1.3 + 0.1)
                << name << ": " << e2.meanWidth << " pixels a step at scale 2, " << e1.meanWidth << " at scale 1";
        }
    }
}

}  // namespace
