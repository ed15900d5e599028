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
