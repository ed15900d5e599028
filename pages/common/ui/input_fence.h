// Keeping controls out of reach while the unit's data is locked. The main window clips the
// channel page to its top strip, but a clipped control is still on the page: Tab, the page's
// own keyboard navigation or a focus it held when the lock came could still reach it. A
// fenced control, and everything on it (also what it makes later), takes no focus (a focus
// it is given goes back to its window), no key, no wheel and no click.
#pragma once

class QRegion;
class QWidget;

// Fences every direct child of `window` whose place (window coordinates) does not lie wholly
// inside `usable`, and lifts the fence from those that do. The focus, when it is behind the
// fence, goes to the window; text typed there is dropped, not committed.
void FenceOutside(QWidget& window, const QRegion& usable);
// Lifts the fence from every child of `window`.
void LiftFence(QWidget& window);
// True while `control` or one of the widgets it lies on is fenced.
bool IsFenced(const QWidget& control);

// Drops what the user typed into the edit that has the focus, when that edit lies in
// `window`: the focus leaving it then commits nothing.
void DropTypingIn(const QWidget& window);
