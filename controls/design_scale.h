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
// The same for a window laid out for a design size of its own.
DesignScale ScaleForDesign(int width, int height, int designWidth, int designHeight);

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

// Where a window stands on its screen: its frame, of width x height at (x, y), moved into the
// screen's free area (x, y, width, height) wherever it would cross an edge. A frame larger
// than the area keeps to the area's left and top edges, where its title bar and close box
// are.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};
ScreenPoint KeepInArea(int x, int y, int width, int height, const ScreenArea& area);
