/*
 * Classifies the EQ page's item numbers, finds the channel field and parameter each is stored in,
 * and picks the 16-bit value an item is sent with. Items 0..92 are three runs of 31 band items
 * (frequencies, Qs, gains), and the rest are single crossover and limiter items. EqItemKindOf and
 * EqItemBand read an item number, EqItemSlot turns kind and band into a field of
 * g_ChannelParamMap, and EqItemParam looks that field up for one channel. BandQValue and
 * GraphItemValue prefer a value the table or a graph press already holds over a newly encoded one.
 */
#include "pages/eq/eq_item_values.h"

#include "device/params/param_map.h"

EqItemKind EqItemKindOf(int item)
{
    if (item < 0)
        return EqItemKind::None;
    // The ranges are tested in rising order, so item 40 fails the first test and lands in the Q
    // run; the focus-only slope items 95 and 98 fall through to the default below.
    if (item < EQ_ITEM_Q)
        return EqItemKind::BandFreq;
    if (item < EQ_ITEM_GAIN)
        return EqItemKind::BandQ;
    if (item < EQ_ITEM_HP_FREQ)
        return EqItemKind::BandGain;
    switch (item) {
    case EQ_ITEM_HP_FREQ:
        return EqItemKind::HpFreq;
    case EQ_ITEM_HP_TYPE:
        return EqItemKind::HpType;
    case EQ_ITEM_LP_FREQ:
        return EqItemKind::LpFreq;
    case EQ_ITEM_LP_TYPE:
        return EqItemKind::LpType;
    case EQ_ITEM_LIM_THRESHOLD:
        return EqItemKind::LimThreshold;
    case EQ_ITEM_LIM_ATTACK:
        return EqItemKind::LimAttack;
    case EQ_ITEM_LIM_RELEASE:
        return EqItemKind::LimRelease;
    default:
        return EqItemKind::None;
    }
}

int EqItemBand(int item)
{
    if (item < 0 || item >= EQ_ITEM_HP_FREQ)
        return -1;
    // Each run starts at a multiple of 31, so the remainder is the band: item 65, the gain of band
    // 3, gives 65 % 31 = 3.
    return item % EQ_BAND_ITEMS;
}

int EqItemSlot(int item)
{
    const int b = EqItemBand(item);
    // Band fields come four to a band: frequency at 4*b+1, gain at 4*b+2 and Q at 4*b+3, so band
    // 2's Q is field 11.
    switch (EqItemKindOf(item)) {
    case EqItemKind::BandFreq:
        return 4 * b + 1;
    case EqItemKind::BandGain:
        return 4 * b + 2;
    case EqItemKind::BandQ:
        return 4 * b + 3;
    case EqItemKind::HpFreq:
        return SLOT_HP_FREQ;
    case EqItemKind::HpType:
        return SLOT_HP_TYPE;
    case EqItemKind::LpFreq:
        return SLOT_LP_FREQ;
    case EqItemKind::LpType:
        return SLOT_LP_TYPE;
    case EqItemKind::LimThreshold:
        return SLOT_LIM_THRESHOLD;
    case EqItemKind::LimAttack:
        return SLOT_LIM_ATTACK;
    case EqItemKind::LimRelease:
        return SLOT_LIM_RELEASE;
    case EqItemKind::None:
        break;
    }
    return -1;
}

int EqItemParam(int channel, int item)
{
    const int slot = EqItemSlot(item);
    // An item without a field, or a channel outside 0..OUTPUT_CHANNELS-1, gives 0, which the
    // page's TableValue reads as 0 without touching g_Param.
    if (slot < 0 || channel < 0 || channel >= OUTPUT_CHANNELS)
        return 0;
    return g_ChannelParamMap[channel][slot];
}

u16 BandQValue(double graphQ, u16 tableValue)
{
    // The comparison is exact, so the table's value comes back unchanged only when it decodes to
    // the very double the graph holds.
    if (DecodeQ(tableValue) == graphQ)
        return tableValue;
    return EncodeQ(graphQ);
}

const GraphHeld* GraphPress::Find(int ch, int item) const
{
    if (ch != channel)
        return nullptr;
    // The bound of 3 keeps the search inside the arrays even if count is larger.
    for (int i = 0; i < count && i < 3; ++i)
        if (items[i] == item)
            return &held[i];
    return nullptr;
}

u16 GraphItemValue(double graph, GraphHeld table, const GraphHeld* atPress, u16 encoded)
{
    // The table's value is checked before the press's, so it wins when both match.
    if (graph == table.graph)
        return table.table;
    if (atPress && graph == atPress->graph)
        return atPress->table;
    return encoded;
}
