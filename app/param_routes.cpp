/*
 * Routes values between the unit's parameter numbers and the items of the EQ and channel pages.
 * ViewOfParam tests a number against consecutive blocks in a fixed order. RouteOfPageValue maps an
 * edited item back to its parameter through g_ChannelParamMap or the fixed channel-page numbers.
 * SpeakerTypeSteps lists the stores and notifications of a speaker-type change, and
 * LockDisplayItems reads the default image for the locked display. Every function returns a value
 * and keeps no state.
 */
#include "app/param_routes.h"

#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/channel/channel_items.h"
#include "pages/common/speaker_types.h"
#include "pages/common/value_encodings.h"
#include "pages/eq/eq_items.h"

namespace {

// Each channel's EQ block is read as groups of four words, type, frequency, gain and Q, so 124
// words hold 31 groups per channel.
constexpr int EQ_CHANNEL_STRIDE = 124;

// Filter codes the speaker-type change stores: Butterworth, 12 dB/octave.
constexpr std::uint16_t kHighPassButterworth12 = 8;
constexpr std::uint16_t kLowPassButterworth12 = 9;

ParamView EqView(int item, int channel) { return ParamView{ParamViewKind::EqItem, item, channel, -1}; }
ParamView ChannelView(int item) { return ParamView{ParamViewKind::ChannelItem, item, -1, -1}; }

}  // namespace

ParamView ViewOfParam(int p)
{
    // Numbers outside the table return the default view, kind None, before any block is tested.
    if (p < 0 || p >= PARAM_TABLE_SIZE)
        return {};
    // EQ bands of the 16 channels.
    if (p >= PARAM_EQ_BASE && p < PARAM_EQ_BASE + EQ_CHANNEL_STRIDE * OUTPUT_CHANNELS) {
        // For example, p = PARAM_EQ_BASE + 130 gives ch 1, field 6, band 1 and field % 4 = 2,
        // which is the gain item of band 1 on channel 1.
        const int ch = (p - PARAM_EQ_BASE) / EQ_CHANNEL_STRIDE;
        const int field = (p - PARAM_EQ_BASE) % EQ_CHANNEL_STRIDE;
        const int band = field / 4;
        switch (field % 4) {
        case 1:
            return EqView(EQ_ITEM_FREQ + band, ch);
        case 2:
            return EqView(EQ_ITEM_GAIN + band, ch);
        case 3:
            return EqView(EQ_ITEM_Q + band, ch);
        default:
            return {};  // band types are shown nowhere
        }
    }
    if (p == PARAM_MASTER_VOLUME)
        return ChannelView(CHAN_ITEM_MASTER_VOLUME);
    // The link item is the channel index 0..15 for levels, while delays below take OUTPUT_CHANNELS
    // + channel, so the delay-link window's level items come before its delay items.
    if (p >= PARAM_CH_LEVEL && p < PARAM_CH_LEVEL + OUTPUT_CHANNELS)
        return ParamView{ParamViewKind::ChannelAndLink, CHAN_ITEM_LEVEL + (p - PARAM_CH_LEVEL), -1, p - PARAM_CH_LEVEL};
    if (p >= PARAM_CH_DELAY && p < PARAM_CH_DELAY + OUTPUT_CHANNELS)
        return ParamView{ParamViewKind::ChannelAndLink, CHAN_ITEM_DELAY + (p - PARAM_CH_DELAY), -1,
                         OUTPUT_CHANNELS + (p - PARAM_CH_DELAY)};
    if (p == PARAM_MASTER_MUTE)
        return ChannelView(CHAN_ITEM_MASTER_MUTE);
    if (p >= PARAM_CH_MUTE && p < PARAM_CH_MUTE + OUTPUT_CHANNELS)
        return ChannelView(CHAN_ITEM_MUTE + (p - PARAM_CH_MUTE));
    if (p >= PARAM_CH_SPEAKER_TYPE && p < PARAM_CH_SPEAKER_TYPE + OUTPUT_CHANNELS)
        return ChannelView(CHAN_ITEM_TYPE + (p - PARAM_CH_SPEAKER_TYPE));
    if (p == PARAM_LOCK)
        return ParamView{ParamViewKind::Lock};
    // Limiter: attack, release, threshold in steps of 4 (1916 + 4ch is shown nowhere).
    if (p >= PARAM_LIM_ATTACK && p < PARAM_LIM_ATTACK + 4 * (OUTPUT_CHANNELS - 1) + 3) {
        // The bound ends right after channel 15's threshold, so the fourth word reaches the
        // default case only for channels 0..14; for example, PARAM_LIM_ATTACK + 9 gives channel 2,
        // remainder 1, its release.
        const int ch = (p - PARAM_LIM_ATTACK) / 4;
        switch ((p - PARAM_LIM_ATTACK) % 4) {
        case 0:
            return EqView(EQ_ITEM_LIM_ATTACK, ch);
        case 1:
            return EqView(EQ_ITEM_LIM_RELEASE, ch);
        case 2:
            return EqView(EQ_ITEM_LIM_THRESHOLD, ch);
        default:
            return {};
        }
    }
    // Crossovers: type, frequency pairs for high-pass then low-pass.
    if (p >= PARAM_HP_TYPE && p < PARAM_HP_TYPE + 2 * OUTPUT_CHANNELS) {
        // Even offsets are types and odd offsets frequencies; for example, PARAM_HP_TYPE + 5 gives
        // channel 2's high-pass frequency.
        const int ch = (p - PARAM_HP_TYPE) / 2;
        return EqView((p - PARAM_HP_TYPE) % 2 == 0 ? EQ_ITEM_HP_TYPE : EQ_ITEM_HP_FREQ, ch);
    }
    if (p >= PARAM_LP_TYPE && p < PARAM_LP_TYPE + 2 * OUTPUT_CHANNELS) {
        const int ch = (p - PARAM_LP_TYPE) / 2;
        return EqView((p - PARAM_LP_TYPE) % 2 == 0 ? EQ_ITEM_LP_TYPE : EQ_ITEM_LP_FREQ, ch);
    }
    switch (p) {
    case PARAM_BRIDGE:
        return ChannelView(CHAN_ITEM_BRIDGE);
    // Two parameters share this one view kind, so the result alone does not tell which of them
    // changed.
    case PARAM_MAIN_SOURCE:
    case PARAM_DBB:
        return ParamView{ParamViewKind::Sources};
    case PARAM_3D:
        return ParamView{ParamViewKind::Sound3d};
    case PARAM_DBASS:
        return ParamView{ParamViewKind::Dbass};
    default:
        return {};
    }
}

