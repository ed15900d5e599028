// The mixer dialog, run modally offscreen and driven from the test hook: cells opened from
// the table, the value rules through the box, toggle and fader, rows the source does not
// have, the one-mixer rule, layout and pictures.
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/mixer/mixer_table.h"
#include "pages/mixer/ui/input_mixer.h"
#include "support/recording_parent.h"
#include "support/widget_events.h"
#include "text/lang_text.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

std::uint16_t Get(int p) { return g_Param[p].value; }

int MixParam(int offset, int column, int row) { return 3 + 18 * column + offset + row; }

int Marked()
{
    int n = 0;
    for (const ParamRecord& r : g_Param)
        n += r.dirty != 0;
    return n;
}

QRect Rect(int l, int t, int w, int h) { return QRect(l, t, w, h); }

class RouteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearParamTable(g_Param);
        g_LiveSend = 1;
        g_Language = LANG_EN;
        g_bRouteOpen = 0;
    }
    void TearDown() override
    {
        CDialog::SetModalHookForTesting(nullptr);
        ClearParamTable(g_Param);
        g_bRouteOpen = 0;
    }

    // Opens the mixer as the main window does for the source and runs drive inside it.
    int Run(int source, const std::function<void(CRoute&)>& drive, int rows = -1)
    {
        g_Param[PARAM_MAIN_SOURCE].value = static_cast<std::uint16_t>(source);
        int calls = 0;
        CDialog::SetModalHookForTesting([&](CDialog& d) {
            if (calls++ > 0)
                return;
            ev::Pump(4);
            drive(static_cast<CRoute&>(d));
            d.EndDialog(IDOK);
        });
        CRoute route(&main);
        route.m_nRows = rows >= 0 ? rows : (source == 1 || source == 2 || (source >= 4 && source <= 8)) ? 2 : 12;
        route.m_nFirstRow = 0;
        const int result = route.DoModal();
        CDialog::SetModalHookForTesting(nullptr);
        return result;
    }

    RecordingParent main{1279, 728};
};

