/*
 * Passes one channel's edit on to the channels that share a link letter with it, each change
 * measured against a shadow copy of the parameter table. PropagateLinkedChange walks the pressed
 * letters and, for each follower, calls ApplyLinkedChange. That call moves difference-following
 * fields through MoveFollower and all others through LinkedValue, then stores the result, updates
 * the follower's shadow and notifies the main window. A shadow that was not refreshed
 * (RefreshParamShadow, NoteParamBeforeEdit) before an edit makes the passed-on change include
 * whatever else moved the parameter since.
 */
#include "pages/link_windows/linked_change.h"

#include "device/link/link_messages.h"
#include "device/link/link_state.h"
#include "device/params/param_store.h"
#include "pages/common/edit_gesture.h"
#include "pages/common/value_encodings.h"
#include "pages/link_windows/link_window_items.h"
#include "pages/link_windows/linked_reach.h"
#include "platform/messages.h"

#include <algorithm>

std::uint16_t g_ParamShadow[PARAM_SHADOW_SIZE] = {};
int g_DelayLinkFlags[OUTPUT_CHANNELS][DELAY_STRIP_BUTTONS] = {};
int g_HiLoLinkFlags[OUTPUT_CHANNELS][LINK_LETTERS] = {};

namespace {

bool ValidChannel(int ch) { return ch >= 0 && ch < OUTPUT_CHANNELS; }
bool ValidSlot(int slot) { return slot >= 0 && slot < CHANNEL_FIELDS; }
bool ValidParam(int p) { return p > 0 && p < PARAM_COUNT; }

// The parameter of a channel's field; 0 when there is none or an index is out of range.
int FieldParam(int ch, int slot)
{
    if (!ValidChannel(ch) || !ValidSlot(slot))
        return 0;
    // A map entry of 0 or beyond PARAM_COUNT counts as no parameter, so callers only test for 0.
    const int p = g_ChannelParamMap[ch][slot];
    return ValidParam(p) ? p : 0;
}

std::uint16_t Value(int p) { return g_Param[p].value.load(std::memory_order_relaxed); }

constexpr int kDelayLevelFields[] = {SLOT_LEVEL, SLOT_DELAY};
constexpr int kHiLoFields[] = {SLOT_LP_FREQ, SLOT_LP_TYPE, SLOT_HP_FREQ, SLOT_HP_TYPE};

bool PassesOn(LinkWindowKind kind, int slot)
{
    const std::span<const int> fields = LinkedFields(kind);
    return std::find(fields.begin(), fields.end(), slot) != fields.end();
}

}  // namespace

void RefreshParamShadow()
{
    for (int p = 0; p < PARAM_COUNT; ++p)
        g_ParamShadow[p] = Value(p);
}

void NoteParamBeforeEdit(int param)
{
    if (param >= 0 && param < PARAM_COUNT)
        g_ParamShadow[param] = Value(param);
}

LinkedKind LinkedKindOf(int slot)
{
    // Band fields come four to a band. Slot 5 gives 5 % 4 == 1 and so Frequency, slot 6 gives
    // Gain, and slots 4 and 7 are copied as they are.
    if (slot >= 0 && slot < 4 * EQ_BANDS) {
        if (slot % 4 == 1)
            return LinkedKind::Frequency;
        if (slot % 4 == 2)
            return LinkedKind::Gain;
        return LinkedKind::Copy;
    }
    switch (slot) {
    case SLOT_LP_FREQ:
    case SLOT_HP_FREQ:
        return LinkedKind::Frequency;
    case SLOT_LEVEL:
        return LinkedKind::Level;
    case SLOT_DELAY:
        return LinkedKind::Delay;
    case SLOT_LP_TYPE:
    case SLOT_HP_TYPE:
        return LinkedKind::FilterCode;
    default:
        return LinkedKind::Copy;
    }
}

// For a gain, va 520, sa 500 and vb 480 give 480 + 520 - 500 = 500. ValueAtSteps then clamps the
// result to 300..700.
std::uint16_t LinkedValue(int slot, std::uint16_t va, std::uint16_t sa, std::uint16_t vb)
{
    const LinkedKind kind = LinkedKindOf(slot);
    if (FollowsByDifference(kind))
        return ValueAtSteps(kind, FollowerSteps(kind, vb) + SourceSteps(kind, va) - SourceSteps(kind, sa), vb);
    if (kind == LinkedKind::FilterCode)
        return LinkedFilterCode(va, sa, vb, slot == SLOT_LP_TYPE);
    return va;
}

std::span<const int> LinkedFields(LinkWindowKind kind)
{
    if (kind == LinkWindowKind::DelayLevel)
        return kDelayLevelFields;
    return kHiLoFields;
}

void ApplyLinkedChange(int channelFrom, int slot, int channelTo)
{
    const int pa = FieldParam(channelFrom, slot);
    const int pb = FieldParam(channelTo, slot);
    if (pa == 0 || pb == 0)
        return;
    const std::uint16_t va = Value(pa);
    const std::uint16_t sa = g_ParamShadow[pa];
    // An unchanged source passes nothing on, so a second call for the same edit after the shadow
    // took the new value is a no-op.
    if (va == sa)
        return;
    TheEditGesture().Note(pb, pa);
    const LinkedKind kind = LinkedKindOf(slot);
    // Difference fields go through MoveFollower, which keeps an account per follower so that steps
    // a limit swallowed come back. Other kinds are computed from the follower's current value.
    const std::uint16_t n = FollowsByDifference(kind)
                                ? MoveFollower(pb, kind, SourceSteps(kind, va) - SourceSteps(kind, sa))
                                : LinkedValue(slot, va, sa, Value(pb));
    MarkAndStore(pb, n);
    // The follower's shadow takes the new value, so its own next change is measured from what the
    // link gave it.
    g_ParamShadow[pb] = n;
    PostMessage(g_pMainWnd.load(), WM_PARAM_NOTIFY, NOTIFY_PARAM, pb);
}

void PropagateLinkedChange(const LinkLetters& letters, LinkWindowKind kind, int channel, int slot, HWND showTarget)
{
    if (g_LiveSend.load() == 0)
        return;
    const int pa = FieldParam(channel, slot);
    if (pa == 0)
        return;
    // A field the window does not pass on is still reported to showTarget for every follower. Only
    // its value stays untouched.
    const bool passesOn = PassesOn(kind, slot);
    for (int letter = 0; letter < LINK_LETTERS; ++letter) {
        if (!letters[channel][letter])
            continue;
        // Every channel of the letter follows, also one that happens to hold the edited
        // channel's new value already: it keeps its own distance to it.
        for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
            if (i == channel || !letters[i][letter])
                continue;
            const int pi = FieldParam(i, slot);
            if (pi == 0)
                continue;
            if (passesOn)
                ApplyLinkedChange(channel, slot, i);
            PostMessage(showTarget, WM_SHOW_PARAM, static_cast<WPARAM>(pi), Value(pi));
        }
        g_ParamShadow[pa] = Value(pa);
    }
}
