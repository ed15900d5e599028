// What the main window shows, checked on its pixels as a person sees them (a grab of the whole
// window, or what it painted on its screen) or on the texts it draws: the lock cover keeps the
// EQ page whole and follows a resize, combo texts fit their faces, the graph's crossover
// letters keep off the gain labels, the mute buttons show what they are, and before a unit is
// read the controls show the default image.
#include "app/commands.h"
#include "controls/ui/combo_box.h"
#include "device/params/param_map.h"
#include "pages/channel/channel_items.h"
#include "pages/eq/eq_layout.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace apptest;

const char* const kLangName[3] = {"zh_cn", "zh_tw", "en"};

QImage Grab(COrvanDlg& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// What the window has painted on its screen (a grab of the widget would first lay out what
// waits for a layout).
QImage OnScreen(QWidget& w)
{
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QRect InWindow(const QWidget& control, const QWidget& window)
{
    return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
}

int Channel(QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); }

class MainWindowPictures : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        hid.Unplug();
    }
    static void Notify(COrvanDlg& w, int param, std::uint16_t value)
    {
        g_Param[param].value = value;
        SendMessage(w.GetSafeHwnd(), WM_PARAM_NOTIFY, NOTIFY_PARAM, param);
        Settle();
    }
};

// The lock cover lays white at alpha 60 over the window below its top strip; what it covers
// of the EQ page shows through unchanged. The low-pass column lies below the channel page's
// delay-unit combo, whose window once reached 150 pixels down.
TEST_F(MainWindowPictures, TheLockCoverShowsTheEqPageWhole)
{
    Run([&](COrvanDlg& w) {
        Settle();
        CWin_EQ& eq = w.m_pageEq;
        QRect column;
        for (QWidget* c : std::initializer_list<QWidget*>{
                 &eq.m_lblXover[4], &eq.m_lblXover[5], &eq.m_lblXover[6], &eq.m_lblXover[7], &eq.m_boxXover[EQ_BOX_LP],
                 &eq.m_combo[EQ_COMBO_LP_TYPE], &eq.m_combo[EQ_COMBO_LP_SLOPE]})
            column |= InWindow(*c, w);
        const QImage open = Grab(w);
        Notify(w, PARAM_LOCK, 1);
        ASSERT_EQ(g_Locked, 1);
        ASSERT_TRUE(WaitUntil([&] { return eq.isHidden(); })) << "the cover stands for the page";
        const QImage locked = Grab(w);
        SaveShot(w, "main_window_lock_cover.png");
        int wrong = 0;
        for (int y = column.top(); y <= column.bottom(); ++y)
            for (int x = column.left(); x <= column.right(); ++x) {
                const QRgb a = open.pixel(x, y), b = locked.pixel(x, y);
                for (int k = 0; k < 3; ++k) {
                    const int expected = 60 + Channel(a, k) * 195 / 255;  // white at alpha 60 over it
                    if (std::abs(Channel(b, k) - expected) > 4) {
                        ++wrong;
                        break;
                    }
                }
            }
        EXPECT_EQ(wrong, 0) << "pixels of the low-pass column hidden under the cover, of "
                            << column.width() * column.height();
        // The unit combo's window is its face; its list alone uses the 150 pixels.
        EXPECT_EQ(w.m_pageChannel.m_comboUnit.height(), 18);
        Notify(w, PARAM_LOCK, 0);
    });
}

