/*
 * Steps the page's position one item at a time until it reaches the master box or an editable
 * level or delay box. Boxes that cannot be edited are passed over by looping on, and any other
 * item ends the move with LeavePage.
 */
#include "pages/channel/channel_focus.h"

#include "pages/channel/channel_items.h"

namespace {

constexpr int kWrapBelowZero = 29;
constexpr int kWrapFrom = 85;

}  // namespace

FocusMove NextFocus(int lastItem, int step, const std::function<bool(int item)>& editable)
{
    FocusMove move;
    move.lastItem = lastItem;
    // Any other step returns None with the position unchanged.
    if (step != 1 && step != -1)
        return move;
    for (;;) {
        move.lastItem += step;
        const int item = move.lastItem;
        if (item == CHAN_ITEM_MASTER_VOLUME) {
            move.kind = FocusMove::MasterBox;
            return move;
        }
        if (item >= CHAN_ITEM_LEVEL && item < CHAN_ITEM_DELAY) {
            if (!editable(item))
                continue;
            move.kind = FocusMove::LevelBox;
            move.channel = item - CHAN_ITEM_LEVEL;
            return move;
        }
        if (item >= CHAN_ITEM_DELAY && item < CHAN_ITEM_PHASE) {
            if (!editable(item))
                continue;
            move.kind = FocusMove::DelayBox;
            move.channel = item - CHAN_ITEM_DELAY;
            return move;
        }
        move.kind = FocusMove::LeavePage;
        // Wrapping happens only on leaving. From item 0 with step -1 the position becomes -1, then
        // 29. From 84 with step +1 it becomes 85, then 0.
        if (move.lastItem < 0)
            move.lastItem = kWrapBelowZero;
        else if (move.lastItem >= kWrapFrom)
            move.lastItem = 0;
        return move;
    }
}
