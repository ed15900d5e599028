#include "pages/link_windows/linked_change.h"

#include "device/link/link_messages.h"
#include "device/link/link_state.h"
#include "device/params/param_store.h"
#include "pages/common/edit_gesture.h"
#include "pages/common/value_encodings.h"
#include "pages/link_windows/link_window_items.h"
#include "platform/messages.h"

#include <algorithm>

std::uint16_t g_ParamShadow[PARAM_SHADOW_SIZE] = {};
int g_DelayLinkFlags[OUTPUT_CHANNELS][DELAY_STRIP_BUTTONS] = {};
int g_HiLoLinkFlags[OUTPUT_CHANNELS][LINK_LETTERS] = {};

namespace {

constexpr int kDelayMaxUs = 20000;
constexpr int kGainMin = 300;
constexpr int kGainMax = 700;
constexpr double kLinkedFreqMin = 19.0;
constexpr double kLinkedFreqMax = 20000.0;
constexpr int kLevelFloor = 400;  // -60 dB: OFF counts as this level
constexpr int kLevelTop = 1000;   // 0 dB

bool ValidChannel(int ch) { return ch >= 0 && ch < OUTPUT_CHANNELS; }
bool ValidSlot(int slot) { return slot >= 0 && slot < CHANNEL_FIELDS; }
bool ValidParam(int p) { return p > 0 && p < PARAM_COUNT; }

// The parameter of a channel's field; 0 when there is none or an index is out of range.
int FieldParam(int ch, int slot)
{
    if (!ValidChannel(ch) || !ValidSlot(slot))
        return 0;
    const int p = g_ChannelParamMap[ch][slot];
    return ValidParam(p) ? p : 0;
}

std::uint16_t Value(int p) { return g_Param[p].value.load(std::memory_order_relaxed); }

double ClampFreq(double f) { return std::clamp(f, kLinkedFreqMin, kLinkedFreqMax); }

std::uint16_t LinkedFrequency(std::uint16_t va, std::uint16_t sa, std::uint16_t vb)
{
    const double fa = ClampFreq(DecodeFreq(va));
    const double fo = ClampFreq(DecodeFreq(sa));
    const double f = ClampFreq(DecodeFreq(vb) + (fa - fo));
    if (f < 100)
        return static_cast<std::uint16_t>(static_cast<int>(32768 + 10 * f));
    return static_cast<std::uint16_t>(static_cast<int>(f));
}

std::uint16_t LinkedGain(std::uint16_t va, std::uint16_t sa, std::uint16_t vb)
{
    const int ga = std::clamp<int>(va, kGainMin, kGainMax);
    const int go = std::clamp<int>(sa, kGainMin, kGainMax);
    return static_cast<std::uint16_t>(std::clamp<int>(vb + (ga - go), kGainMin, kGainMax));
}

std::uint16_t LinkedLevel(std::uint16_t va, std::uint16_t sa, std::uint16_t vb)
{
    const int la = std::max(0, va % LEVEL_PHASE_FLAG - kLevelFloor);
    const int lo = std::max(0, sa % LEVEL_PHASE_FLAG - kLevelFloor);
    int base = vb % LEVEL_PHASE_FLAG;
    if (base == 0)
        base = kLevelFloor;
    int n = base + la - lo;
    if (n < 0)
        n = 0;
    else if (n > kLevelTop)
        n = kLevelTop;
    else if (n <= kLevelFloor)
        n = 0;
    if (vb >= LEVEL_PHASE_FLAG)
        n += LEVEL_PHASE_FLAG;
    return static_cast<std::uint16_t>(n);
}

// In signed integers: a legal sum above 32767 must not read as a negative one.
std::uint16_t LinkedDelay(std::uint16_t va, std::uint16_t sa, std::uint16_t vb)
{
    const int n = static_cast<int>(vb) + static_cast<int>(va) - static_cast<int>(sa);
    return static_cast<std::uint16_t>(std::clamp(n, 0, kDelayMaxUs));
}

// A linked parameter this drag has written already follows the drag's net change: that its
// shadow meets the source's new value is a chance of the drag's path, no reason to leave it
// where the last step put it.
bool DragWrote(int param)
{
    std::uint16_t before = 0;
    return TheEditGesture().Before(param, &before);
}

// What a linked parameter's new value is measured from: the source's old value and the linked
// parameter's own value. Inside a drag that noted both, what they held at its press: the
// linked parameter takes the drag's net change, clamped once, so that what one step's clamp
// swallowed is not lost when the drag turns back. Otherwise (a step of the wheel or a key, a
// typed value: each an edit of its own) the source's shadow and the linked value now.
struct LinkedBase {
    std::uint16_t sourceFrom;
    std::uint16_t linked;
};

LinkedBase LinkedChangeBase(int source, std::uint16_t shadow, int linked, std::uint16_t linkedNow)
{
    const EditGesture& gesture = TheEditGesture();
    std::uint16_t sourceAtPress = 0;
    std::uint16_t linkedAtPress = 0;
    if (gesture.Before(source, &sourceAtPress) && gesture.Before(linked, &linkedAtPress))
        return LinkedBase{sourceAtPress, linkedAtPress};
    return LinkedBase{shadow, linkedNow};
}

bool HiLoPassesOn(int slot)
{
    return slot == SLOT_LP_FREQ || slot == SLOT_LP_TYPE || slot == SLOT_HP_FREQ || slot == SLOT_HP_TYPE;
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

std::uint16_t LinkedValue(int slot, std::uint16_t va, std::uint16_t sa, std::uint16_t vb)
{
    switch (LinkedKindOf(slot)) {
    case LinkedKind::Frequency:
        return LinkedFrequency(va, sa, vb);
    case LinkedKind::Gain:
        return LinkedGain(va, sa, vb);
    case LinkedKind::Level:
        return LinkedLevel(va, sa, vb);
    case LinkedKind::Delay:
        return LinkedDelay(va, sa, vb);
    case LinkedKind::FilterCode:
        return LinkedFilterCode(va, sa, vb, slot == SLOT_LP_TYPE);
    case LinkedKind::Copy:
        break;
    }
    return va;
}

void ApplyLinkedChange(int channelFrom, int slot, int channelTo)
{
    const int pa = FieldParam(channelFrom, slot);
    const int pb = FieldParam(channelTo, slot);
    if (pa == 0 || pb == 0)
        return;
    const std::uint16_t va = Value(pa);
    const std::uint16_t sa = g_ParamShadow[pa];
    if (va == sa)
        return;
    TheEditGesture().Note(pb, pa);
    const LinkedBase base = LinkedChangeBase(pa, sa, pb, Value(pb));
    const std::uint16_t n = LinkedValue(slot, va, base.sourceFrom, base.linked);
    MarkAndStore(pb, n);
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
    for (int letter = 0; letter < LINK_LETTERS; ++letter) {
        if (!letters[channel][letter])
            continue;
        for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
            if (i == channel || !letters[i][letter])
                continue;
            const int pi = FieldParam(i, slot);
            if (pi == 0)
                continue;
            if (kind == LinkWindowKind::DelayLevel) {
                if (g_ParamShadow[pi] == Value(pa) && !DragWrote(pi))
                    continue;
                if (slot == SLOT_LEVEL || slot == SLOT_DELAY)
                    ApplyLinkedChange(channel, slot, i);
            } else if (HiLoPassesOn(slot)) {
                ApplyLinkedChange(channel, slot, i);
            }
            PostMessage(showTarget, WM_SHOW_PARAM, static_cast<WPARAM>(pi), Value(pi));
        }
        g_ParamShadow[pa] = Value(pa);
    }
}
