// The screens of the widget suites (tests/support/widget_main.cpp), side by side: windows
// open on the first, a desktop screen that holds every window at its design size; the
// others are a laptop's 1366 x 768 and a 1600 x 1000 screen at scale 2, which is 800 x 500
// in the program's pixels.
#pragma once

#include <QGuiApplication>
#include <QScreen>

#include <iterator>

namespace testscreens {

struct ScreenSpec {
    const char* name;
    int x;
    int width;  // in the program's pixels: device pixels / dpr
    int height;
    int dpr;
};

inline constexpr ScreenSpec kDesktop{"desktop", 0, 1920, 1080, 1};
inline constexpr ScreenSpec kLaptop{"laptop", 1920, 1366, 768, 1};
inline constexpr ScreenSpec kScale2{"scale2", 1920 + 1366, 800, 500, 2};
inline constexpr ScreenSpec kScreens[] = {kDesktop, kLaptop, kScale2};

// The screen of a spec; null when the platform did not make it.
inline QScreen* Find(const ScreenSpec& spec)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == QLatin1String(spec.name))
            return s;
    return nullptr;
}

}  // namespace testscreens
