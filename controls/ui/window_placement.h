// Where the program's windows stand on their screens: the size a window laid out for a design
// size opens at, and its place whole inside the free area (the screen less its panels) of
// the screen of the window that owns it. Every dialog and window of the program follows it.
#pragma once

#include "controls/design_scale.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// The screen a window belongs to: that of the window owning it (the main window), else its
// own, else the primary screen; null when there is none.
QScreen* OwnerScreen(const QWidget& window);
// The free area of OwnerScreen; empty without a screen.
QRect OwnerFreeArea(const QWidget& window);
// What the window's frame adds to its client size: as measured once the window has been
// shown; before that, for a framed window, a usual title bar and borders.
QSize FrameExtra(const QWidget& window);
// The first client size of a window laid out for designWidth x designHeight on its owner's
// screen: the design size when the free area holds it with its frame, else the largest size
// of the design's aspect that it holds.
ClientSize FirstClientSize(const QWidget& window, int designWidth, int designHeight);
// True when the window with its frame lies whole inside its owner's free area.
bool FitsFreeArea(const QWidget& window);
// Moves the window so that it is centred on a point (its frame, once the window has one)
// and its frame lies whole inside its owner's free area (KeepInArea).
void CentreInFreeArea(QWidget& window, QPoint centre);
// Centred over the window that owns it (over the free area without an owner), whole inside
// the free area.
void CentreOverOwner(QWidget& window);