TEST_F(RouteTest, CellsOpenWithTheTableValuesOfTheSourcesRows)
{
    g_Param[MixParam(14, 3, 1)].value = 0x5001;  // AUX-R of OutCh4: 80, on
    g_Param[MixParam(14, 0, 0)].value = 0x3200;  // AUX-L of OutCh1: level bits, off
    g_Param[MixParam(14, 0, 2)].value = 0x6401;  // the first BT cell: not a row of AUX
    const int result = Run(1, [](CRoute& r) {
        EXPECT_EQ(r.size(), QSize(1502, 203));
        EXPECT_EQ(r.GetWindowText(), "Mixer");
        const int on = MixCellIndex(3, 1), off = MixCellIndex(0, 0);
        EXPECT_EQ(r.m_box[on].RawValue(), 80);
        EXPECT_EQ(r.m_fader[on].RawValue(), 80);
        EXPECT_EQ(r.m_btnSwitch[on].Check(), CHECK_ON);
        EXPECT_EQ(r.m_box[off].RawValue(), 0);
        EXPECT_EQ(r.m_fader[off].RawValue(), 0);
        EXPECT_EQ(r.m_btnSwitch[off].Check(), CHECK_OFF);
        EXPECT_EQ(r.m_label[0].GetWindowText(), "AUX-L");
        EXPECT_EQ(r.m_label[1].GetWindowText(), "AUX-R");
        EXPECT_EQ(r.m_label[16].GetWindowText(), "OutCh1");
        EXPECT_EQ(r.m_label[31].GetWindowText(), "OutCh16");

        // Design pixels at scale 1: column 3, row 1.
        EXPECT_EQ(r.m_btnSwitch[on].geometry(), Rect(94 + 264, 65 + 15, 34, 17));
        EXPECT_EQ(r.m_box[on].geometry(), Rect(94 + 264 + 37, 65 + 15, 40, 17));
        EXPECT_EQ(r.m_fader[on].geometry(), Rect(94 + 264 - 4, 65 + 43, 86, 14));
        EXPECT_EQ(r.m_label[1].geometry(), Rect(2, 22 + 65, 65, 23));
        EXPECT_EQ(r.m_label[16 + 3].geometry(), Rect(90 + 264, 2 * 65 + 27, 88, 23));
        // Rows the source does not have, and the page buttons, are parked.
        const int hidden = MixCellIndex(3, 2);
        EXPECT_EQ(r.m_box[hidden].y(), -1000);
        EXPECT_EQ(r.m_btnSwitch[hidden].y(), -1000);
        EXPECT_EQ(r.m_fader[hidden].geometry(), Rect(94 + 264 - 4, -1000, 86, 14));
        EXPECT_EQ(r.m_box[hidden].RawValue(), 0) << "a hidden cell reads nothing";
        EXPECT_EQ(r.m_label[2].y(), -1000);
        EXPECT_EQ(r.m_btnPage[0].y(), -1000);

        // Maximised: everything scales with the client.
        r.resize(3004, 406);
        ev::Pump(4);
        EXPECT_EQ(r.m_box[on].geometry(), Rect(2 * 395, 160, 80, 34));
        EXPECT_EQ(r.m_box[hidden].geometry(), Rect(2 * 395, -1000, 80, 34));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Marked(), 0) << "opening writes nothing";
}

TEST_F(RouteTest, EditsFollowTheCellValueRules)
{
    const int cell = MixCellIndex(5, 1), other = MixCellIndex(9, 0);
    const int p = MixParam(16, 5, 1), q = MixParam(16, 9, 0);
    g_Param[p].value = 0x3201;  // 50, on
    Run(7, [&](CRoute& r) {
        // Off keeps the level and shows 0; on again brings it back.
        ev::Click(r.m_btnSwitch[cell], 4);
        EXPECT_EQ(Get(p), 0x3200);
        EXPECT_EQ(g_Param[p].dirty, 1);
        EXPECT_EQ(r.m_box[cell].RawValue(), 0);
        EXPECT_EQ(r.m_fader[cell].RawValue(), 0);
        ev::Click(r.m_btnSwitch[cell], 4);
        EXPECT_EQ(Get(p), 0x3201);
        EXPECT_EQ(r.m_box[cell].RawValue(), 50);
        EXPECT_EQ(r.m_fader[cell].RawValue(), 50);

        // A cell of level 0 switched on is fully on.
        ev::Click(r.m_btnSwitch[other], 4);
        EXPECT_EQ(Get(q), 0x6401);
        EXPECT_EQ(r.m_box[other].RawValue(), 100);
        EXPECT_EQ(r.m_fader[other].RawValue(), 100);

        // Typing 0 turns the cell off; typing a level turns it on.
        QLineEdit* edit = r.m_box[cell].Edit();
        ev::Type(edit, QStringLiteral("0"));
        ev::Key(edit, Qt::Key_Return);
        ev::Pump(4);
        EXPECT_EQ(Get(p), 0x0000);
        EXPECT_EQ(r.m_btnSwitch[cell].Check(), CHECK_OFF);
        EXPECT_EQ(r.m_fader[cell].RawValue(), 0);
        ev::Type(edit, QStringLiteral("64"));
        ev::Key(edit, Qt::Key_Return);
        ev::Pump(4);
        EXPECT_EQ(Get(p), 0x4001);
        EXPECT_EQ(r.m_btnSwitch[cell].Check(), CHECK_ON);
        EXPECT_EQ(r.m_fader[cell].RawValue(), 64);

        // The fader: 37 on, 0 off.
        r.m_fader[other].SetRawValue(37);
        r.m_fader[other].NotifyParent();
        EXPECT_EQ(Get(q), 0x2501);
        EXPECT_EQ(r.m_box[other].RawValue(), 37);
        EXPECT_EQ(r.m_btnSwitch[other].Check(), CHECK_ON);
        r.m_fader[other].SetRawValue(0);
        r.m_fader[other].NotifyParent();
        EXPECT_EQ(Get(q), 0x0000);
        EXPECT_EQ(r.m_btnSwitch[other].Check(), CHECK_OFF);

        // Without live sending the value is stored but not marked.
        g_Param[q].dirty = 0;
        g_LiveSend = 0;
        r.m_fader[other].SetRawValue(12);
        r.m_fader[other].NotifyParent();
        EXPECT_EQ(Get(q), 0x0C01);
        EXPECT_EQ(g_Param[q].dirty, 0);
        g_LiveSend = 1;
    });
    EXPECT_EQ(Marked(), 1) << "only the cell edited while sending is marked";
}

// Counts the Escape presses that reach a window.
class EscapeWatcher : public QObject {
public:
    int seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        seen += e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
        return false;
    }
};

