// Placing a page's controls at rectangles in client pixels: the first layout pass creates
// each control at its rectangle, later passes move it there.
//
// A control the window does not use is parked: laid out wholly left of or above the window
// (at -1000 or -2000). A parked control is hidden as well, so that it takes no focus (Tab
// passes it), no wheel and no key: FollowParking hides the parked children of a window and
// shows again those it hid once they are placed back in reach. A control hidden for another
// reason stays as its window keeps it.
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

// True for a control laid out wholly left of or above its window.
bool IsParked(const QWidget& control);
// The window's direct children: parked ones hidden, those it hid and that are back in reach
// shown again. Windows call it at the end of every pass that places their controls.
void FollowParking(QWidget& window);
