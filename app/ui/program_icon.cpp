/*
 * Paints the program icon with QPainter into a transparent square image of any size, deriving
 * every coordinate and stroke width from that size so the drawing scales evenly. The order of
 * drawing matters: the rounded face goes first, the fader tracks and knobs over it, and the accent
 * curve last, on top. ProgramIcon renders this at six sizes into one QIcon so Qt can choose the
 * nearest one.
 */
#include "app/ui/program_icon.h"

#include "controls/skins/ui/skin_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QImage PaintProgramIcon(int size)
{
    using namespace SkinColours;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double s = size;
    const QRectF face(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
    QLinearGradient fill(0, 0, 0, s);
    fill.setColorAt(0, Face.lighter(125));
    fill.setColorAt(1, Page);
    // Stroke widths are clamped to at least one pixel so lines stay visible at 16 px, where s / 64
    // would be only 0.25.
    p.setPen(QPen(FaceBorder, std::max(1.0, s / 64)));
    p.setBrush(fill);
    p.drawRoundedRect(face, s * 0.18, s * 0.18);

    // Three fader tracks with their knobs.
    const double knobs[3] = {0.62, 0.38, 0.55};
    for (int i = 0; i < 3; ++i) {
        // The tracks sit at 0.3, 0.5 and 0.7 of the width, and knobs[i] sets each knob's vertical
        // centre as a fraction of the height.
        const double x = s * (0.3 + 0.2 * i);
        p.setPen(QPen(Groove, std::max(1.0, s * 0.045), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, s * 0.22), QPointF(x, s * 0.8));
        p.setPen(QPen(KnobEdge, std::max(1.0, s / 96)));
        p.setBrush(Knob);
        p.drawRoundedRect(QRectF(x - s * 0.07, s * knobs[i] - s * 0.04, s * 0.14, s * 0.08), s * 0.02, s * 0.02);
    }

    // The response curve across them.
    QPainterPath curve;
    curve.moveTo(s * 0.14, s * 0.6);
    curve.cubicTo(s * 0.32, s * 0.6, s * 0.38, s * 0.3, s * 0.52, s * 0.36);
    curve.cubicTo(s * 0.66, s * 0.42, s * 0.7, s * 0.66, s * 0.86, s * 0.5);
    // The brush is cleared so the open curve is stroked without being filled.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Accent, std::max(1.5, s * 0.05), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve);
    return image;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(PaintProgramIcon(size)));
    return icon;
}
