// The main window's background picture (bitmap 132, 1279 x 728), drawn in code: a title
// strip and the panels under the pages' controls. The panels line up with the page
// rectangles of the main window: the channel grid (y 66..129), the channel page's left
// column (x 4..230, y 132..483), the response graph of the EQ page (x 234..1266,
// y 130..452), the band strips below it and the crossover corner at the bottom left.
#pragma once

class QPainter;

void PaintMainBackground(QPainter& p, int width, int height);
