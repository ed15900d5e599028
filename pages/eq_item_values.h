// What the EQ page's items are: their kind, band, the channel field and parameter each one
// is stored in, and the rule for the value a band's Q is sent with.
#pragma once

#include "pages/eq_items.h"
#include "pages/value_encodings.h"

enum class EqItemKind {
    None,  // no item, or a focus position without a value
    BandFreq,
    BandQ,
    BandGain,
    HpFreq,
    HpType,
    LpFreq,
    LpType,
    LimThreshold,
    LimAttack,
    LimRelease,
};

EqItemKind EqItemKindOf(int item);
// Band 0..30 of a band item (frequency, Q or gain); -1 for every other item.
int EqItemBand(int item);
// Field of g_ChannelParamMap the item is stored in; -1 for items without a parameter.
int EqItemSlot(int item);
// Parameter number of an item of output channel 0..15; 0 where there is none.
int EqItemParam(int channel, int item);

// The value of a band's Q item: the Q the graph holds, encoded; but when that Q is exactly
// what the table's value decodes to, the table's value itself, so that reading the band
// back never rewrites a Q the unit holds (the encoder would not give back every value the
// unit may report).
u16 BandQValue(double graphQ, u16 tableValue);
