// Scaling a page's design rectangle: the corner moves by (sx, sy), the size grows by (w, h),
// and each step truncates: left' = trunc(left sx), top' = trunc(top sy),
// right' = trunc((right - left) w + left'), bottom' = trunc((bottom - top) h + top').
#pragma once

#include "controls/control_types.h"

inline RECT ScalePageCornerAndSize(const RECT& d, double sx, double sy, double w, double h)
{
    RECT r;
    r.left = TruncToInt(d.left * sx);
    r.top = TruncToInt(d.top * sy);
    r.right = TruncToInt((d.right - d.left) * w + r.left);
    r.bottom = TruncToInt((d.bottom - d.top) * h + r.top);
    return r;
}
