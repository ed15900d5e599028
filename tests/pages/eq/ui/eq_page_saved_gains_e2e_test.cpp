// The gains the EQ page's bypass saved belong to the tuning they were saved from, end to end
// through the main window and the simulated unit: once another tuning replaces it (a preset
// recall, a file load, a refresh, a new connection's read), a bypass turned off gives back
// none of them; what leaves the tuning as it was (a preset deleted, a new connection that
// sends the edits made meanwhile) keeps them.
#include "app/commands.h"
#include "device/files/qx_file_data.h"
#include "device/link/link_slots.h"
#include "pages/eq/eq_item_values.h"
#include "pages/eq/eq_items.h"
#include "support/main_window_fixture.h"
#include "support/widget_events.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>

namespace {

using namespace apptest;

constexpr int kCh = 0;  // CH1, the EQ page's channel at the start
// CH1's own gains on the unit: -5 dB in band 5, +6 dB in band 10, 0 dB elsewhere.
constexpr int kBandA = 4, kBandB = 9;
constexpr std::uint16_t kGainA = 450, kGainB = 560, kZeroDb = 500;

int Gain(int band) { return EqItemParam(kCh, EQ_ITEM_GAIN + band); }

class SavedGains : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        unit.SetReg(Gain(kBandA), kGainA);
        unit.SetReg(Gain(kBandB), kGainB);
        // The tuning that replaces it: the unit's own, with every gain of CH1 at 0 dB; preset 2
        // holds it, and so do the files.
        std::array<int, PARAM_COUNT> other{};
        const auto image = unit.Image();
        for (int n = 0; n < PARAM_COUNT; ++n)
            other[n] = image[n];
        for (int b = 0; b < EQ_BANDS; ++b)
            other[Gain(b)] = kZeroDb;
        for (int n = 0; n < PARAM_COUNT; ++n)
            unit.SetPresetValue(kPreset, n, static_cast<std::uint16_t>(other[n]));
        sceneFile = (root / "flat.kvb").string();
        machineFile = (root / "flat.kvs").string();
        CQX_FileData scene;
        scene.m_nDeviceId = UNIT_MODEL_CODE;
        ASSERT_EQ(scene.SaveSceneFile(sceneFile, std::span<const int, PARAM_COUNT>(other)), FILE_OK);
        CQX_FileData machine;
        machine.m_nDeviceId = UNIT_MODEL_CODE;
        ASSERT_EQ(machine.SetupPresets(PARAM_COUNT), FILE_OK);
        for (int s = 0; s < PRESET_COUNT; ++s)
            ASSERT_EQ(machine.StorePreset(std::span<const int, PARAM_COUNT>(other), s), FILE_OK);
        machine.m_pNames.assign(PRESET_COUNT * PRESET_NAME_SIZE, 0);
        machine.m_nNamesLen = PRESET_COUNT * PRESET_NAME_SIZE;
        ASSERT_EQ(machine.SaveMachineFile(machineFile), FILE_OK);
        COrvanDlg::SetFileDialogHookForTesting([this](const COrvanDlg::FileDialogRequest& r) {
            return std::optional<std::string>(r.extension == ".kvb" ? sceneFile : machineFile);
        });
    }

    // The link has served every request, and the window has taken what it posted.
    static void WaitServed()
    {
        ASSERT_TRUE(WaitUntil([] { return !LinkRequestBusy(); }, 90000));
        WaitPolling();
    }
    // The link connected anew and read the whole unit, and the window has taken what it posted.
    void WaitReadAgain(COrvanDlg& w)
    {
        const auto mark = static_cast<std::uint16_t>(g_Param[kSyncMark].value + 1);
        unit.SetReg(kSyncMark, mark);
        ASSERT_TRUE(WaitConnected(w));
        ASSERT_TRUE(WaitUntil([&] { return g_Param[kSyncMark].value == mark; }, 30000));
        WaitPolling();
    }
    // A read request is served by the polling loop only: the link is past its read, whose
    // notifications were posted before; then the window handles them.
    static void WaitPolling()
    {
        g_Param[PARAM_MAIN_SOURCE].readRequest = 1;
        ASSERT_TRUE(WaitUntil([] { return g_Param[PARAM_MAIN_SOURCE].readRequest == 0; }));
        Settle(100);
    }
    static void Raise(int request, int preset = 0)
    {
        ASSERT_TRUE(RaiseConfirmedRequest(CurrentConnection(), request, LinkRequestData{preset, {}}));
        WaitServed();
    }
    static void Pause(COrvanDlg& w)
    {
        ClickButton(w.m_btnTop[TB_CONNECTION]);
        ASSERT_TRUE(WaitUntil([] { return g_LinkHeld == 1; }));
    }

    // CH1's gains in the table and on the unit are the expected ones.
    bool GainsAre(const std::function<std::uint16_t(int band)>& expected)
    {
        return WaitUntil([&] {
            for (int b = 0; b < EQ_BANDS; ++b)
                if (g_Param[Gain(b)].value != expected(b) || unit.Reg(Gain(b)) != expected(b))
                    return false;
            return true;
        });
    }

    static constexpr int kPreset = 2;
    std::string sceneFile, machineFile;
};

