/*
 * Renders the EQ graph from a ScopeModel's fields into QImages. DrawGrid paints the gain and
 * frequency lines and labels once onto a background. DrawOtherCurves and DrawLegend add the slowly
 * changing first layer over a copy of that grid. DrawFrame adds what a drag changes: the edited
 * curve, the Q-handle arrows cut from the BuildHandleImage sprite, the marker letters, the readout
 * and "EQ PASS". Every function only reads the model, and DrawFrame expects ComputeCurves to have
 * run.
 */
#include "controls/graph/ui/scope_painter.h"

#include "controls/graph/graph_frequency_grid.h"
#include "controls/graph/scope_model.h"
#include "controls/number_format.h"
#include "controls/ui/control_support.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace {

// TextDontClip keeps text whole even when its box is smaller than the text, as with the zero-size
// placements below.
constexpr int kTextFlags = Qt::TextDontClip | Qt::TextSingleLine;

// Keeps the RECT's left and top and takes its width and height, so the QRectF covers the same
// pixels.
QRectF ToRectF(const RECT& r) { return QRectF(r.left, r.top, RectWidth(r), RectHeight(r)); }

// Draws text whose right and bottom edges meet (x, y).
void DrawRightBottom(QPainter& p, double x, double y, const QString& text)
{
    // A 1000-pixel box whose bottom-right corner is (x, y): with right and bottom alignment the
    // text's own right and bottom edges land on that corner, whatever its length.
    constexpr double kRoom = 1000;
    p.drawText(QRectF(x - kRoom, y - kRoom, kRoom, kRoom), Qt::AlignRight | Qt::AlignBottom | kTextFlags, text);
}

QString MarkerLabel(int marker)
{
    if (marker == 0)
        return QStringLiteral("H");
    if (marker == 1)
        return QStringLiteral("L");
    // Bands start at marker 2, so marker 2 is labelled "1" and marker 32 is labelled "31".
    return QString::number(marker - 1);
}

// Where a marker's letter is drawn: on its square, moved inside the plot across when the
// square reaches past the plot's left or right edge (the crossover markers at the ends of
// the scale), so the letter never lands on the gain labels beside the plot.
QRectF LabelSquare(QRectF sq, const RECT& plot)
{
    if (sq.left() < plot.left)
        sq.moveLeft(plot.left);
    else if (sq.right() > plot.right)
        sq.moveRight(plot.right);
    return sq;
}

bool Visible(const ScopeModel& m, int marker)
{
    // Checks both the model's marker count and the array bound before reading the visibility byte.
    return marker >= 0 && marker < m.m_nMarkerCount && marker < SCOPE_MARKERS && m.m_pMarkerVisible[marker];
}

// Each point in pct is a percentage of d, truncated toward zero and offset by (x0, y0); with d =
// 24 the point {48, 10} lands at (x0 + 11, y0 + 2).
void DrawArrow(QPainter& p, const int (*pct)[2], int count, double d, double x0, double y0)
{
    QPolygon poly;
    for (int i = 0; i < count; ++i)
        poly << QPoint(static_cast<int>(x0 + TruncToInt(pct[i][0] * d / 100)),
                       static_cast<int>(y0 + TruncToInt(pct[i][1] * d / 100)));
    p.drawPolygon(poly, Qt::WindingFill);
}

