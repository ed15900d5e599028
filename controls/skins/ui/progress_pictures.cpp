#include "controls/skins/ui/progress_pictures.h"

#include "controls/skins/ui/skin_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

using namespace SkinColours;

// In the window's 541 x 161 frame; scaled for other sizes.
constexpr double kDesignW = 541, kDesignH = 161;
constexpr double kTrackLeft = 19, kTrackRight = 516;  // fill front moves from 27 to 516
constexpr double kTrackTop = 54, kTrackHeight = 18;
constexpr double kTickTop = 79, kTickBottom = 84;
constexpr double kFrontEmpty = 27, kTravel = 489;

}  // namespace

void PaintProgressPicture(QPainter& p, int width, int height, bool full)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(width / kDesignW, height / kDesignH);
    const QRectF panel(0, 0, kDesignW, kDesignH);

    // Panel: a dark gradient with a hairline edge and an accent stripe along the top.
    QLinearGradient shade(0, 0, 0, kDesignH);
    shade.setColorAt(0, Face);
    shade.setColorAt(1, Page);
    p.fillRect(panel, shade);
    p.setPen(QPen(FaceBorder, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.fillRect(QRectF(12, 0, kDesignW - 24, 2), Accent);

    // Track: a sunken groove; the full picture fills it with the accent colour.
    const QRectF track(kTrackLeft, kTrackTop, kTrackRight - kTrackLeft, kTrackHeight);
    const double radius = kTrackHeight / 2;
    p.setPen(QPen(KnobEdge, 1));
    p.setBrush(Groove.darker(140));
    p.drawRoundedRect(track.adjusted(-0.5, -0.5, 0.5, 0.5), radius, radius);
    if (full) {
        QLinearGradient fill(0, kTrackTop, 0, kTrackTop + kTrackHeight);
        fill.setColorAt(0, AccentLight);
        fill.setColorAt(0.55, Accent);
        fill.setColorAt(1, Accent.darker(125));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(track, radius, radius);
        // A soft highlight along the top of the fill.
        p.setBrush(QColor(255, 255, 255, 46));
        p.drawRoundedRect(QRectF(track.left() + radius, track.top() + 3, track.width() - 2 * radius, 3), 1.5, 1.5);
    }

    // Ticks at every tenth of the travel, lit under a full bar.
    p.setPen(QPen(full ? Accent : FaceBorder, 1.5));
    for (int k = 0; k <= 10; ++k) {
        const double x = kFrontEmpty + k * kTravel / 10;
        const double bottom = (k % 5 == 0) ? kTickBottom + 2 : kTickBottom;
        p.drawLine(QPointF(x, kTickTop), QPointF(x, bottom));
    }
    p.restore();
}
