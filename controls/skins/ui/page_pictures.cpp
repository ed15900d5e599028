/*
 * Draws the page pictures chosen by BitmapPicture style: the link window's background with sixteen
 * strip panels, a mixer cell tile and the column and row marks. PaintPagePicture dispatches on the
 * style, and each helper paints to the width and height it is given, using the shared skin
 * colours.
 */
#include "controls/skins/ui/page_pictures.h"

#include "controls/skins/skin_manifest.h"
#include "controls/skins/ui/skin_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

using namespace SkinColours;

// The strip geometry of the link windows: channel 0's panel, then 547 pixels to the second
// column and 84 pixels a row.
constexpr int kStripDx = 547;
constexpr int kStripDy = 84;
const QRectF kStrip0(8, 14, 308, 68);

void Panel(QPainter& p, const QRectF& r, const QColor& fill, const QColor& border, double radius)
{
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    // The half-pixel inset keeps the 1-pixel border on pixel centres inside r.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void LinkWindow(QPainter& p, int w, int h)
{
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, Page.lighter(118));
    g.setColorAt(1, Page);
    p.fillRect(QRect(0, 0, w, h), g);
    for (int ch = 0; ch < 16; ++ch) {
        // Channels alternate columns and fill rows downward: channel 5 is column 1, row 2, with
        // its panel at (555, 182).
        const QRectF r = kStrip0.translated(kStripDx * (ch % 2), kStripDy * (ch / 2));
        Panel(p, r, Face, FaceBorder, 4);
        // An accent bar at the strip's left edge.
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawRoundedRect(QRectF(r.left() + 2, r.top() + 8, 3, r.height() - 16), 1.5, 1.5);
    }
}

void MixCell(QPainter& p, int w, int h)
{
    Panel(p, QRectF(0, 0, w, h), Face, FaceBorder, 4);
    p.setPen(QPen(Groove, 1));
    p.drawLine(QPointF(6, 29.5), QPointF(w - 6, 29.5));
}

void ColumnPlate(QPainter& p, int w, int h)
{
    // A small pointer up to the column above.
    QPainterPath arrow;
    arrow.moveTo(w / 2.0, 2);
    // On the 11 x 20 plate the tip is at (5.5, 2), the triangle's base at y 9, and the stem runs
    // from y 9 to 19.
    arrow.lineTo(w - 1, h * 0.45);
    arrow.lineTo(1, h * 0.45);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawPath(arrow);
    p.drawRoundedRect(QRectF(w / 2.0 - 1.5, h * 0.45, 3, h * 0.5), 1, 1);
}

void RowPlate(QPainter& p, int w, int h)
{
    // A pointer from the row's caption to its cells.
    QPainterPath arrow;
    arrow.moveTo(w - 2, h / 2.0);
    // On the 22 x 48 plate the base is at x 9.9, from y 17 to 31, with the tip at x 20.
    arrow.lineTo(w * 0.45, h / 2.0 - 7);
    arrow.lineTo(w * 0.45, h / 2.0 + 7);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawPath(arrow);
    p.drawRoundedRect(QRectF(2, h / 2.0 - 1.5, w * 0.45, 3), 1, 1);
}

}  // namespace

bool PaintPagePicture(QPainter& p, int width, int height, int style)
{
    switch (style) {
    case BITMAP_LINK_WINDOW:
        LinkWindow(p, width, height);
        return true;
    case BITMAP_MIX_CELL:
        MixCell(p, width, height);
        return true;
    case BITMAP_MIX_COLUMN_PLATE:
        ColumnPlate(p, width, height);
        return true;
    case BITMAP_MIX_ROW_PLATE:
        RowPlate(p, width, height);
        return true;
    // Any other style, including the main background and the progress pictures, draws nothing here
    // and returns false.
    default:
        return false;
    }
}