// Places the selected marker's readout d/2 below the marker, where marker y is taken from the 0 dB
// line. It is pushed back inside the plot on the left or right, and moved above the marker when it
// would pass the plot's bottom. For example, with plot.right 800, a width of 120 and d 24, a
// marker at x 720 puts the text at 800 - 120 - 12 = 668.
void DrawReadout(QPainter& p, const ScopeModel& m, const ScopeColours& colours, const ScopeFonts& fonts)
{
    const int sel = m.m_nSelMarker;
    if (!Visible(m, sel))
        return;
    const QString text = QString::fromStdString(m.ReadoutText(sel));
    const QFontMetricsF fm(fonts.readout);
    const double w = fm.horizontalAdvance(text);
    const double h = fm.height();
    const double d = m.m_dMarkerSize;
    const RECT& plot = m.m_rcPlot;
    double x = m.m_pMarkerPos[sel].x;  // the plot-relative x, used as a client x
    double y = m.m_pMarkerPos[sel].y + m.ZeroLine() + d / 2;
    if (x < plot.left)
        x = plot.left + d / 2;
    if (x + w > plot.right)
        x = plot.right - w - d / 2;
    if (y + h > plot.bottom)
        y = m.m_pMarkerPos[sel].y + m.ZeroLine() - h - d / 2;
    p.setFont(fonts.readout);
    p.setPen(ColourFromArgb(colours.text));
    p.drawText(QRectF(x, y, w, h), Qt::AlignCenter | kTextFlags, text);
}

