// The keys that move the focus through a page's own order: Tab (with or without Shift)
// and Right go forward, Left goes back.
#pragma once

#include <Qt>

// The step a key takes through a page's items: +1, -1, or 0 for a key the page leaves alone.
inline int PageNavigationStep(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:  // Tab with Shift is still Tab
    case Qt::Key_Right:
        return +1;
    case Qt::Key_Left:
        return -1;
    default:
        return 0;
    }
}
