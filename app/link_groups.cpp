/*
 * Keeps the output channels of one link group in step and forms groups from speaker types.
 * CopyToMembers reads the edited channel's stored value and gives it to each other channel with
 * the same g_LinkGroup number, marking it and posting one notice per member. AutoLinkGroups
 * rebuilds a group array from the speaker pair table, and FactoryResetTable clears the groups and
 * the EQ gains.
 */
#include "app/link_groups.h"

#include "device/link/link_messages.h"
#include "device/params/param_store.h"
#include "pages/common/edit_gesture.h"
#include "pages/common/main_state.h"
#include "pages/common/speaker_types.h"
#include "pages/common/value_encodings.h"
#include "platform/messages.h"

namespace {

struct SpeakerPair {
    int left;
    int right;
};

// The left type comes first in each pair. The lookups below scan the table in order, and a type in
// no pair has partner 0.
constexpr SpeakerPair kPairs[] = {
    {SPEAKER_FL_TWEETER, SPEAKER_FR_TWEETER},
    {SPEAKER_FL_MID, SPEAKER_FR_MID},
    {SPEAKER_FL_WOOFER, SPEAKER_FR_WOOFER},
    {SPEAKER_FL_MID_TWEETER, SPEAKER_FR_MID_TWEETER},
    {SPEAKER_FL_MID_WOOFER, SPEAKER_FR_MID_WOOFER},
    {SPEAKER_FL_FULL, SPEAKER_FR_FULL},
    {SPEAKER_RL_TWEETER, SPEAKER_RR_TWEETER},
    {SPEAKER_RL_MID, SPEAKER_RR_MID},
    {SPEAKER_RL_MID_WOOFER, SPEAKER_RR_MID_WOOFER},
    {SPEAKER_RL_WOOFER, SPEAKER_RR_WOOFER},
    {SPEAKER_RL_FULL, SPEAKER_RR_FULL},
    {SPEAKER_L_SUBWOOFER, SPEAKER_R_SUBWOOFER},
    {SPEAKER_L_SURR, SPEAKER_R_SURR},
};

// The member's value is an edit like the source's own: marked and stored (or, with `store`
// false, only marked) before the main window is told.
void MarkChanged(int param, std::uint16_t value, bool store, HWND notify)
{
    if (store)
        MarkAndStore(param, value);
    else
        MarkAndStore(param, 0, PARAM_KEEP_VALUE);
    PostMessage(notify, WM_PARAM_NOTIFY, NOTIFY_PARAM, param);
}

// The copy rule, with an edit (CopyEditToLinkedChannels) or without (the whole field).
void CopyToMembers(int ch, int slot, const LinkedEdit* edit, HWND notify)
{
    if (ch < 0 || ch >= OUTPUT_CHANNELS || slot < 0 || slot >= CHANNEL_FIELDS)
        return;
    // Mute and delay stay per channel, and a group number of 0 or below means the channel is not
    // linked.
    if (slot == SLOT_MUTE || slot == SLOT_DELAY || g_LiveSend == 0 || g_LinkGroup[ch] <= 0)
        return;
    const int s = g_ChannelParamMap[ch][slot];
    if (s == 0)
        return;
    const bool filterCode = slot == SLOT_HP_TYPE || slot == SLOT_LP_TYPE;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        if (i == ch || g_LinkGroup[i] != g_LinkGroup[ch])
            continue;
        const int d = g_ChannelParamMap[i][slot];
        TheEditGesture().Note(d, s);
        const std::uint16_t vs = g_Param[s].value;
        const std::uint16_t vd = g_Param[d].value;
        if (slot == SLOT_LEVEL) {
            const int a = vs % LEVEL_PHASE_FLAG;
            const bool differs = vd % LEVEL_PHASE_FLAG != a;
            // The member keeps its own phase flag and takes the source's level below
            // LEVEL_PHASE_FLAG. It is always marked and notified, but its value is stored only
            // when the level part differs.
            const auto level = static_cast<std::uint16_t>(vd >= LEVEL_PHASE_FLAG ? a + LEVEL_PHASE_FLAG : a);
            MarkChanged(d, level, differs, notify);
            continue;
        }
        std::uint16_t v = vs;
        // Only for an edit, the crossover type codes are merged by LinkedFilterCode from the
        // source's new and old values and the member's own. A whole-field copy passes the source's
        // code unchanged.
        if (edit && filterCode)
            v = LinkedFilterCode(vs, edit->before, vd, slot == SLOT_LP_TYPE);
        // An ownValue that answers for member i wins over both, since it is applied last.
        if (edit && edit->ownValue)
            if (const std::optional<std::uint16_t> own = edit->ownValue(i))
                v = *own;
        if (vd != v)
            MarkChanged(d, v, true, notify);
    }
}

}  // namespace

