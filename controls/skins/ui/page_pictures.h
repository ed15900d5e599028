// Background pictures of the link-group windows and the mixer, drawn in code.
#pragma once

class QPainter;

// Draws the bitmap picture `style` (BITMAP_MIX_*, BITMAP_LINK_WINDOW) over width x height;
// false for a style that is not one of these.
bool PaintPagePicture(QPainter& p, int width, int height, int style);
