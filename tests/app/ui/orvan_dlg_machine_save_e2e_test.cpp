// The whole-machine save from the main window's scenes menu against the simulated unit: the
// file holds each preset's values and the name the unit sent for that very preset, or it is
// not written at all.
#include "app/commands.h"
#include "device/link/link_texts.h"
#include "support/main_window_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace {

using namespace apptest;

constexpr char kSaved[] = "The whole machine scene was saved successfully!";
constexpr char kSaveFailed[] = "Save the whole machine scene failed!";

// The unit runs preset 7, whose name differs from preset 1's.
class MachineSave : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        for (int p = 1; p <= PRESET_COUNT; ++p)
            unit.SetPresetName(p, "Scene " + std::to_string(p));
        unit.SetPresetName(1, "Club");
        unit.SetPresetName(7, "Seven");
        unit.SetCurrentPreset(7);
        folder = root / "saves";
        std::filesystem::create_directories(folder);
        COrvanDlg::SetFileDialogHookForTesting(
            [this](const COrvanDlg::FileDialogRequest&) { return std::optional<std::string>(path().string()); });
    }
    std::filesystem::path path() const { return folder / "car.kvs"; }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        return names;
    }
    std::string Content() const
    {
        std::ifstream in(path());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Connected, the whole unit read and the names of the connection read, preset 7's too.
    bool WaitReady(COrvanDlg& w)
    {
        return WaitConnected(w) && WaitUntil([] { return g_Param[kSyncMark].value == kSyncMarkValue; }) &&
               WaitUntil([] { return g_PresetNameRcvd[7] == 1 && !LinkRequestBusy(); });
    }
    // Saves from the scenes menu and waits for the save's box.
    void Save(COrvanDlg& w)
    {
        boxes.Clear();
        w.OnCommand(ID_SAVE_MACHINE_SCENE);
        EXPECT_TRUE(WaitUntil([&] { return boxes.Count(kSaved) + boxes.Count(kSaveFailed) > 0; }, 90000));
        EXPECT_TRUE(WaitUntil([] { return !LinkRequestBusy(); }, 30000));
    }

    std::filesystem::path folder;
};

// A name counts only when the unit's reply names that preset. With the name replies lost, or
// naming another preset, the save fails with its box and writes nothing: no new file, an old
// one left as it was. With the replies there, it succeeds and each preset keeps its own name.
TEST_F(MachineSave, EachPresetGetsTheNameTheUnitSentForIt)
{
    Run([&](COrvanDlg& w) {
        ASSERT_TRUE(WaitReady(w));
        const struct {
            const char* what;
            std::set<int> ignore;
            std::map<int, sim::PresetAck> acks;
        } lost[] = {
            {"name replies lost", {LINK_CMD_READ_PRESET_NAME}, {}},
            {"name replies naming another preset", {}, {{LINK_CMD_READ_PRESET_NAME, sim::PresetAck::OtherPreset}}},
        };
        for (const auto& c : lost) {
            for (const bool oldFile : {false, true}) {
                std::filesystem::remove(path());
                if (oldFile)
                    std::ofstream(path()) << "old";
                auto knobs = unit.Knobs();
                knobs.ignoreCommands = c.ignore;
                knobs.presetAcks = c.acks;
                unit.SetKnobs(knobs);
                Save(w);
                EXPECT_EQ(boxes.Count(kSaveFailed), 1) << c.what;
                EXPECT_EQ(boxes.Count(kSaved), 0) << c.what;
                if (oldFile) {
                    EXPECT_TRUE(Content() == "old") << c.what << ": the old file was replaced";
                    EXPECT_EQ(Entries(), std::vector<std::string>{"car.kvs"}) << c.what;
                } else {
                    EXPECT_TRUE(Entries().empty()) << c.what;
                }
            }
        }

        unit.SetKnobs(sim::UnitKnobs{});
        Save(w);
        EXPECT_EQ(boxes.Count(kSaved), 1);
        EXPECT_EQ(boxes.Count(kSaveFailed), 0);
        CQX_FileData file;
        ASSERT_EQ(file.LoadMachineFile(path().string(), 0), FILE_OK);
        ASSERT_EQ(file.m_nNamesLen, PRESET_COUNT * PRESET_NAME_SIZE);
        const char* names[PRESET_COUNT] = {"Club", "Scene 2", "Scene 3", "Scene 4", "Scene 5", "Scene 6", "Seven"};
        for (int s = 0; s < PRESET_COUNT; ++s) {
            const auto* name = reinterpret_cast<const char*>(file.m_pNames.data()) + PRESET_NAME_SIZE * s;
            EXPECT_EQ(std::string(name, strnlen(name, PRESET_NAME_SIZE)), names[s]) << "preset " << s + 1;
            EXPECT_EQ(file.m_pPresetValues[static_cast<std::size_t>(s * file.m_nPerPreset + 100)],
                      unit.PresetValue(s + 1, 100))
                << "preset " << s + 1;
        }
    });
}

}  // namespace
