#include "pages/link_windows/linked_reach.h"

#include "device/params/param_store.h"
#include "pages/common/value_encodings.h"

#include <algorithm>

namespace {

constexpr int kDelayMaxUs = 20000;
constexpr int kGainMin = 300;
constexpr int kGainMax = 700;
constexpr int kLevelFloor = 400;  // -60 dB: OFF counts as this level
constexpr int kLevelTop = 1000;   // 0 dB
constexpr int kTenthsMin = 190;   // 19 Hz
constexpr int kTenthsMax = 200000;
constexpr int kTenthsFlagged = 1000;  // below 100 Hz a frequency is kept in tenths, with bit 15
constexpr int kFreqTenthsFlag = 0x8000;

int Tenths(std::uint16_t v) { return v < kFreqTenthsFlag ? 10 * v : v - kFreqTenthsFlag; }

int Level(std::uint16_t v) { return v % LEVEL_PHASE_FLAG; }
int Phase(std::uint16_t v) { return v >= LEVEL_PHASE_FLAG ? LEVEL_PHASE_FLAG : 0; }

// The part of a value the letters move: a level without its phase, any other value whole.
int OwnPart(LinkedKind kind, std::uint16_t v) { return kind == LinkedKind::Level ? Level(v) : v; }

struct Account {
    bool open = false;
    std::uint16_t origin = 0;  // what the follower held when the letters first moved it
    std::uint16_t given = 0;   // what they gave it last
    int moved = 0;             // the steps passed on to it since
};

Account g_accounts[PARAM_COUNT];

}  // namespace

bool FollowsByDifference(LinkedKind kind)
{
    switch (kind) {
    case LinkedKind::Frequency:
    case LinkedKind::Gain:
    case LinkedKind::Level:
    case LinkedKind::Delay:
        return true;
    case LinkedKind::Copy:
    case LinkedKind::FilterCode:
        break;
    }
    return false;
}

int SourceSteps(LinkedKind kind, std::uint16_t value)
{
    switch (kind) {
    case LinkedKind::Frequency:
        return std::clamp(Tenths(value), kTenthsMin, kTenthsMax);
    case LinkedKind::Gain:
        return std::clamp<int>(value, kGainMin, kGainMax);
    case LinkedKind::Level:
        return std::max(0, Level(value) - kLevelFloor);
    default:
        return value;
    }
}

int FollowerSteps(LinkedKind kind, std::uint16_t value)
{
    switch (kind) {
    case LinkedKind::Frequency:
        return Tenths(value);
    case LinkedKind::Level:
        return (Level(value) == 0 ? kLevelFloor : Level(value)) - kLevelFloor;
    default:
        return value;
    }
}

std::uint16_t ValueAtSteps(LinkedKind kind, int steps, std::uint16_t own)
{
    switch (kind) {
    case LinkedKind::Frequency: {
        const int t = std::clamp(steps, kTenthsMin, kTenthsMax);
        return static_cast<std::uint16_t>(t < kTenthsFlagged ? kFreqTenthsFlag + t : t / 10);
    }
    case LinkedKind::Gain:
        return static_cast<std::uint16_t>(std::clamp(steps, kGainMin, kGainMax));
    case LinkedKind::Level: {
        int n = std::min(steps + kLevelFloor, kLevelTop);
        if (n <= kLevelFloor)
            n = 0;  // OFF
        return static_cast<std::uint16_t>(n + Phase(own));
    }
    default:
        return static_cast<std::uint16_t>(std::clamp(steps, 0, kDelayMaxUs));
    }
}

std::uint16_t MoveFollower(int param, LinkedKind kind, int change)
{
    if (param < 0 || param >= PARAM_COUNT)
        return 0;
    const std::uint16_t held = g_Param[param].value.load(std::memory_order_relaxed);
    Account& a = g_accounts[param];
    if (!a.open || OwnPart(kind, a.given) != OwnPart(kind, held))
        a = Account{true, held, held, 0};
    a.moved += change;
    // Moved back by all it was moved, the follower holds again exactly what it began at (a
    // level with the phase it has now), whatever its limits made of the steps between.
    if (a.moved == 0)
        a.given = static_cast<std::uint16_t>(kind == LinkedKind::Level ? Level(a.origin) + Phase(held) : a.origin);
    else
        a.given = ValueAtSteps(kind, FollowerSteps(kind, a.origin) + a.moved, held);
    return a.given;
}

void ForgetLinkedReach()
{
    for (Account& a : g_accounts)
        a.open = false;
}
