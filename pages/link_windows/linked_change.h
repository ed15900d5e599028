// Link letters: channels that share a letter A..F in a link-group window follow each
// other's edits by the difference of the change (a level raised by 2 dB raises the linked
// levels by 2 dB). The change is measured against g_ParamShadow, the value of each
// parameter the link windows last took note of. A follower keeps its distance to the edited
// channel beyond its own limits: what a limit swallowed it gets back as the edited channel
// turns back (linked_reach.h).
//
// Everything here runs on the UI thread; the table values and send flags it writes are
// the atomic records of the parameter store.
#pragma once

#include "device/params/param_map.h"
#include "platform/win_types.h"

#include <array>
#include <cstdint>
#include <span>

inline constexpr int PARAM_SHADOW_SIZE = 4096;
// The last value of each parameter that the link windows took note of, by parameter number.
extern std::uint16_t g_ParamShadow[PARAM_SHADOW_SIZE];

inline constexpr int LINK_LETTERS = 6;         // A..F
inline constexpr int DELAY_STRIP_BUTTONS = 7;  // 0 phase, 1..6 the letters A..F
// Pressed (1) or released (0) state of the strip buttons of the delay and level windows,
// rebuilt after every click; a delay-level window starts its buttons in this state.
extern int g_DelayLinkFlags[OUTPUT_CHANNELS][DELAY_STRIP_BUTTONS];
// The letters of the crossover window, rebuilt after every letter click.
extern int g_HiLoLinkFlags[OUTPUT_CHANNELS][LINK_LETTERS];

// Parameters 0..4054 take their current values from the parameter table.
void RefreshParamShadow();
// The shadow of one parameter takes its current value: called just before an edit of the
// parameter is stored, so that the change passed on is exactly that edit. A number outside
// the unit's parameters is ignored.
void NoteParamBeforeEdit(int param);

// How a field of g_ChannelParamMap passes its change on.
enum class LinkedKind {
    Frequency,  // band frequencies, low-pass and high-pass frequency: the change in hertz
    Gain,       // band gains: the change in steps, within -20..+20 dB
    Level,      // channel level: the change in 0.1 dB steps, OFF below -60 dB, own phase kept
    Delay,      // delay: the change in microseconds, within 0..20000
    Copy,       // anything else: the new value itself
    // Crossover types: the part that changed, the type or the slope (LinkedFilterCode).
    FilterCode,
};
LinkedKind LinkedKindOf(int slot);

// The new value of a linked parameter now holding vb, when the source parameter of the
// same field moved from sa to va (one change on its own, clamped to the field's limits).
std::uint16_t LinkedValue(int slot, std::uint16_t va, std::uint16_t sa, std::uint16_t vb);

// Applies the change of channelFrom's field slot (its value against its shadow) to
// channelTo's field: stores the new value and its shadow, marks it for sending and posts
// NOTIFY_PARAM for it to the main window. A field that follows by the difference moves by
// the change from where the letters have brought it so far, within its limits
// (MoveFollower). Nothing when the source did not change since the shadow, or when a channel
// or the slot is out of range or the field has no parameter. The source's own shadow is left
// to the caller.
void ApplyLinkedChange(int channelFrom, int slot, int channelTo);

// The letters pressed on each channel strip of a link window.
using LinkLetters = std::array<std::array<bool, LINK_LETTERS>, OUTPUT_CHANNELS>;

enum class LinkWindowKind {
    DelayLevel,  // delay and level
    HiLo,        // crossovers
};
// The fields (slots of g_ChannelParamMap) a link window passes on to the channels of a
// letter: the delay and level windows the level and the delay, the crossover window the
// crossover frequencies and types.
std::span<const int> LinkedFields(LinkWindowKind kind);

// Passes the change of one field of a channel on to every channel that shares a pressed
// letter with it (when the window passes that field on), and posts WM_SHOW_PARAM
// (parameter, value) to showTarget for each of them; then the source's shadow takes its
// value. Nothing while g_LiveSend is 0.
void PropagateLinkedChange(const LinkLetters& letters, LinkWindowKind kind, int channel, int slot, HWND showTarget);