void CopyToLinkedChannels(int ch, int slot, HWND notify) { CopyToMembers(ch, slot, nullptr, notify); }

void CopyEditToLinkedChannels(int ch, int slot, const LinkedEdit& edit, HWND notify)
{
    CopyToMembers(ch, slot, &edit, notify);
}

int SpeakerPartner(int type)
{
    for (const SpeakerPair& p : kPairs) {
        if (p.left == type)
            return p.right;
        if (p.right == type)
            return p.left;
    }
    return 0;
}

bool IsLeftSpeaker(int type)
{
    for (const SpeakerPair& p : kPairs)
        if (p.left == type)
            return true;
    return false;
}

bool IsRightSpeaker(int type)
{
    for (const SpeakerPair& p : kPairs)
        if (p.right == type)
            return true;
    return false;
}

std::array<bool, OUTPUT_CHANNELS> AutoLinkGroups(const std::array<int, OUTPUT_CHANNELS>& types,
                                                 std::array<int, OUTPUT_CHANNELS>& groups, bool leftKeyed)
{
    auto keyed = [leftKeyed](int t) { return leftKeyed ? IsLeftSpeaker(t) : IsRightSpeaker(t); };
    auto other = [leftKeyed](int t) { return leftKeyed ? IsRightSpeaker(t) : IsLeftSpeaker(t); };

    std::array<int, OUTPUT_CHANNELS> code{};
    // Worked, leftKeyed: channel 0 is an FL tweeter, 1 an FR tweeter and 2 an FL tweeter. Keyed
    // channels 0 and 2 get their own type as code, and channel 1 gets the FL tweeter code since a
    // keyed partner exists.
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        if (keyed(types[i]))
            code[i] = types[i];
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        if (!other(types[i]))
            continue;
        const int partner = SpeakerPartner(types[i]);
        for (int j = 0; j < OUTPUT_CHANNELS; ++j)
            if (code[j] == partner) {
                code[i] = partner;
                break;
            }
    }
    // The first channel whose code is its own type becomes the head. Every channel with that code
    // gets group j + 1 and is cleared, so in the example channels 0, 1 and 2 all get group 1 and
    // channel 2 is not a head.
    for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
        const int c = code[j];
        if (c <= 0 || c != types[j])
            continue;
        for (int i = 0; i < OUTPUT_CHANNELS; ++i)
            if (code[i] == c) {
                groups[i] = j + 1;
                code[i] = 0;
            }
    }
    // A group number held by only one channel is reset to 0.
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        bool shared = false;
        for (int j = 0; j < OUTPUT_CHANNELS && !shared; ++j)
            shared = j != i && groups[j] == groups[i];
        if (!shared)
            groups[i] = 0;
    }
    std::array<bool, OUTPUT_CHANNELS> heads{};
    for (int h = 0; h < OUTPUT_CHANNELS; ++h)
        heads[h] = groups[h] == h + 1;
    return heads;
}

void FactoryResetTable()
{
    for (int& g : g_LinkGroup)
        g = 0;
    for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch)
        for (int b = 0; b < EQ_BANDS; ++b)
            g_Param[g_ChannelParamMap[ch][4 * b + 2]].value = 500;
    g_LiveSend = 1;
}