// Resized while locked, the window draws its cover for the new size: the same picture as a
// window brought to that size first and locked there.
TEST_F(MainWindowPictures, TheLockCoverFollowsAResizeWhileLocked)
{
    Run([&](COrvanDlg& w) {
        Settle();
        CWin_EQ& eq = w.m_pageEq;
        const QSize design = w.size();
        const QSize smaller(1000, 569);
        auto lock = [&](int value) {
            Notify(w, PARAM_LOCK, static_cast<std::uint16_t>(value));
            ASSERT_TRUE(WaitUntil([&] { return eq.isHidden() == (value == 1); }));
            Settle();
        };
        auto resize = [&](QSize size) {
            w.resize(size);
            ASSERT_TRUE(WaitUntil([&] { return w.size() == size; }));
            Settle();
        };

        // Brought to the smaller size, then locked there.
        resize(smaller);
        const QImage open = OnScreen(w);
        lock(1);
        const QImage expected = OnScreen(w);
        lock(0);
        // Locked at the design size, then brought to the smaller size.
        resize(design);
        lock(1);
        resize(smaller);
        const QImage resized = OnScreen(w);
        EXPECT_TRUE(resized.save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/main_window_lock_cover_resized.png")));
        lock(0);

        ASSERT_EQ(resized.size(), expected.size());
        int covered = 0, wrong = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb a = expected.pixel(x, y), b = resized.pixel(x, y), o = open.pixel(x, y);
                bool differs = false;
                for (int k = 0; k < 3; ++k) {
                    covered += k == 0 && std::abs(Channel(a, k) - Channel(o, k)) > 4;
                    differs = differs || std::abs(Channel(a, k) - Channel(b, k)) > 4;
                }
                wrong += differs;
            }
        EXPECT_GT(covered, expected.width() * expected.height() / 2) << "the cover lies over the window";
        EXPECT_EQ(wrong, 0) << "pixels of the cover laid out for the old size, of "
                            << expected.width() * expected.height();
    });
}

// Every item of the crossover combos and the delay-unit combo fits the face's text rectangle
// in the font the face draws it with, in each language.
TEST_F(MainWindowPictures, ComboTextsFitTheirFaces)
{
    Run([&](COrvanDlg& w) {
        Settle();
        for (int lang : {LANG_ZH_CN, LANG_ZH_TW, LANG_EN}) {
            COrvanDlg::SetPopupHookForTesting([lang](const PopupMenu&) { return ID_LANG_SIMPLIFIED + lang; });
            const QPoint c(w.m_btnTop[TB_OPTIONS].width() / 2, w.m_btnTop[TB_OPTIONS].height() / 2);
            ev::Press(&w.m_btnTop[TB_OPTIONS], c);
            ev::Release(&w.m_btnTop[TB_OPTIONS], c);
            // The texts follow once the window has re-texted itself.
            ASSERT_TRUE(WaitUntil([&] { return Caption(w.m_btnTop[TB_SCENES]) == Text(TXT_MEMORY, 0, lang); }));
            Settle();
            COrvanDlg::SetPopupHookForTesting(nullptr);
            ASSERT_EQ(g_Language.load(), lang);
            ASSERT_EQ(w.m_pageEq.m_combo[EQ_COMBO_HP_TYPE].itemText(2).toStdString(), Text(TXT_BUTTERWORTH, 0, lang));
            SaveShot(w, (std::string("main_window_combos_") + kLangName[lang] + ".png").c_str());
            std::vector<CZor_ComboBox*> combos = {&w.m_pageChannel.m_comboUnit};
            for (int k : {EQ_COMBO_HP_TYPE, EQ_COMBO_HP_SLOPE, EQ_COMBO_LP_TYPE, EQ_COMBO_LP_SLOPE})
                combos.push_back(&w.m_pageEq.m_combo[k]);
            for (CZor_ComboBox* combo : combos) {
                ASSERT_GT(combo->count(), 0);
                const QFontMetrics fm(combo->ItemFont());
                const int room = combo->TextRect().right - combo->TextRect().left;
                for (int i = 0; i < combo->count(); ++i)
                    EXPECT_LE(fm.horizontalAdvance(combo->itemText(i)), room)
                        << combo->itemText(i).toStdString() << " (" << kLangName[lang] << ")";
            }
        }
    });
}

