// Placing a page's controls at rectangles in client pixels: the first layout pass creates
// each control at its rectangle, later passes move it there.
#pragma once

#include "controls/control_types.h"

class QWidget;

void PlaceControl(QWidget& control, const RECT& r);

// Creates the control at r on the parent (id: the message number of its notifications) on
// the first pass, moves it to r on later ones. True when it was created, so that the
// caller sets it up once.
template <class Control>
bool CreateOrPlace(Control& control, QWidget* parent, const RECT& r, UINT id, bool create)
{
    if (create)
        control.Create(parent, r, id);
    else
        PlaceControl(control, r);
    return create;
}
