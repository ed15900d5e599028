// The main window's refusals and the link's agree: whatever the window leaves open while the
// unit is locked, the link lets through, and the link lets through nothing that no open path
// of the window (or the link's own connection) writes.
#include "app/commands.h"
#include "app/file_commands.h"
#include "app/lock_rules.h"
#include "app/main_layout.h"
#include "app/param_routes.h"
#include "device/link/link_slots.h"
#include "device/link/locked_unit_rules.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "device/protocol/link_protocol.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Values a register may be written with: plain values, a preset recall and a name read in the
// preset command register, the factory reset and a preset delete in the device command.
const std::uint16_t kValues[] = {0, 1, 0x0002, 0x0602, 0x0502, UNIT_CMD_FACTORY_RESET, 0xDE02, 0xFFFF};

bool WritableWhileLocked(int param)
{
    for (std::uint16_t v : kValues)
        if (RecordWritableWhileLocked(param, v))
            return true;
    return false;
}

TEST(LockRules, TheWindowAndTheLinkLeaveOpenTheSameRegisters)
{
    // Every page item the window leaves open edits a register the link writes to a locked unit.
    std::map<int, std::string> openPaths;  // register -> the window's path that writes it
    for (int page = 0; page <= PAGE_VALUE_CHANNEL_PAGE; ++page)
        for (int item = 0; item < 256; ++item) {
            if (PageItemWhileLocked(page, item) != WhileLocked::Open)
                continue;
            const PageValueRoute route = RouteOfPageValue(page, item);
            ASSERT_EQ(route.kind, PageRouteKind::Store) << "page " << page << " item " << item;
            EXPECT_TRUE(WritableWhileLocked(route.param))
                << "page " << page << " item " << item << " edits register " << route.param;
            openPaths[route.param] = "page item";
        }
    EXPECT_EQ(openPaths.size(), 2u) << "the channel page's master volume and mute";

    // The window's other open ways to the unit, each with the register it writes.
    struct Open {
        const char* what;
        bool open;
        int param;
    };
    const Open others[] = {
        {"master volume slider", VolumeSliderWhileLocked(0) == WhileLocked::Open, PARAM_MASTER_VOLUME},
        {"boot default source", CommandWhileLocked(ID_BOOT_DEFAULT_SOURCE) == WhileLocked::Open, PARAM_BOOT_SOURCE},
        {"lock button: the unlock", TopBarButtonWhileLocked(TB_LOCK) == WhileLocked::Open, PARAM_LOCK},
        {"preset manager: the recall", CommandWhileLocked(ID_LOAD_DEVICE_PRESET) == WhileLocked::Open,
         PARAM_PRESET_CMD},
        {"factory reset: the lock opened", CommandWhileLocked(ID_FACTORY_RESET) == WhileLocked::Open, PARAM_LOCK},
        {"factory reset: the command", CommandWhileLocked(ID_FACTORY_RESET) == WhileLocked::Open, PARAM_DEVICE_CMD},
    };
    std::vector<Open> all(std::begin(others), std::end(others));
    for (int k = 0; k < SOURCE_COMMANDS; ++k) {
        all.push_back(
            {"main source", CommandWhileLocked(ID_MAIN_SOURCE_FIRST + k) == WhileLocked::Open, PARAM_MAIN_SOURCE});
        all.push_back({"mix source", CommandWhileLocked(ID_MIX_SOURCE_FIRST + k) == WhileLocked::Open, PARAM_DBB});
    }
    for (const Open& o : all) {
        SCOPED_TRACE(o.what);
        EXPECT_TRUE(o.open) << "the window refuses it";
        EXPECT_TRUE(WritableWhileLocked(o.param)) << "the link refuses register " << o.param;
        openPaths[o.param] = o.what;
    }
    // The link's own writes for the connection.
    openPaths[PARAM_PROBE] = "probe";
    openPaths[PARAM_HOST_PRESENCE] = "heartbeat";

    // And nothing else: the tuning, the lock password among it, is closed.
    for (int n = 0; n < PARAM_COUNT; ++n)
        EXPECT_EQ(WritableWhileLocked(n), openPaths.count(n) == 1) << "register " << n;
    EXPECT_FALSE(WritableWhileLocked(PARAM_PASSWORD_HI));
    EXPECT_FALSE(WritableWhileLocked(PARAM_PASSWORD_LO));
    // The command registers only for what stays usable.
    EXPECT_FALSE(RecordWritableWhileLocked(PARAM_PRESET_CMD, 0x0002)) << "a preset number without a recall";
    EXPECT_FALSE(RecordWritableWhileLocked(PARAM_DEVICE_CMD, 0xDE02)) << "a preset delete";
}

// The requests the window's commands raise: refused by the window while locked exactly when
// the link refuses them.
TEST(LockRules, TheWindowAndTheLinkRefuseTheSameRequests)
{
    std::vector<std::pair<int, int>> commands = {{ID_FACTORY_RESET, LINK_REQ_FACTORY_RESET}};
    for (int id = ID_LOAD_SCENE_FILE; id <= ID_SAVE_MACHINE_SCENE; ++id) {
        const FileCommand* command = FindFileCommand(id);
        ASSERT_TRUE(command) << id;
        commands.emplace_back(id, command->linkRequest);
    }
    for (const auto& [id, slot] : commands)
        EXPECT_EQ(CommandWhileLocked(id) == WhileLocked::Open, RequestRunsWhileLocked(slot))
            << "command " << id << ", request slot " << slot;
}

}  // namespace
