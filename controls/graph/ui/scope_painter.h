// Drawing of the EQ response graph: background and grid (once per size), the Q-handle
// arrows, and every frame's curves, markers, readout and legend.
#pragma once

#include "controls/control_types.h"

#include <QFont>
#include <QImage>

class ScopeModel;

struct ScopeColours {
    ARGB curve = 0xC8FF00FF;  // the edited channel's curve
    ARGB grid = 0xFF3C3C3C;
    ARGB text = 0xF0F0F0F0;
};

inline constexpr ARGB SCOPE_BACKGROUND = 0xFF1D191A;  // without the page's picture
inline constexpr ARGB SCOPE_HANDLE_NORMAL = 0xC8FFFF00;
inline constexpr ARGB SCOPE_HANDLE_DRAGGED = 0xFAB00E1A;

// Fonts of one scale, made once per size.
struct ScopeFonts {
    QFont gainLabel;  // "Times New Roman", 12 s pixels
    QFont marker;     // "Arial Bold", d / 2 pixels
    QFont readout;    // "Arial Bold", 12 s pixels
    QFont eqPass;     // "Arial Bold", 48 s pixels
    QFont legend;     // "Arial Bold", 10 s pixels
    static ScopeFonts ForScale(double scale, double markerSize);
};

// The handle arrows: 4d x 4d pixels of the window at its screen's device-pixel ratio, column 0
// left arrow, column 1 right arrow; row 0 normal, row 1 dragged.
QImage BuildHandleImage(double markerSize, qreal ratio = 1.0);

// Grid lines and labels over a background already in the image.
void DrawGrid(QImage& image, const ScopeModel& model, const ScopeColours& colours, const ScopeFonts& fonts);

// A frame is drawn in two layers. The first changes only when another channel's curve, the
// legend's state or the size changes, so a drag repaints just the second over a copy of it.
//
// First layer, over the grid: the curves of the shown channels other than the edited one,
// and the legend.
void DrawOtherCurves(QImage& image, const ScopeModel& model);
void DrawLegend(QImage& image, const ScopeModel& model, const ScopeColours& colours, const ScopeFonts& fonts);
// Second layer: the edited channel's curve, Q handles, marker labels, readout and "EQ PASS".
// The model's curves must be up to date (ComputeCurves).
void DrawFrame(QImage& image, const ScopeModel& model, const ScopeColours& colours, const ScopeFonts& fonts,
               const QImage& handles);
