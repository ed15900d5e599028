// Where the link-group windows put the controls of a channel strip: channel 0's rectangles
// (left, top, right, bottom, in design pixels of the 878 x 688 client), moved by 547 pixels
// for the second column and 84 pixels a row: two columns of eight strips. A window smaller
// than the design (a small screen's) scales every rectangle with its client size
// (ScaleForDesign, ScaleDesignRect) and its fonts with the smaller factor.
#pragma once

#include "controls/control_types.h"

inline constexpr int LINK_STRIP_DX = 547;
inline constexpr int LINK_STRIP_DY = 84;
// Design client size of a link window (the window is 884 x 716 with its frame).
inline constexpr int LINK_WINDOW_CLIENT_W = 878;
inline constexpr int LINK_WINDOW_CLIENT_H = 688;
// Left edge of a control that the strip does not show.
inline constexpr int LINK_PARKED_X = -2000;

inline constexpr RECT StripRect(const RECT& r, int ch)
{
    const int dx = LINK_STRIP_DX * (ch % 2);
    const int dy = LINK_STRIP_DY * (ch / 2);
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

inline constexpr RECT ParkedRect(const RECT& r)
{
    return RECT{LINK_PARKED_X, r.top, LINK_PARKED_X + (r.right - r.left), r.bottom};
}

// Both windows.
inline constexpr RECT LINK_RESET_RECT{394, 20, 484, 46};
inline constexpr RECT LinkLetterRect(int k, int top, int bottom)
{
    return RECT{87 + 22 * k, top, 107 + 22 * k, bottom};
}

// The delay and level window.
inline constexpr RECT DELAY_KNOB_RECT{63, 29, 213, 43};  // the delay and the level knob
inline constexpr RECT DELAY_BOX_RECT[3] = {{224, 23, 277, 39}, {224, 41, 277, 57}, {224, 59, 277, 75}};
inline constexpr RECT DELAY_LABEL_RECT[6] = {{14, 26, 61, 46},   {14, 53, 86, 73},   {280, 23, 310, 39},
                                             {280, 41, 310, 57}, {280, 59, 310, 75}, {224, 29, 277, 45}};
inline constexpr RECT DELAY_PHASE_RECT{232, 51, 270, 74};
inline constexpr int DELAY_LETTER_TOP = 53;
inline constexpr int DELAY_LETTER_BOTTOM = 72;

// The crossover window.
inline constexpr RECT HILO_KNOB_RECT[2] = {{63, 22, 213, 36}, {63, 42, 213, 56}};  // high-pass, low-pass
inline constexpr RECT HILO_BOX_RECT[2] = {{224, 23, 277, 39}, {224, 41, 277, 57}};
inline constexpr RECT HILO_LABEL_RECT[4] = {{14, 19, 61, 39}, {14, 61, 86, 81}, {280, 23, 310, 39}, {280, 41, 310, 57}};
inline constexpr int HILO_LETTER_TOP = 61;
inline constexpr int HILO_LETTER_BOTTOM = 80;
