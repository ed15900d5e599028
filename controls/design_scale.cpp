/*
 * Turns client sizes into design-to-client scale factors and maps design rectangles through them.
 * It also picks a first window size of the design's aspect that fits a screen's room, and moves a
 * window frame into a screen's free area. The functions share no state; ScaleDesignRect takes the
 * factors that ScaleForClient or ScaleForDesign return.
 */
#include "controls/design_scale.h"

#include <algorithm>

DesignScale ScaleForClient(int width, int height) { return ScaleForDesign(width, height, DESIGN_WIDTH, DESIGN_HEIGHT); }

DesignScale ScaleForDesign(int width, int height, int designWidth, int designHeight)
{
    DesignScale k;
    k.x = width / static_cast<double>(designWidth);
    k.y = height / static_cast<double>(designHeight);
    k.s = std::min(k.x, k.y);
    return k;
}

RECT ScaleDesignRect(const RECT& design, const DesignScale& k)
{
    return RECT{TruncToInt(design.left * k.x), TruncToInt(design.top * k.y), TruncToInt(design.right * k.x),
                TruncToInt(design.bottom * k.y)};
}

ClientSize FitDesignSize(int designWidth, int designHeight, int roomWidth, int roomHeight)
{
    // Each size is raised to at least 1 and widened to long long, so the cross products below
    // cannot overflow and the divisions never see zero. Example: design 1279 x 728 in a room of
    // 1000 x 800 gives 1000*728 <= 800*1279, so the result is 1000 wide and 1000*728/1279 = 569
    // high.
    const long long dw = std::max(1, designWidth), dh = std::max(1, designHeight);
    const long long rw = std::max(1, roomWidth), rh = std::max(1, roomHeight);
    if (dw <= rw && dh <= rh)
        return {static_cast<int>(dw), static_cast<int>(dh)};
    // Whichever side runs out first sets the scale; the other follows, rounded down.
    if (rw * dh <= rh * dw)
        return {static_cast<int>(rw), static_cast<int>(std::max(1LL, rw * dh / dw))};
    return {static_cast<int>(std::max(1LL, rh * dw / dh)), static_cast<int>(rh)};
}

ScreenPoint KeepInArea(int x, int y, int width, int height, const ScreenArea& area)
{
    // Each axis alike: the far edge pulled in, then the near edge, which wins.
    auto keep = [](int at, int size, int start, int room) {
        // Example: a frame at 1900, 200 wide, in an area starting at 0 with room 1920: min(1900,
        // 1720) = 1720, and max with 0 keeps 1720. A frame wider than the room ends at start.
        return std::max(std::min(at, start + room - size), start);
    };
    return {keep(x, width, area.x, area.width), keep(y, height, area.y, area.height)};
}
