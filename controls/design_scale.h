// Layout in design pixels: the main window and its pages are laid out for 1279 x 728 and
// scale every rectangle by the ratio of the client size to the design size. x and widths
// follow the width factor, y the height factor, the heights of buttons, fonts and most
// boxes the smaller of the two; every result is truncated toward zero (TruncToInt).
#pragma once

#include "controls/control_types.h"

inline constexpr int DESIGN_WIDTH = 1279;
inline constexpr int DESIGN_HEIGHT = 728;

struct DesignScale {
    double x = 1.0;  // client width / 1279
    double y = 1.0;  // client height / 728
    double s = 1.0;  // the smaller of the two
};

// The factors for a client area of width x height.
DesignScale ScaleForClient(int width, int height);

// (left, top, right, bottom) in design pixels to client pixels: each edge times its factor.
RECT ScaleDesignRect(const RECT& design, const DesignScale& k);

// The first client size of a window laid out for designWidth x designHeight, given the room a
// screen leaves for it (its free area less the window's frame): the design size when it
// fits, else the largest size of the design's aspect that does (at least 1 x 1).
struct ClientSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ClientSize&, const ClientSize&) = default;
};
ClientSize FitDesignSize(int designWidth, int designHeight, int roomWidth, int roomHeight);
