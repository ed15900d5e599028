// Keyboard navigation of the output-channel page. Tab and Right step forward, Left back,
// through the items: 0 the master box, 2..17 the level boxes, 18..33 the delay boxes of
// the sixteen channels; a box the page says cannot be edited (it counts those of channels
// not on the page among them) is stepped over. Any other item hands the focus back to the main window and the
// position wraps: below 0 it restarts at 29, from 85 at 0.
#pragma once

#include <functional>

struct FocusMove {
    enum Kind { MasterBox, LevelBox, DelayBox, LeavePage, None };
    Kind kind = None;
    int channel = -1;  // for the level and delay boxes
    int lastItem = 0;  // the page's new position
};

// One navigation step of +1 or -1 from lastItem (other steps move nothing). editable(item)
// says whether the box of a level or delay item can be edited.
FocusMove NextFocus(int lastItem, int step, const std::function<bool(int item)>& editable);
