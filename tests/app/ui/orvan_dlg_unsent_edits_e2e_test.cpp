// Edits the unit has not taken when a new connection begins, end to end through the main
// window and the simulated unit: edits made while the link is paused or the unit unplugged,
// and edits still unsent when the connection was lost. The new connection says how many there
// are and asks; No, the default, takes the unit's values and writes none of them; Yes sends
// them. With nothing waiting nothing is asked.
#include "device/protocol/link_protocol.h"
#include "pages/eq/eq_item_values.h"
#include "pages/eq/eq_items.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace apptest;

constexpr std::uint16_t kUnitGain = 450;  // -5.0 dB, what the unit holds at the start
constexpr char kExitLoses[] = "have not reached the unit: exiting now";

int Gain(int band) { return EqItemParam(0, EQ_ITEM_GAIN + band); }

class UnsentEdits : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Restart();
    }
    // The unit as at the start, for the next run of the window.
    void Restart()
    {
        for (int b = 0; b < EQ_BANDS; ++b)
            unit.SetReg(Gain(b), kUnitGain);
        unit.SetReg(kSyncMark, kSyncMarkValue);
        boxes.Clear();
    }

    // The way the unit goes away and comes back: `away` before the edits, `lost` after them,
    // `back` once they wait.
    struct Way {
        const char* what;
        std::function<void(COrvanDlg&)> away, lost, back;
    };
    std::vector<Way> Ways()
    {
        const std::string unconnected = Text(TXT_CONNECTION, CONNECTION_UNCONNECTED);
        auto waitGone = [unconnected](COrvanDlg& w) {
            ASSERT_TRUE(WaitUntil([&] { return Caption(w.m_btnTop[TB_CONNECTION]) == unconnected; }));
        };
        auto none = [](COrvanDlg&) {};
        return {
            {"paused with the connection button",
             [](COrvanDlg& w) {
                 ClickButton(w.m_btnTop[TB_CONNECTION]);
                 ASSERT_TRUE(WaitUntil([] { return g_LinkHeld == 1; }));
             },
             none, [](COrvanDlg& w) { ClickButton(w.m_btnTop[TB_CONNECTION]); }},
            {"unplugged",
             [this, waitGone](COrvanDlg& w) {
                 hid.Unplug();
                 waitGone(w);
             },
             none, [this](COrvanDlg&) { hid.Plug(); }},
            {"the connection lost while the edits were on their way",
             [this](COrvanDlg&) {
                 sim::UnitKnobs k = unit.Knobs();
                 k.ignoreCommands.insert(LINK_CMD_WRITE_PARAMS);  // the writes are lost on the way
                 unit.SetKnobs(k);
             },
             [this, waitGone](COrvanDlg& w) {
                 ASSERT_TRUE(WaitUntil([&] {
                     for (int b : edited)
                         if (WritesTo(Gain(b)) == 0)
                             return false;
                     return true;
                 })) << "the link tried to write them";
                 hid.Unplug();
                 waitGone(w);
                 unit.SetKnobs(sim::UnitKnobs{});
             },
             [this](COrvanDlg&) { hid.Plug(); }},
        };
    }

    // A gain typed into the EQ page's box of band b of CH1 and committed with Enter.
    static void TypeGain(COrvanDlg& w, int band, const char* text)
    {
        QApplication::setActiveWindow(&w);
        QLineEdit* box = w.m_pageEq.m_box[EQ_ITEM_GAIN + band].Edit();
        box->setFocus(Qt::MouseFocusReason);
        ev::Type(box, QString::fromUtf8(text));
        ev::Key(box, Qt::Key_Return);
    }

    // Write frames the unit received that name a register.
    int WritesTo(int param)
    {
        int n = 0;
        for (const sim::ReceivedFrame& f : unit.Log())
            if (f.command == LINK_CMD_WRITE_PARAMS)
                for (std::size_t i = 0; i + 4 <= f.payload.size(); i += 4)
                    n += ((f.payload[i] << 8) | f.payload[i + 1]) == param;
        return n;
    }

    // The link connected anew and read the whole unit (the mark is new to this read), and
    // has written what it writes first.
    bool WaitReadAgain(COrvanDlg& w)
    {
        const auto mark = static_cast<std::uint16_t>(g_Param[kSyncMark].value + 1);
        unit.SetReg(kSyncMark, mark);
        if (!WaitConnected(w) || !WaitUntil([&] { return g_Param[kSyncMark].value == mark; }, 30000))
            return false;
        g_Param[PARAM_MAIN_SOURCE].readRequest = 1;  // served by the polling loop only
        return WaitUntil([] { return g_Param[PARAM_MAIN_SOURCE].readRequest == 0; });
    }

    // The questions about unsent edits asked so far.
    std::vector<Boxes::Seen> Questions()
    {
        std::vector<Boxes::Seen> out;
        for (const auto& s : boxes.All())
            if (s.text.find("not reached the unit.") != std::string::npos)
                out.push_back(s);
        return out;
    }

    std::vector<int> edited;
};