PageValueRoute RouteOfPageValue(int page, int item)
{
    PageValueRoute r;
    // Pages 0..15 are the EQ page of that channel. The item becomes a slot in the channel's row of
    // g_ChannelParamMap, and the same slot is returned as copySlot so the edit is copied to linked
    // channels.
    if (page >= 0 && page < OUTPUT_CHANNELS) {
        const int ch = page;
        const auto& map = g_ChannelParamMap[ch];
        r.channel = ch;
        int slot = -1;
        // Band items map into the four-wide groups read by ViewOfParam: frequency at 4b+1, gain at
        // 4b+2, Q at 4b+3; for example, the Q item of band 2 gives slot 11.
        if (item >= EQ_ITEM_FREQ && item < EQ_ITEM_FREQ + EQ_BANDS)
            slot = 4 * (item - EQ_ITEM_FREQ) + 1;
        else if (item >= EQ_ITEM_Q && item < EQ_ITEM_Q + EQ_BANDS)
            slot = 4 * (item - EQ_ITEM_Q) + 3;
        else if (item >= EQ_ITEM_GAIN && item < EQ_ITEM_GAIN + EQ_BANDS)
            slot = 4 * (item - EQ_ITEM_GAIN) + 2;
        else if (item == EQ_ITEM_HP_FREQ)
            slot = SLOT_HP_FREQ;
        else if (item == EQ_ITEM_HP_TYPE)
            slot = SLOT_HP_TYPE;
        else if (item == EQ_ITEM_LP_FREQ)
            slot = SLOT_LP_FREQ;
        else if (item == EQ_ITEM_LP_TYPE)
            slot = SLOT_LP_TYPE;
        else if (item == EQ_ITEM_LIM_THRESHOLD)
            slot = SLOT_LIM_THRESHOLD;
        else if (item == EQ_ITEM_LIM_ATTACK)
            slot = SLOT_LIM_ATTACK;
        else if (item == EQ_ITEM_LIM_RELEASE)
            slot = SLOT_LIM_RELEASE;
        // An item without a slot returns None before map is indexed, so slot -1 never reaches map.
        if (slot < 0)
            return {};
        r.kind = PageRouteKind::Store;
        r.param = map[slot];
        r.copySlot = slot;
        return r;
    }
    // Any page other than 0..15 and PAGE_VALUE_CHANNEL_PAGE gives None.
    if (page != PAGE_VALUE_CHANNEL_PAGE)
        return {};
    auto inRange = [item](int first) { return item >= first && item < first + OUTPUT_CHANNELS; };
    if (item == CHAN_ITEM_MASTER_VOLUME) {
        r.param = PARAM_MASTER_VOLUME;
    } else if (item == CHAN_ITEM_MASTER_MUTE) {
        r.param = PARAM_MASTER_MUTE;
    } else if (inRange(CHAN_ITEM_LEVEL)) {
        // A level edit goes first through the volume group and then to the linked channels, both
        // by SLOT_LEVEL.
        r.channel = item - CHAN_ITEM_LEVEL;
        r.param = PARAM_CH_LEVEL + r.channel;
        r.volGroupSlot = SLOT_LEVEL;
        r.copySlot = SLOT_LEVEL;
    } else if (inRange(CHAN_ITEM_PHASE)) {
        // The level parameter carries the phase flag too. A phase is the channel's own: the
        // linked channels keep their level and their phase.
        r.channel = item - CHAN_ITEM_PHASE;
        r.param = PARAM_CH_LEVEL + r.channel;
    } else if (inRange(CHAN_ITEM_DELAY)) {
        // Delays go through the volume group, but copySlot stays -1, so they are not copied to
        // linked channels here.
        r.channel = item - CHAN_ITEM_DELAY;
        r.param = PARAM_CH_DELAY + r.channel;
        r.volGroupSlot = SLOT_DELAY;
    } else if (inRange(CHAN_ITEM_MUTE)) {
        r.channel = item - CHAN_ITEM_MUTE;
        r.param = PARAM_CH_MUTE + r.channel;
    } else if (inRange(CHAN_ITEM_TYPE)) {
        // Returns early with its own kind, so the change is made as the SpeakerTypeSteps sequence,
        // not as one store of the item's value.
        r.kind = PageRouteKind::SpeakerType;
        r.channel = item - CHAN_ITEM_TYPE;
        r.param = PARAM_CH_SPEAKER_TYPE + r.channel;
        return r;
    } else if (item == CHAN_ITEM_3D) {
        r.param = PARAM_3D;
    } else if (item == CHAN_ITEM_DBB) {
        r.param = PARAM_DBB;
    } else if (item == CHAN_ITEM_BRIDGE) {
        r.param = PARAM_BRIDGE;
    } else {
        return {};
    }
    // The remaining branches fall through to a plain store and keep the channel and slots set
    // above; master and global items keep channel -1.
    r.kind = PageRouteKind::Store;
    return r;
}

