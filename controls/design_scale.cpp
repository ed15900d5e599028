#include "controls/design_scale.h"

#include <algorithm>

DesignScale ScaleForClient(int width, int height)
{
    DesignScale k;
    k.x = width / static_cast<double>(DESIGN_WIDTH);
    k.y = height / static_cast<double>(DESIGN_HEIGHT);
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
    const long long dw = std::max(1, designWidth), dh = std::max(1, designHeight);
    const long long rw = std::max(1, roomWidth), rh = std::max(1, roomHeight);
    if (dw <= rw && dh <= rh)
        return {static_cast<int>(dw), static_cast<int>(dh)};
    // Whichever side runs out first sets the scale; the other follows, rounded down.
    if (rw * dh <= rh * dw)
        return {static_cast<int>(rw), static_cast<int>(std::max(1LL, rw * dh / dw))};
    return {static_cast<int>(std::max(1LL, rh * dw / dh)), static_cast<int>(rh)};
}