// For each way the unit goes away: three gains typed meanwhile. Answered No (the default
// button), the unit keeps its values and the window shows them; no frame writes an edit; a
// gain typed while the question is open is a new edit and reaches the unit. Answered Yes, the
// three reach the unit. Nothing waiting: no question. The exit finds nothing left unsent.
TEST_F(UnsentEdits, TheNewConnectionAsksAndNoTakesTheUnitsValues)
{
    const std::string askThree =
        "3 changes have not reached the unit.\nSend them to the unit? (No: the unit's values replace them.)";
    for (std::size_t way = 0; way < Ways().size(); ++way) {
        const Way w3 = Ways()[way];
        SCOPED_TRACE(w3.what);
        Restart();
        Run([&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, Gain(0), kUnitGain));

            // No: the unit's values; the gain typed during the question goes out.
            edited = {0, 1, 2};
            w3.away(w);
            TypeGain(w, 0, "3.0");
            TypeGain(w, 1, "4.0");
            TypeGain(w, 2, "5.0");
            EXPECT_EQ(g_Param[Gain(2)].value, 550);
            w3.lost(w);
            unit.ClearLog();
            boxes.Answer([&](const MessageBoxRequest& r) {
                if (r.text == askThree) {
                    TypeGain(w, 3, "6.0");
                    return IDNO;
                }
                return (r.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
            });
            w3.back(w);
            ASSERT_TRUE(WaitReadAgain(w));
            boxes.Answer(nullptr);
            ASSERT_EQ(Questions().size(), 1u);
            EXPECT_EQ(Questions()[0].text, askThree);
            EXPECT_EQ(Questions()[0].type, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2)) << "No is the default";
            EXPECT_TRUE(Questions()[0].uiThread);
            for (int b : edited) {
                EXPECT_EQ(g_Param[Gain(b)].value, kUnitGain) << b;
                EXPECT_EQ(g_Param[Gain(b)].dirty, 0) << b;
                EXPECT_EQ(unit.Reg(Gain(b)), kUnitGain) << b;
                EXPECT_EQ(WritesTo(Gain(b)), 0) << b;
            }
            EXPECT_EQ(w.m_pageEq.m_box[EQ_ITEM_GAIN].ShownText(), QStringLiteral("-5.0"));
            EXPECT_TRUE(WaitUntil([&] { return unit.Reg(Gain(3)) == 560; })) << "the edit made during the question";
            EXPECT_EQ(g_Param[Gain(3)].value, 560);

            // Yes: the edits reach the unit and stay in the window.
            edited = {0, 1};
            w3.away(w);
            TypeGain(w, 0, "-1.0");
            TypeGain(w, 1, "-2.0");
            w3.lost(w);
            w3.back(w);
            ASSERT_TRUE(WaitReadAgain(w));
            ASSERT_EQ(Questions().size(), 2u);
            EXPECT_EQ(
                Questions()[1].text,
                "2 changes have not reached the unit.\nSend them to the unit? (No: the unit's values replace them.)");
            EXPECT_TRUE(WaitUntil([&] { return unit.Reg(Gain(0)) == 490 && unit.Reg(Gain(1)) == 480; }));
            EXPECT_EQ(g_Param[Gain(0)].value, 490);
            EXPECT_EQ(g_Param[Gain(1)].value, 480);
            EXPECT_EQ(w.m_pageEq.m_box[EQ_ITEM_GAIN].ShownText(), QStringLiteral("-1.0"));

            // Nothing waiting: nothing is asked.
            edited = {};
            w3.away(w);
            w3.lost(w);
            w3.back(w);
            ASSERT_TRUE(WaitReadAgain(w));
            EXPECT_EQ(Questions().size(), 2u);
        });
        for (const auto& s : boxes.All())
            EXPECT_EQ(s.text.find(kExitLoses), std::string::npos) << s.text;
    }
}

}  // namespace
