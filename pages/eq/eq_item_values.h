// What the EQ page's items are: their kind, band, the channel field and parameter each one
// is stored in, and the rule for the value a band's Q is sent with.
#pragma once

#include "pages/common/value_encodings.h"
#include "pages/eq/eq_items.h"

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

// An item's value as the response graph holds it and as the parameter table holds it.
struct GraphHeld {
    double graph = 0;
    u16 table = 0;
};

// What the items of a marker held when it was pressed on the graph (a band's frequency, Q
// and gain, or a crossover frequency).
struct GraphPress {
    int channel = -1;
    int count = 0;
    int items[3] = {-1, -1, -1};
    GraphHeld held[3];
    // The item's entry for the channel, or null.
    const GraphHeld* Find(int channel, int item) const;
};

// The value a change on the graph sends for an item of its marker. The graph rounds what it is
// given (whole hertz, gains within +-20 dB), so an item it holds exactly as the table's value
// shows there keeps the table's value; one back at what it held at the press keeps the value
// of the press; anything else is the new value, encoded.
u16 GraphItemValue(double graph, GraphHeld table, const GraphHeld* atPress, u16 encoded);