// The high-pass letter sits on the marker at 19 Hz, the left end of the scale, on the -10 dB
// line: the strip left of the plot, where the gain labels stand, looks as it does with the
// marker far inside the plot.
TEST_F(MainWindowPictures, CrossoverLettersKeepOffTheGainLabels)
{
    Run([&](COrvanDlg& w) {
        Settle();
        const CZor_ScopeALL& graph = w.m_pageEq.m_graph;
        const RECT plot = graph.Model().m_rcPlot;
        const QPoint origin = graph.mapTo(&w, QPoint(0, 0));
        const int minus10 = plot.top + (plot.bottom - plot.top) * 6 / 8;  // the -10 dB grid line
        const QRect strip(origin.x(), origin.y() + minus10 - 16, plot.left, 32);
        ASSERT_LT(graph.FilterFreq(0, 0), 20.0) << "the high-pass marker starts at the scale's left end";
        const QImage atEnd = Grab(w);
        Notify(w, PARAM_HP_FREQ, 1000);
        ASSERT_EQ(graph.FilterFreq(0, 0), 1000.0);
        const QImage inside = Grab(w);
        int differ = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x)
                differ += atEnd.pixel(x, y) != inside.pixel(x, y);
        EXPECT_EQ(differ, 0) << "pixels of the gain labels' strip under the high-pass letter";
    });
}

// A mute button shows a light speaker on its dark face, and, muted, a dark crossed speaker
// on the lit face: a person sees what the button does before pressing it.
TEST_F(MainWindowPictures, MuteButtonsShowASpeaker)
{
    Run([&](COrvanDlg& w) {
        Settle();
        struct Mute {
            const char* name;
            CGDI_Button* button;
            int param;
        } mutes[] = {{"channel mute", &w.m_pageChannel.m_btnMute[0], PARAM_CH_MUTE},
                     {"master mute", &w.m_pageChannel.m_btnFunction[CHAN_BTN_MASTER_MUTE], PARAM_MASTER_MUTE}};
        auto count = [&](const QImage& image, const QRect& r, auto test) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += test(QColor(image.pixel(x, y)));
            return n;
        };
        auto light = [](const QColor& c) { return std::min({c.red(), c.green(), c.blue()}) >= 170; };
        auto dark = [](const QColor& c) { return std::max({c.red(), c.green(), c.blue()}) <= 60; };
        auto lit = [](const QColor& c) { return c.blue() >= 180 && c.red() <= 80; };
        for (const Mute& m : mutes) {
            const QRect face = InWindow(*m.button, w).adjusted(3, 3, -3, -3);
            const QImage open = Grab(w);
            EXPECT_GE(count(open, face, light), 12) << m.name << ": a light speaker on the face";
            Notify(w, m.param, 1);
            ASSERT_EQ(m.button->Check(), CHECK_ON) << m.name;
            const QImage muted = Grab(w);
            EXPECT_GE(count(muted, face, lit), face.width() * face.height() / 2) << m.name << ": the lit face";
            EXPECT_GE(count(muted, face, dark), 12) << m.name << ": a dark speaker on the lit face";
            Notify(w, m.param, 0);
        }
        Notify(w, PARAM_CH_MUTE, 1);
        SaveShot(w, "main_window_muted.png");
    });
}

// Before a unit is read the channel page shows the parameter table, which holds the default
// image: the master volume's 6000 is 0 dB (1000 above the phase flag 5000, in tenths above
// -100 dB), not the value box's own starting value.
TEST_F(MainWindowPictures, BeforeAUnitIsReadTheDefaultsAreShown)
{
    Run([&](COrvanDlg& w) {
        Settle();
        EXPECT_EQ(Caption(w.m_btnTop[TB_CONNECTION]), "unconnected");
        EXPECT_EQ(w.m_pageChannel.m_boxMaster.ShownText().toStdString(), "0.0dB");
        EXPECT_EQ(w.m_pageChannel.m_faderMaster.RawValue(), 0);
        for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
            EXPECT_EQ(w.m_pageChannel.m_boxLevel[ch].ShownText().toStdString(), "0.0dB") << ch;
    });
}

}  // namespace
