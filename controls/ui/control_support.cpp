/*
 * Shared plumbing of the skinned controls: notifications routed to the parent's message window,
 * positions in the root window's client area, background buffers copied from a parent's composed
 * picture and blitted back into one, stretched skin pieces, region-by-region painting at a
 * picture's device pixel ratio, and fonts made from a face name and style bits. CopyBackground and
 * PaintBufferTo both place the control at RootPosition, so a copied background and a returned
 * buffer cover the same spot of the parent's picture.
 */
#include "controls/ui/control_support.h"

#include "controls/ui/mem_dc.h"
#include "platform/ui/message_window.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <cmath>

LRESULT ControlNotify(const QWidget* control, UINT nCtrlId, WPARAM wParam, LPARAM lParam, NotifyMode mode)
{
    // Without a control, or when its parent has no message window handle, nothing is sent and 0 is
    // returned.
    const HWND parent = control ? MessageWindow::HandleOf(control->parentWidget()) : 0;
    if (!parent)
        return 0;
    if (mode == NotifyMode::Send)
        return SendMessage(parent, nCtrlId, wParam, lParam);
    return PostMessage(parent, nCtrlId, wParam, lParam) ? 1 : 0;
}

QPoint RootPosition(const QWidget* control)
{
    if (!control)
        return QPoint();
    const QWidget* root = control->window();
    return root == control ? QPoint(0, 0) : control->mapTo(root, QPoint(0, 0));
}

qreal RatioOf(const QWidget* widget) { return widget ? widget->devicePixelRatioF() : 1.0; }

bool IsScreenChange(const QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        return true;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange)
        return true;
#endif
    return false;
}

QImage NewBuffer(int w, int h, qreal ratio) { return NewPicture(w, h, ratio, QColor(0xF0, 0xF0, 0xF0)); }

QImage CopyBackground(const CDC* pBackDC, const QWidget* control)
{
    QImage buffer = NewBuffer(control->width(), control->height(), RatioOf(control));
    if (buffer.isNull() || !pBackDC || pBackDC->IsNull())
        return buffer;
    const QPoint at = RootPosition(control);
    BlitPicture(buffer, 0, 0, control->width(), control->height(), pBackDC->Image(), at.x(), at.y());
    return buffer;
}

void PaintPictureInRegion(QPainter& p, const QRegion& region, const QImage& picture, QPoint from)
{
    if (picture.isNull())
        return;
    const qreal ratio = picture.devicePixelRatio();
    const QRect whole(QPoint(0, 0), PictureSize(picture));
    // Each region rectangle is in window pixels, and shifting it by from selects picture pixels;
    // only the part inside the picture is drawn. Example at ratio 2 with from (10, 0): rectangle
    // (0, 0, 50, 20) gives part (10, 0, 50, 20), which is drawn at (0, 0, 50, 20) from device
    // pixels (20, 0, 100, 40).
    for (const QRect& r : region) {
        const QRect part = r.translated(from).intersected(whole);
        if (part.isEmpty())
            continue;
        p.setClipRect(r);
        p.drawImage(QRectF(part.translated(-from)), picture,
                    QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio));
    }
    p.setClipping(false);
}

void PaintBufferTo(CDC* pDest, const QImage& composed, const QWidget* control)
{
    if (!pDest || composed.isNull())
        return;
    const QPoint at = RootPosition(control);
    const QSize size = PictureSize(composed);
    pDest->BitBlt(at.x(), at.y(), size.width(), size.height(), composed, 0, 0);
}

void DrawSkinPiece(QPainter& p, const QImage& skin, const RectF& src, const RectF& dst)
{
    if (skin.isNull() || src.w <= 0 || src.h <= 0 || dst.w == 0 || dst.h == 0)
        return;
    const QRectF from(src.x, src.y, src.w, src.h);
    const QRectF inside = from.intersected(QRectF(skin.rect()));
    if (inside.isEmpty())
        return;
    // Example: a 100-wide skin with src (90, 0, 30, 20) and dst (0, 0, 60, 40) gives scale 2 and
    // inside (90, 0, 10, 20), which is drawn to (0, 0, 20, 40).
    const double sx = dst.w / src.w, sy = dst.h / src.h;
    const QRectF to(dst.x + (inside.x() - src.x) * sx, dst.y + (inside.y() - src.y) * sy, inside.width() * sx,
                    inside.height() * sy);
    p.drawImage(to, skin, inside);
}

QColor ColourFromArgb(ARGB c) { return QColor(ArgbRed(c), ArgbGreen(c), ArgbBlue(c), ArgbAlpha(c)); }

QColor ColourFromRef(COLORREF c) { return QColor(RefRed(c), RefGreen(c), RefBlue(c)); }

namespace {

QFont BaseFont(const QString& face)
{
    QString family = face;
    bool bold = false;
    // A face ending in " Bold" means the plain family made bold, so "Sans Bold" becomes Sans in
    // bold.
    if (family.endsWith(QStringLiteral(" Bold"))) {
        family.chop(5);
        bold = true;
    }
    QFont font;
    font.setFamilies({family, QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

}  // namespace

QFont MakeFont(const QString& face, double sizePx, int style)
{
    QFont font = BaseFont(face);
    // Sizes are rounded to whole pixels and are never below 1. Style bit 1 can only add bold, so a
    // face with the bold suffix stays bold when the bit is clear; the other three bits are set or
    // cleared outright.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(sizePx))));
    if (style & 1)
        font.setBold(true);
    font.setItalic((style & 2) != 0);
    font.setUnderline((style & 4) != 0);
    font.setStrikeOut((style & 8) != 0);
    return font;
}

QFont MakeCellFont(const QString& face, int cellHeight)
{
    // A cell height includes the leading above the letters; the em is about 0.85 of it.
    QFont font = BaseFont(face);
    // The sign of the cell height is ignored: a height of 16 gives lround(13.6) = 14 pixels, and
    // the size is never below 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::abs(cellHeight) * 0.85))));
    return font;
}
