// The two pictures of the progress window, drawn in code: the panel with an empty bar and
// the same panel with the bar full. The window uncovers the full picture from the left edge,
// 27 pixels when empty and 516 when full, so the bar's fill runs from x 27 to x 516 with a
// rounded cap left of x 27 that an empty bar already shows.
#pragma once

class QPainter;

// Draws the picture over a width x height area (541 x 161 for the window).
void PaintProgressPicture(QPainter& p, int width, int height, bool full);