// A curve as its segments: joining them into one stroke would make the raster engine fill a
// large self-overlapping outline, many times slower for the same picture.
void DrawPolyline(QPainter& p, const std::vector<QPoint>& line, ARGB colour)
{
    // An empty line or a single point draws nothing.
    if (line.size() < 2)
        return;
    // Pen is 2 pixels wide with flat caps, so the segment ends do not stick out past the points.
    p.setPen(QPen(ColourFromArgb(colour), 2, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    for (std::size_t i = 1; i < line.size(); ++i)
        p.drawLine(line[i - 1], line[i]);
}

void ClipToPlot(QPainter& p, const ScopeModel& m)
{
    const RECT& plot = m.m_rcPlot;
    p.setClipRect(QRect(plot.left, plot.top, RectWidth(plot), RectHeight(plot)));
}

}  // namespace

// Label, readout, legend and "EQ PASS" sizes scale with s. The marker font is half the marker
// size, so the marker letters follow the marker squares.
ScopeFonts ScopeFonts::ForScale(double s, double markerSize)
{
    ScopeFonts f;
    f.gainLabel = MakeFont(QStringLiteral("Times New Roman"), 12 * s, 0);
    f.marker = MakeFont(QStringLiteral("Arial Bold"), markerSize / 2, 1);
    f.readout = MakeFont(QStringLiteral("Arial Bold"), 12 * s, 1);
    f.eqPass = MakeFont(QStringLiteral("Arial Bold"), 48 * s, 1);
    f.legend = MakeFont(QStringLiteral("Arial Bold"), 10 * s, 1);
    return f;
}

QImage BuildHandleImage(double d, qreal ratio)
{
    // With d = 24 the image is 96 logical pixels; at ratio 1.5 that is lround(144) = 144 device
    // pixels. A non-positive size returns a null image, and DrawFrame then skips the handles.
    const int side = TruncToInt(4 * d);
    if (side <= 0)
        return QImage();
    const int pixels = static_cast<int>(std::lround(side * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    static const int left[8][2] = {{10, 50}, {48, 10}, {48, 31}, {90, 31}, {90, 69}, {48, 69}, {48, 90}, {10, 50}};
    static const int right[8][2] = {{10, 31}, {51, 31}, {51, 10}, {90, 50}, {51, 90}, {51, 69}, {10, 69}, {10, 31}};
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Row 0 uses the normal colour and row 1 the dragged colour, each at y = row·d. The left arrow
    // fills the cell at x 0 and the right arrow the cell at x d, which is the layout DrawFrame
    // cuts its cells from.
    for (int row = 0; row < 2; ++row) {
        p.setBrush(ColourFromArgb(row == 0 ? SCOPE_HANDLE_NORMAL : SCOPE_HANDLE_DRAGGED));
        DrawArrow(p, left, 8, d, 0, row * d);
        DrawArrow(p, right, 8, d, d, row * d);
    }
    return image;
}

void DrawGrid(QImage& image, const ScopeModel& m, const ScopeColours& colours, const ScopeFonts& fonts)
{
    // A null image, for example a buffer that could not be made, is left alone.
    if (image.isNull())
        return;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Whole-number coordinates are pixel centres, as with the pixel offset mode "none".
    p.translate(0.5, 0.5);
    const RECT& plot = m.m_rcPlot;
    const double H = RectHeight(plot);
    p.setPen(QPen(ColourFromArgb(colours.grid), 1));
    // Nine horizontal lines divide the plot into eighths. The last one uses plot.bottom itself, so
    // rounding in k·H/8 cannot leave it short of the edge.
    for (int k = 0; k <= 8; ++k) {
        const double y = (k == 8) ? plot.bottom : plot.top + k * H / 8;
        p.drawLine(QLineF(plot.left, y, plot.right, y));
    }
    p.setFont(fonts.gainLabel);
    const QFontMetricsF fm(fonts.gainLabel);
    p.setPen(ColourFromArgb(colours.text));
    for (int k = 0; k <= 8; k += 2) {
        const double y = (k == 8) ? plot.bottom : plot.top + k * H / 8;
        // Every second line gets a label: k = 0 gives 200 tenths (+20), k = 4 gives 0, and k = 8
        // gives -200 (-20). Only positive values get a plus sign.
        const int v = 200 - k * 50;  // tenths of a dB
        const std::string text = (v >= 1 ? "+" : "") + FormatFixed(v / 10.0, 0);
        // Right edge 5 pixels left of the plot, with the bottom half a line height below the grid
        // line, so the label sits vertically centred on it.
        DrawRightBottom(p, plot.left - 5, y + TruncToInt(fm.height() / 2), QString::fromStdString(text));
    }
    p.setPen(QPen(ColourFromArgb(colours.grid), 1));
    // The grid table ends at the first row whose hz is 0. x comes from the model's frequency
    // mapping relative to the plot, so plot.left is added.
    for (const GraphGridLine* row = g_GraphGridLines; row->hz != 0; ++row) {
        const int x = m.XOfFreq(row->hz) + plot.left;
        p.drawLine(QLineF(x, plot.top, x, plot.bottom));
    }
    p.setPen(ColourFromArgb(colours.text));
    for (const GraphGridLine* row = g_GraphGridLines; row->hz != 0; ++row) {
        // Rows with an empty label draw a line but no text.
        if (!*row->label)
            continue;
        const QString label = QString::fromLatin1(row->label);
        const int x = m.XOfFreq(row->hz) + plot.left;
        // Shifting the right edge by half the label's advance centres the label on its line. The
        // bottom sits one line height plus 2 pixels below the plot.
        DrawRightBottom(p, x + TruncToInt(fm.horizontalAdvance(label) / 2), plot.bottom + 2 + TruncToInt(fm.height()),
                        label);
    }
}

void DrawOtherCurves(QImage& image, const ScopeModel& m)
{
    // Without a legend there is no shown or hidden state, so no other curves are drawn.
    if (image.isNull() || !m.m_bLegend)
        return;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    ClipToPlot(p, m);
    // The edited channel is skipped here because DrawFrame draws it on top in the curve colour.
    // Curve colours repeat every 24 channels.
    for (int i = 0; i < m.m_nLegendCount && i < SCOPE_CHANNELS; ++i)
        if (i != m.m_nCurChannel && m.m_pLegendVisible[i])
            DrawPolyline(p, m.CurvePolyline(i), g_ChannelCurveColours[i % 24]);
}

void DrawLegend(QImage& image, const ScopeModel& m, const ScopeColours& colours, const ScopeFonts& fonts)
{
    if (image.isNull() || !m.m_bLegend)
        return;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(fonts.legend);
    for (int i = 0; i < m.m_nLegendCount && i < SCOPE_LEGEND_CAPACITY; ++i) {
        const ARGB own = g_ChannelCurveColours[i % 24];
        ARGB outline = colours.text, text = colours.text;
        // The edited channel gets its own colour as the outline and the curve colour for its text.
        // Shown channels use their own colour for both. Hidden ones use the plain text colour.
        if (i == m.m_nCurChannel) {
            outline = own;
            text = colours.curve;
        } else if (m.m_pLegendVisible[i]) {
            outline = text = own;
        }
        const QRectF box = ToRectF(m.m_pLegendRects[i]);
        p.setPen(QPen(ColourFromArgb(outline), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        p.setPen(ColourFromArgb(text));
        // Entries are numbered from 1, so entry 0 reads "CH1".
        p.drawText(box, Qt::AlignCenter | kTextFlags, QStringLiteral("CH%1").arg(i + 1));
    }
}

void DrawFrame(QImage& image, const ScopeModel& m, const ScopeColours& colours, const ScopeFonts& fonts,
               const QImage& handles)
{
    if (image.isNull())
        return;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The edited curve is drawn only when it has a legend entry. Clipping is removed afterwards so
    // handles, letters and the readout may reach outside the plot.
    if (m.m_bLegend && m.m_nCurChannel >= 0 && m.m_nCurChannel < m.m_nLegendCount) {
        ClipToPlot(p, m);
        DrawPolyline(p, m.CurvePolyline(m.m_nCurChannel), colours.curve);
        p.setClipping(false);
    }

    const double d = m.m_dMarkerSize;
    if (m.QHandlesShown() && !handles.isNull()) {
        const RECT sq = m.MarkerRect(m.m_nActiveMarker);
        // The two arrows sit h pixels left and right of the active marker's square, with the same
        // top and size as the square.
        const int h = m.QHandleOffset();
        // The cells in the sprite's own pixels.
        const qreal r = handles.devicePixelRatio();
        // The source cells are in sprite device pixels, so d is multiplied by the ratio: with d 24
        // and ratio 2 the right cell is (48, 0 or 48, 48, 48). The second row is chosen while that
        // side is dragged.
        const QRectF cellL(0, m.m_bDragQLeft ? d * r : 0, d * r, d * r);
        const QRectF cellR(d * r, m.m_bDragQRight ? d * r : 0, d * r, d * r);
        p.drawImage(QRectF(sq.left - h, sq.top, d, d), handles, cellL);
        p.drawImage(QRectF(sq.left + h, sq.top, d, d), handles, cellR);
    }

    p.setFont(fonts.marker);
    p.setPen(ColourFromArgb(colours.text));
    const QRect client(QPoint(0, 0), image.deviceIndependentSize().toSize());
    // Bounded by both the marker count and SCOPE_MARKERS. Hidden markers and squares that miss the
    // image entirely are skipped.
    for (int i = 0; i < m.m_nMarkerCount && i < SCOPE_MARKERS; ++i) {
        if (!m.m_pMarkerVisible[i])
            continue;
        const QRectF sq = ToRectF(m.MarkerRect(i));
        if (!sq.intersects(client))
            continue;  // far outside: nothing would show
        p.drawText(LabelSquare(sq, m.m_rcPlot), Qt::AlignCenter | kTextFlags, MarkerLabel(i));
    }

    DrawReadout(p, m, colours, fonts);

    if (!m.m_bEqEnabled) {
        const double s = m.m_dScale;
        p.setFont(fonts.eqPass);
        p.setPen(ColourFromArgb(colours.text));
        // Roughly centred across the plot width and 48·s above the plot's bottom; with s 1 and a
        // plot width of 600 the text starts at x 236. drawText at a point uses the baseline, so
        // the ascent is added to put the text's top at that point.
        const QPointF topLeft(m.m_nPlotWidth / 2 - 64 * s, m.m_rcPlot.bottom - 48 * s);
        p.drawText(topLeft + QPointF(0, QFontMetricsF(fonts.eqPass).ascent()), QStringLiteral("EQ PASS"));
    }
}
