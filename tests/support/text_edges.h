// How sharp the text in a picture is, read off its pixels: along every row of a region, the
// steps from its lightest tone to its darkest (or back) and how many pixels each step takes.
// Text drawn at a screen's device-pixel ratio steps in about one device pixel at any ratio;
// a picture drawn at ratio 1 and stretched to ratio 2 takes twice as many for every step.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>

namespace textedges {

struct Edges {
    int count = 0;         // steps between the two tones
    double meanWidth = 0;  // pixels strictly between the tones, on average per step
    int ink = 0;           // pixels off the background's tone
};

// region in the picture's own (device) pixels.
inline Edges Measure(const QImage& picture, const QRect& region)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect r = region & image.rect();
    Edges e;
    if (r.isEmpty())
        return e;
    // The brightest of the three colours: red text on a dark ground differs as much as white.
    auto tone = [&](int x, int y) {
        const QRgb c = image.pixel(x, y);
        return std::max({qRed(c), qGreen(c), qBlue(c)});
    };
    int lo = 255, hi = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            lo = std::min(lo, tone(x, y));
            hi = std::max(hi, tone(x, y));
        }
    if (hi - lo < 64)
        return e;  // no text to speak of
    // 0 near the one tone, 2 near the other, 1 between.
    auto level = [&](int x, int y) {
        const double t = double(tone(x, y) - lo) / (hi - lo);
        return t <= 0.25 ? 0 : t >= 0.75 ? 2 : 1;
    };
    int counts[3] = {0, 0, 0};
    int widths = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int last = -1;  // the last of the two tones seen on this row
        int between = 0;
        for (int x = r.left(); x <= r.right(); ++x) {
            const int l = level(x, y);
            ++counts[l];
            if (l == 1) {
                ++between;
                continue;
            }
            if (last >= 0 && l != last) {
                ++e.count;
                widths += between;
            }
            last = l;
            between = 0;
        }
    }
    e.meanWidth = e.count ? double(widths) / e.count : 0;
    e.ink = counts[1] + std::min(counts[0], counts[2]);
    return e;
}

}  // namespace textedges