std::uint16_t Own(int b) { return b == kBandA ? kGainA : b == kBandB ? kGainB : kZeroDb; }
std::uint16_t Flat(int) { return kZeroDb; }

// The EQ bypass goes on (every gain of CH1 0 dB, CH1's own saved), the row's operation runs,
// and the bypass, shown on since every gain is 0 dB, is turned off. After a replaced tuning it
// gives back nothing: the table and the unit keep 0 dB. Otherwise CH1's own gains come back.
TEST_F(SavedGains, ATuningReplacedLeavesNothingForTheBypassToGiveBack)
{
    const struct {
        const char* what;
        bool replaced;
        std::function<void(COrvanDlg&)> before;   // before the bypass goes on
        std::function<void(COrvanDlg&)> operate;  // after it
    } rows[] = {
        {"preset recall", true, nullptr,
         [](COrvanDlg&) {
             MarkAndStore(PARAM_PRESET_CMD, static_cast<std::uint16_t>(kPreset | PRESET_CMD_FLAG_RECALL));
             Raise(LINK_REQ_RECALL_PRESET, kPreset);
         }},
        {"scene-file load", true, nullptr,
         [](COrvanDlg& w) {
             w.OnCommand(ID_LOAD_SCENE_FILE);
             WaitServed();
         }},
        {"whole-machine load", true, nullptr,
         [](COrvanDlg& w) {
             w.OnCommand(ID_LOAD_MACHINE_SCENE);
             WaitServed();
         }},
        {"the file list's load", true, nullptr,
         [this](COrvanDlg&) {
             SetLinkFilePath(sceneFile);
             Raise(LINK_REQ_SEND_FILE_PRESET);
         }},
        {"refresh", true, nullptr, [](COrvanDlg&) { Raise(LINK_REQ_REFRESH); }},
        {"a new connection", true, nullptr,
         [this](COrvanDlg& w) {
             Pause(w);
             ClickButton(w.m_btnTop[TB_CONNECTION]);
             WaitReadAgain(w);
         }},
        {"a preset deleted", false, nullptr, [](COrvanDlg&) { Raise(LINK_REQ_DELETE_PRESET, 3); }},
        {"a new connection that sends the bypass made while paused (Yes)", false, Pause,
         [this](COrvanDlg& w) {
             ClickButton(w.m_btnTop[TB_CONNECTION]);  // the question is answered Yes
             WaitReadAgain(w);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        boxes.Clear();
        unit.SetReg(Gain(kBandA), kGainA);
        unit.SetReg(Gain(kBandB), kGainB);
        unit.SetReg(PARAM_CUR_PRESET, 1);
        unit.SetReg(kSyncMark, kSyncMarkValue);
        Run([&](COrvanDlg& w) {
            ASSERT_TRUE(WaitSynced(w, Gain(kBandB), kGainB));
            WaitPolling();
            CWin_EQ& page = w.m_pageEq;
            CGDI_Button& bypass = page.m_btnEq[EQ_BUTTON_BYPASS];
            ASSERT_EQ(page.m_nChannel, kCh);
            ASSERT_EQ(bypass.Check(), CHECK_OFF);
            const bool paused = row.before != nullptr;
            if (paused)
                row.before(w);
            Click(bypass);
            ASSERT_TRUE(WaitUntil([] { return g_Param[Gain(kBandA)].value == kZeroDb; }));
            if (!paused) {
                ASSERT_TRUE(GainsAre(Flat)) << "the bypass reached the unit";
            }
            row.operate(w);
            ASSERT_TRUE(GainsAre(Flat));
            ASSERT_EQ(bypass.Check(), CHECK_ON) << "every gain is 0 dB";
            int questions = 0;
            for (const auto& b : boxes.All())
                questions += b.text.find("not reached the unit.") != std::string::npos;
            EXPECT_EQ(questions, paused ? 1 : 0);

            Click(bypass, 300);  // its notification is posted
            if (row.replaced) {
                EXPECT_TRUE(GainsAre(Flat));
                EXPECT_EQ(page.m_box[EQ_ITEM_GAIN + kBandA].ShownText(), QStringLiteral("0.0"));
                EXPECT_EQ(bypass.Check(), CHECK_ON);
            } else {
                EXPECT_TRUE(GainsAre(Own));
                EXPECT_EQ(page.m_box[EQ_ITEM_GAIN + kBandA].ShownText(), QStringLiteral("-5.0"));
                EXPECT_EQ(bypass.Check(), CHECK_OFF);
            }
        });
    }
}

}  // namespace