// What the user types into a cell stays theirs while the mixer is maximised and laid out
// again, and Enter commits it. Escape with typed text cancels it and the mixer stays open;
// the next Escape, finding no typed text, reaches the mixer and closes it.
TEST_F(RouteTest, TypedTextOutlastsAMaximiseAndEscapeCancelsIt)
{
    const int cell = MixCellIndex(5, 1), p = MixParam(16, 5, 1);
    g_Param[p].value = 0x3201;  // 50, on
    EscapeWatcher mixer;
    Run(7, [&](CRoute& r) {
        r.installEventFilter(&mixer);
        QApplication::setActiveWindow(&r);
        CMy_Edit_0& box = r.m_box[cell];
        ev::Click(box, 4);
        ASSERT_TRUE(box.Edit()->hasFocus());
        ev::Type(box.Edit(), QStringLiteral("64"));
        const QRect before = box.geometry();
        r.showMaximized();
        for (int round = 0; round < 50 && box.geometry() == before; ++round)
            ev::Pump();
        ASSERT_NE(box.geometry(), before) << "laid out again";
        ev::Pump(4);
        EXPECT_EQ(box.Edit()->text(), QStringLiteral("64"));
        EXPECT_EQ(Get(p), 0x3201);
        ev::Key(box.Edit(), Qt::Key_Return);
        EXPECT_EQ(Get(p), 0x4001) << "Enter commits what was typed";
        EXPECT_EQ(r.m_fader[cell].RawValue(), 64);

        ev::Type(box.Edit(), QStringLiteral("7"));
        ev::Key(box.Edit(), Qt::Key_Escape);
        EXPECT_EQ(mixer.seen, 0) << "the box cancels the typing; the mixer stays open";
        EXPECT_EQ(box.Edit()->text(), QStringLiteral("64"));
        ev::Click(r.m_box[MixCellIndex(9, 0)], 4);  // the box is left
        EXPECT_EQ(Get(p), 0x4001);
        EXPECT_EQ(r.m_fader[cell].RawValue(), 64);
        ev::Key(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(mixer.seen, 1) << "without typed text Escape closes the mixer";
    });
    EXPECT_EQ(Marked(), 1);
}

// A cell switched off keeps its level for the moment it is switched on again. Nothing but an
// edit may touch it: a click into its box (which shows 0), Tab through the boxes, the window
// becoming active again, a press on its fader's thumb and a wheel step against the fader's end
// leave every cell's value as stored and unmarked. Switched on, the cell has its level back;
// typing, the wheel and a drag still store.
TEST_F(RouteTest, TakingTheFocusKeepsTheLevelOfACellSwitchedOff)
{
    for (int c = 0; c < MIX_COLUMNS; ++c)
        for (int r = 0; r < 2; ++r)
            g_Param[MixParam(16, c, r)].value = static_cast<std::uint16_t>((10 + 2 * c + r) << 8);  // off
    const int cell = MixCellIndex(5, 1), p = MixParam(16, 5, 1);
    g_Param[p].value = 0x3200;  // level 50, off
    Run(7, [&](CRoute& r) {
        std::vector<CMy_Edit_0*> boxes;
        for (int c = 0; c < MIX_COLUMNS; ++c)
            for (int row = 0; row < 2; ++row)
                boxes.push_back(&r.m_box[MixCellIndex(c, row)]);
        ASSERT_EQ(r.m_box[cell].RawValue(), 0);
        QApplication::setActiveWindow(&r);
        for (CMy_Edit_0* box : boxes) {
            ev::Press(box, QPoint(1, 1));
            ev::Release(box, QPoint(1, 1));
        }
        ev::Pump(4);
        ASSERT_EQ(QApplication::focusWidget(), boxes.back()->Edit());
        for (size_t i = 0; i < boxes.size() + 2; ++i)
            ev::Key(QApplication::focusWidget(), Qt::Key_Tab);
        r.m_box[cell].Edit()->setFocus(Qt::MouseFocusReason);
        QApplication::setActiveWindow(nullptr);
        ev::Pump(4);
        QApplication::setActiveWindow(&r);
        ev::Pump(4);
        ASSERT_EQ(QApplication::focusWidget(), r.m_box[cell].Edit());
        CEQ_G_1& fader = r.m_fader[cell];
        auto thumb = [&fader] {
            const RECT t = fader.ThumbRect();
            return QPoint((t.left + t.right) / 2, (t.top + t.bottom) / 2);
        };
        ev::Press(&fader, thumb());
        ev::Release(&fader, thumb());
        ev::Wheel(&fader, -120, thumb());
        EXPECT_TRUE(ev::Key(&fader, Qt::Key_Down));
        ev::Pump(4);
        EXPECT_EQ(Marked(), 0);
        EXPECT_EQ(Get(p), 0x3200);
        for (int c = 0; c < MIX_COLUMNS; ++c)
            for (int row = 0; row < 2; ++row)
                if (MixCellIndex(c, row) != cell) {
                    EXPECT_EQ(Get(MixParam(16, c, row)), (10 + 2 * c + row) << 8) << c << ", " << row;
                }

        // Switched on, the cell has its level back.
        ev::Click(r.m_btnSwitch[cell], 4);
        EXPECT_EQ(Get(p), 0x3201);
        EXPECT_EQ(r.m_box[cell].RawValue(), 50);
        // The user's edits still store: a wheel step on the fader, a drag to its start, typing.
        ev::Wheel(&fader, 120, thumb());
        EXPECT_EQ(Get(p), 0x3301);
        const QPoint at = thumb();
        ev::Press(&fader, at);
        ev::Drag(&fader, QPoint(0, at.y()));
        ev::Release(&fader, QPoint(0, at.y()));
        EXPECT_EQ(Get(p), 0x0000);
        QLineEdit* edit = r.m_box[cell].Edit();
        ev::Type(edit, QStringLiteral("64"));
        ev::Key(edit, Qt::Key_Return);
        EXPECT_EQ(Get(p), 0x4001);
        EXPECT_EQ(Marked(), 1);
    });
}

// A fader dragged away and back where it began gives the cell back what it held at the
// press, whatever the fader shows: a cell switched off keeps its level, a cell on keeps its
// on byte as the unit holds it. Enter on the level as the box shows it stores nothing. A
// drag that ends elsewhere and typing a new level still store.
TEST_F(RouteTest, AFaderDraggedBackAndEnterOnTheShownLevelKeepTheCell)
{
    const struct {
        std::uint16_t start;
        int shown;  // the level the box and the fader show
    } cases[] = {
        {0x3200, 0},   // level 50, off
        {0x32FF, 50},  // level 50, on as the unit reports it
        {0x0000, 0},
    };
    for (const auto& c : cases) {
        ClearParamTable(g_Param);
        const int cell = MixCellIndex(5, 1), p = MixParam(16, 5, 1);
        g_Param[p].value = c.start;
        Run(7, [&](CRoute& r) {
            CEQ_G_1& fader = r.m_fader[cell];
            ASSERT_EQ(fader.RawValue(), c.shown);
            const RECT t = fader.ThumbRect();
            const QPoint at((t.left + t.right) / 2, (t.top + t.bottom) / 2);
            ev::Press(&fader, at);
            ev::Drag(&fader, at + QPoint(30, 0));
            ev::Pump(2);
            EXPECT_NE(Get(p), c.start) << "the drag stores as it goes";
            ev::Drag(&fader, at);
            ev::Release(&fader, at);
            ev::Pump(4);
            EXPECT_EQ(Get(p), c.start) << std::hex << c.start;
            EXPECT_EQ(fader.RawValue(), c.shown);
            EXPECT_EQ(r.m_box[cell].RawValue(), c.shown);
            EXPECT_EQ(r.m_btnSwitch[cell].Check(), (c.start & 0xFF) != 0 ? CHECK_ON : CHECK_OFF);

            // Enter on the level as shown.
            g_Param[p].dirty = 0;
            QLineEdit* edit = r.m_box[cell].Edit();
            ev::Type(edit, QString::number(c.shown));
            ev::Key(edit, Qt::Key_Return);
            ev::Pump(4);
            EXPECT_EQ(Get(p), c.start);
            EXPECT_EQ(g_Param[p].dirty, 0);

            // The real edits: a drag that ends elsewhere, then a typed level.
            ev::Press(&fader, at);
            ev::Drag(&fader, QPoint(fader.width() - 1, at.y()));
            ev::Release(&fader, QPoint(fader.width() - 1, at.y()));
            EXPECT_EQ(Get(p), 0x6401);
            EXPECT_EQ(g_Param[p].dirty, 1);
            ev::Type(edit, QStringLiteral("64"));
            ev::Key(edit, Qt::Key_Return);
            EXPECT_EQ(Get(p), 0x4001);
        });
    }
}

// Each mixer opened is new: a drag back in the mixer opened again gives the cell back what it
// held at that drag's press, not what it held before a drag in the last mixer.
TEST_F(RouteTest, ADragInAMixerOpenedAgainIsAnEditOfItsOwn)
{
    const int cell = MixCellIndex(5, 1), p = MixParam(16, 5, 1);
    g_Param[p].value = 0x3200;  // level 50, off
    for (int opening = 0; opening < 2; ++opening) {
        Run(7, [&](CRoute& r) {
            CEQ_G_1& fader = r.m_fader[cell];
            const RECT t = fader.ThumbRect();
            const QPoint at((t.left + t.right) / 2, (t.top + t.bottom) / 2);
            // To the end first, then to the start and back.
            const QPoint end(opening == 0 ? fader.width() - 1 : 0, at.y());
            ev::Press(&fader, at);
            ev::Drag(&fader, end);
            if (opening == 1)
                ev::Drag(&fader, at);
            ev::Release(&fader, opening == 0 ? end : at);
            ev::Pump(4);
        });
        EXPECT_EQ(Get(p), 0x6401) << "opening " << opening;
    }
}

TEST_F(RouteTest, CellsOfRowsTheSourceLacksNeverTouchTheStore)
{
    g_Param[PARAM_PROBE].value = 10053;
    Run(4, [](CRoute& r) {
        const HWND self = r.GetSafeHwnd();
        const int hidden = MixCellIndex(2, 6);
        for (UINT msg : {IDC_MIX_BOX, IDC_MIX_SWITCH, IDC_MIX_FADER})
            for (int cell : {hidden, MixCellIndex(15, 15), -1, MIX_CELLS, 100000})
                SendMessage(self, msg, static_cast<WPARAM>(cell), 50);
        ev::Click(r.m_btnSwitch[hidden], 4);
        r.m_fader[hidden].SetRawValue(70);
        r.m_fader[hidden].NotifyParent();
        ev::Pump(4);
    });
    EXPECT_EQ(Marked(), 0);
    EXPECT_EQ(Get(PARAM_PROBE), 10053);
}

TEST_F(RouteTest, ASecondMixerClosesItselfAndLeavesTheFlagToTheFirst)
{
    int second = -1;
    Run(3, [&](CRoute&) {
        EXPECT_EQ(g_bRouteOpen, 1);
        {
            CRoute again(&main);
            again.m_nRows = 12;
            second = again.DoModal();
        }
        EXPECT_EQ(g_bRouteOpen, 1) << "the open mixer still holds the flag";
    });
    EXPECT_EQ(second, IDCANCEL);
    EXPECT_EQ(g_bRouteOpen, 0);
    EXPECT_EQ(Marked(), 0);
}

TEST_F(RouteTest, TwelveHighLevelRowsAndTheUnusedPages)
{
    g_Param[MixParam(0, 15, 11)].value = 0x1401;
    Run(0, [](CRoute& r) {
        EXPECT_EQ(r.size(), QSize(1502, 853));
        const int last = MixCellIndex(15, 11);
        EXPECT_EQ(r.m_box[last].RawValue(), 20);
        EXPECT_EQ(r.m_box[last].y(), 11 * 65 + 15);
        EXPECT_EQ(r.m_label[11].GetWindowText(), "Hi Level12");
        EXPECT_EQ(r.m_label[16].y(), 12 * 65 + 27);
        EXPECT_EQ(r.m_box[MixCellIndex(15, 12)].y(), -1000);
        EXPECT_EQ(r.m_btnPage[1].y(), -1000);
    });

    // Fourteen rows from the first: the page buttons appear; the second page shows the
    // last rows the source has in the first places.
    Run(
        3,
        [](CRoute& r) {
            EXPECT_EQ(r.m_bPageVisible[0], 1);
            EXPECT_EQ(r.m_btnPage[0].geometry(), Rect(2, 775, 76, 20));
            EXPECT_EQ(r.m_btnPage[1].GetWindowText(), "Page Down");
            ev::Click(r.m_btnPage[1], 4);
            EXPECT_EQ(r.m_box[MixCellIndex(0, 2)].y(), 15);
            EXPECT_EQ(r.m_box[MixCellIndex(0, 0)].y(), -1000);
            ev::Click(r.m_btnPage[0], 4);
            EXPECT_EQ(r.m_box[MixCellIndex(0, 0)].y(), 15);
        },
        14);
}

// An on/off toggle reads as a slide switch: its light knob stands right of the middle when the
// cell is on and left of it when off, whatever the colours.
TEST_F(RouteTest, TogglesShowOnAndOffByTheirKnob)
{
    g_Param[MixParam(0, 0, 0)].value = 0x6401;  // on
    g_Param[MixParam(0, 0, 1)].value = 0x6400;  // off
    Run(0, [](CRoute& r) {
        const QImage image = r.grab().toImage();
        auto knobOffset = [&](const CGDI_Button& toggle) {
            const QRect area(toggle.mapTo(&r, QPoint(0, 0)), toggle.size());
            long sum = 0, n = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor c(image.pixel(x, y));
                    if (std::min({c.red(), c.green(), c.blue()}) >= 170) {
                        sum += x;
                        ++n;
                    }
                }
            EXPECT_GE(n, 20) << "a light knob";
            return n ? static_cast<double>(sum) / n - area.center().x() : 0.0;
        };
        ASSERT_EQ(r.m_btnSwitch[MixCellIndex(0, 0)].Check(), CHECK_ON);
        ASSERT_EQ(r.m_btnSwitch[MixCellIndex(0, 1)].Check(), CHECK_OFF);
        EXPECT_GT(knobOffset(r.m_btnSwitch[MixCellIndex(0, 0)]), 3.0) << "on: knob at the right";
        EXPECT_LT(knobOffset(r.m_btnSwitch[MixCellIndex(0, 1)]), -3.0) << "off: knob at the left";
    });
}

void SavePicture(QWidget& w, const char* name)
{
    const QImage image = w.grab().toImage();
    ASSERT_FALSE(image.isNull());
    QDir().mkpath(QStringLiteral(ORVAN_TEST_OUTPUT_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(ORVAN_TEST_OUTPUT_DIR "/") + QString::fromLatin1(name)));
}

TEST_F(RouteTest, PicturesOfTheMixer)
{
    for (int c = 0; c < 16; ++c)
        for (int r = 0; r < 18; ++r)
            g_Param[3 + 18 * c + r].value =
                static_cast<std::uint16_t>((((c * 7 + r * 13) % 101) << 8) | ((c + r) % 3 != 0));
    Run(3, [](CRoute& r) {
        SavePicture(r, "mixer_hi_level.png");
        const QImage image = r.grab().toImage();
        EXPECT_EQ(ev::Rgb(image, 2, 2), 0x444444u) << "the mixer's background colour";
    });
    g_Language = LANG_ZH_CN;
    Run(6, [](CRoute& r) {
        EXPECT_EQ(r.m_label[0].GetWindowText(), "同轴-L");
        EXPECT_EQ(r.GetWindowText(), "混音混频");
        SavePicture(r, "mixer_coax.png");
    });
}

}  // namespace
