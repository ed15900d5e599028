// Whether a value box shows a given value: what the page would show in it for the value the
// parameter table holds. A box commits typed text even when it was left as it stood; the page
// tells such a commit from an edit with this, also where the box shows the table's value only
// rounded (a tenth of a hertz, a Q between two steps of its grid, a value beyond its range).
#pragma once

#include "controls/ui/value_box.h"

#include <QString>

inline bool BoxShows(const CMy_Edit_0& box, double shown)
{
    return box.Clamp(box.DisplayToRaw(shown, QString())) == box.Clamp(box.RawValue());
}
