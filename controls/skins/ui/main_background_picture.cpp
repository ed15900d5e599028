#include "controls/skins/ui/main_background_picture.h"

#include "controls/skins/ui/skin_painter.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

using namespace SkinColours;

// Panels in design pixels of the 1279 x 728 picture.
struct Panel {
    double l, t, r, b;
    bool deep;  // the graph: a darker well
};
constexpr Panel kPanels[] = {
    {6, 66, 1273, 129, false},     // channel grid
    {4, 132, 230, 483, false},     // channel page: car plan, strip, delay
    {234, 130, 1266, 452, true},   // response graph
    {237, 456, 1275, 724, false},  // band strips
    {4, 490, 230, 724, false},     // crossovers
};

}  // namespace

void PaintMainBackground(QPainter& p, int width, int height)
{
    const double sx = width / 1279.0;
    const double sy = height / 728.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);

    QLinearGradient base(0, 0, 0, height);
    base.setColorAt(0, Page.lighter(108));
    base.setColorAt(1, Page.darker(115));
    p.fillRect(QRectF(0, 0, width, height), base);

    // Title strip with a thin accent line under it.
    const QRectF title(0, 0, width, 30 * sy);
    QLinearGradient strip(0, 0, 0, title.bottom());
    strip.setColorAt(0, Face.lighter(118));
    strip.setColorAt(1, Face);
    p.fillRect(title, strip);
    QColor line = Accent;
    line.setAlpha(150);
    p.fillRect(QRectF(0, title.bottom() - 1, width, 1), line);

    for (const Panel& panel : kPanels) {
        const QRectF r(panel.l * sx + 0.5, panel.t * sy + 0.5, (panel.r - panel.l) * sx - 1,
                       (panel.b - panel.t) * sy - 1);
        QColor fill = panel.deep ? Page.darker(125) : Face.darker(135);
        p.setPen(QPen(FaceBorder, 1));
        p.setBrush(fill);
        p.drawRoundedRect(r, 5, 5);
    }
    p.restore();
}
