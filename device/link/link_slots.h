// The request slots the windows raise and the link thread serves.
#pragma once

#include "device/protocol/link_protocol.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>

// Request slots 1..20 of g_LinkRequest.
inline constexpr int LINK_REQ_SAVE_SCENE_FILE = 1;
inline constexpr int LINK_REQ_LOAD_SCENE_FILE = 2;
inline constexpr int LINK_REQ_RECALL_PRESET = 4;
inline constexpr int LINK_REQ_REFRESH = 5;
inline constexpr int LINK_REQ_UPGRADE_DSP1 = 6;
inline constexpr int LINK_REQ_UPGRADE_PANEL = 7;
inline constexpr int LINK_REQ_UPGRADE_DSP4 = 8;
inline constexpr int LINK_REQ_UPGRADE_DSP5 = 9;
inline constexpr int LINK_REQ_UPGRADE_COMM = 10;
inline constexpr int LINK_REQ_SEND_FILE_PRESET = 11;
inline constexpr int LINK_REQ_READ_PRESET_NAME = 12;
inline constexpr int LINK_REQ_SAVE_PRESET_NAME = 13;
inline constexpr int LINK_REQ_CALL_ALT = 14;
inline constexpr int LINK_REQ_SAVE_ALT = 15;
inline constexpr int LINK_REQ_FACTORY_RESET = 16;
inline constexpr int LINK_REQ_DELETE_PRESET = 17;
inline constexpr int LINK_REQ_SAVE_MACHINE_FILE = 18;
inline constexpr int LINK_REQ_LOAD_MACHINE_FILE = 19;
inline constexpr int LINK_REQ_CHECK_BLOCK = 20;
inline constexpr int LINK_REQ_COUNT = 21;
// The last slot the poll loop serves.
inline constexpr int LINK_REQ_LAST = LINK_REQ_COUNT - 1;

// The UI sets slot k to 1; the link clears it and runs its sequence. Element 0 is the
// firmware upgrade's busy flag.
extern std::atomic<int> g_LinkRequest[LINK_REQ_COUNT];

// What one request acts on: the preset (its low byte) and, for a name store, the name as the
// unit keeps it.
struct LinkRequestData {
    int preset = 0;
    PresetName name{};
};

// A request as the link takes it: what it acts on, and what the raise took with it: the file
// chosen for it (the link's file path then) and the connection it belongs to.
struct TakenLinkRequest {
    LinkRequestData data;
    std::string path;
    unsigned connection = 0;
};

// Requests run in the order they were confirmed: each raise takes the next confirmation
// number, and the link serves the raised slot with the lowest (NextLinkRequest), whatever its
// slot number. This holds for the program's own requests too (a refresh, a name read).
//
// A slot holds one request. Raising a slot that is still raised leaves the waiting request
// as it is and returns false: two confirmations never merge into one action. A raise takes
// the link's file path now, so a later command's file cannot redirect the request.
//
// Raises slot k, for the connection current now, after the UI filled what it reads. The
// preset is taken from the preset command register now, so a later change of that register
// cannot redirect the request.
bool RaiseLinkRequest(int k);
// Raises slot k for the given preset. The register is not read: a name reply, which
// overwrites it, may arrive between the user's choice and the raise.
bool RaiseLinkRequest(int k, int preset);
bool RaiseLinkRequest(int k, const LinkRequestData& data);

// A request belongs to the connection that was current when the user confirmed it (the
// number taken before the question, CurrentConnection). True while that connection is the
// current, running one; otherwise the user is told that slot k's operation did not run, and
// the result is false. A command checks it before it writes anything the request needs.
bool RequestConnectionHolds(unsigned connection, int k);
// True while slot k holds no request; otherwise the user is told that the previous request of
// its kind still waits, and the result is false.
bool RequestSlotFree(int k);
// Raises slot k for a request confirmed in `connection`. When the connection no longer holds
// or the slot still holds a request, nothing is raised, the user is told why, and the result
// is false.
bool RaiseConfirmedRequest(unsigned connection, int k);
bool RaiseConfirmedRequest(unsigned connection, int k, const LinkRequestData& data);

// Link thread. The raised slot whose request was confirmed first; 0 when none is raised.
int NextLinkRequest();
// Link thread. Lowers slot k and hands over its request in one step, so a raise that comes
// after is the next request with data of its own. None when slot k was not raised, when its
// request belongs to a connection that is over, or when the unit reports its data locked and
// the lock closes slot k (locked_unit_rules.h): that one is dropped, and the user is told
// which operation did not run, and why. A request handed over counts as running
// (LinkRequestBusy) until SetRunningRequest(0).
std::optional<TakenLinkRequest> TakeLinkRequest(int k);
// The connection is over: every raised slot is dropped, and while the link runs the user is
// told which operations did not run. Nothing confirmed for it runs on the next unit.
void DropLinkRequests();
// The slot whose sequence the link thread runs (0: none).
void SetRunningRequest(int k);
int RunningRequest();
// True while a request is raised or its sequence runs.
bool LinkRequestBusy();
// Called on the link thread with the slot of each request the link takes to run (null: none).
using RequestTakenHook = std::function<void(int)>;
void SetRequestTakenHookForTesting(RequestTakenHook hook);
// The box that names a request's operation as one that did not run; empty for a slot that
// is no operation of the user's (a refresh, a preset name read).
std::string RequestNotRunText(int k);
// The box that names a request's operation as one that did not run because the unit's data is
// locked; empty for a slot that is no operation of the user's.
std::string RequestLockedText(int k);