std::vector<MainWindowStep> SpeakerTypeSteps(int ch, int type)
{
    // A channel outside 0..15 yields no steps.
    if (ch < 0 || ch >= OUTPUT_CHANNELS)
        return {};
    const auto& map = g_ChannelParamMap[ch];
    const int lpFreq = map[SLOT_LP_FREQ], hpFreq = map[SLOT_HP_FREQ];
    const int lpType = map[SLOT_LP_TYPE], hpType = map[SLOT_HP_TYPE];
    using S = MainWindowStep;
    // Both frequencies are stored before they are notified, then both filter types the same way;
    // the speaker type itself is stored last and is not notified in this list.
    return {
        {S::Store, lpFreq, static_cast<std::uint16_t>(LpDefaultFreq(type))},
        {S::Store, hpFreq, static_cast<std::uint16_t>(HpDefaultFreq(type))},
        {S::Notify, hpFreq, 0},
        {S::Notify, lpFreq, 0},
        {S::Store, lpType, kLowPassButterworth12},
        {S::Store, hpType, kHighPassButterworth12},
        {S::Notify, lpType, 0},
        {S::Notify, hpType, 0},
        {S::Store, PARAM_CH_SPEAKER_TYPE + ch, static_cast<std::uint16_t>(type)},
    };
}

std::vector<ItemValue> LockDisplayItems()
{
    std::vector<ItemValue> items;
    // Only channel 0's frequency defaults are read: band b's frequency word sits at PARAM_EQ_BASE
    // + 4b + 1 (band 3 reads + 13), and & 0xFFFF keeps its low 16 bits; Q and gain take fixed
    // values.
    for (int b = 0; b < EQ_BANDS; ++b) {
        // The band defaults of the default image (channel 0 stands for every channel).
        items.push_back({EQ_ITEM_FREQ + b, g_ParamDefaults[PARAM_EQ_BASE + 4 * b + 1] & 0xFFFF});
        items.push_back({EQ_ITEM_Q + b, 7});
        items.push_back({EQ_ITEM_GAIN + b, 500});
    }
    items.push_back({EQ_ITEM_HP_FREQ, 0x8000});
    items.push_back({EQ_ITEM_LP_FREQ, 20600});
    return items;
}
