/*
 * Composes opaque pictures that carry a device-pixel ratio while every caller works in window
 * pixels. The free helpers convert sizes and rectangles between the two units, and BlitPicture
 * clips a block to both pictures before copying it. CDC holds one picture and an origin. Each of
 * its operations subtracts the origin, then draws with BlitPicture or a QPainter. CMemDcClass owns
 * a CDC with its rectangle and created flag, and remakes that buffer before copying when it is too
 * small, not created, or of another ratio than the source.
 */
#include "controls/ui/mem_dc.h"

#include "controls/skins/ui/png_resources.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

QColor ColourOf(COLORREF c) { return QColor(RefRed(c), RefGreen(c), RefBlue(c)); }

// Rounds half away from zero: 3 window pixels at ratio 1.25 give 3.75, so 4 device pixels.
int DevicePixels(int n, qreal ratio) { return static_cast<int>(std::lround(n * ratio)); }

// A block of window pixels in device pixels: each edge rounded, so that blocks side by side
// stay side by side.
QRect DeviceRect(const QRect& r, qreal ratio)
{
    // Each edge is rounded on its own and the width is the difference. At ratio 1.5, the block x
    // 1, width 1 spans device pixels 2 to 3, and the next block, x 2, starts at device pixel 3.
    const int left = DevicePixels(r.x(), ratio), top = DevicePixels(r.y(), ratio);
    return QRect(left, top, DevicePixels(r.x() + r.width(), ratio) - left,
                 DevicePixels(r.y() + r.height(), ratio) - top);
}

}  // namespace

QSize PictureSize(const QImage& image)
{
    if (image.isNull())
        return QSize(0, 0);
    const qreal ratio = image.devicePixelRatio();
    // A picture 812 device pixels wide at ratio 1.5 measures lround(541.33) = 541 window pixels.
    return QSize(static_cast<int>(std::lround(image.width() / ratio)),
                 static_cast<int>(std::lround(image.height() / ratio)));
}

QImage NewPicture(int w, int h, qreal ratio, const QColor& colour)
{
    if (w <= 0 || h <= 0)
        return QImage();
    QImage image(DevicePixels(w, ratio), DevicePixels(h, ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(colour);
    return image;
}

void BlitPicture(QImage& dst, int x, int y, int w, int h, const QImage& src, int xSrc, int ySrc)
{
    if (dst.isNull() || src.isNull() || w <= 0 || h <= 0)
        return;
    // Clip the block to the source, then to the destination, in window pixels.
    const QRect block(xSrc, ySrc, w, h);
    // A block (-5, 0, 20, 10) on a 100 x 100 source clips to (0, 0, 15, 10).
    const QRect clipped = block.intersected(QRect(QPoint(0, 0), PictureSize(src)));
    if (clipped.isEmpty())
        return;
    // The destination moves by as much as clipping moved the block: 5 to the right in the example
    // above.
    const QRect dest(x + clipped.x() - xSrc, y + clipped.y() - ySrc, clipped.width(), clipped.height());
    const QRect destClipped = dest.intersected(QRect(QPoint(0, 0), PictureSize(dst)));
    if (destClipped.isEmpty())
        return;
    // The source block shrinks at its top left by as much as the destination was clipped there.
    const QRect from(clipped.x() + destClipped.x() - dest.x(), clipped.y() + destClipped.y() - dest.y(),
                     destClipped.width(), destClipped.height());
    const qreal ratio = dst.devicePixelRatio();
    if (src.devicePixelRatio() != ratio) {
        // A bitmap of another ratio: stretched over the block.
        const qreal r = src.devicePixelRatio();
        QPainter p(&dst);
        // Source mode replaces the destination pixels instead of blending over them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The painter on dst takes window pixels for the target, but drawImage reads the source
        // rectangle in src's own pixels, hence the multiplication by r.
        p.drawImage(QRectF(destClipped), src, QRectF(from.x() * r, from.y() * r, from.width() * r, from.height() * r));
        return;
    }
    // One ratio: pixel for pixel, through views of both pictures that know no ratio.
    const QRect to = DeviceRect(destClipped, ratio).intersected(dst.rect());
    // The source shifts by as much as `to` lost at its top left to clipping against dst, takes the
    // size of `to`, and is clipped again to src.
    const QRect fromPixels =
        QRect(DeviceRect(from, ratio).topLeft() + (to.topLeft() - DeviceRect(destClipped, ratio).topLeft()), to.size())
            .intersected(src.rect());
    if (fromPixels.isEmpty())
        return;
    // When both pictures share one buffer, the block is copied out first, so the painter never
    // reads pixels it has already overwritten.
    const bool self = src.constBits() == dst.constBits();
    const QImage source = self ? src.copy(fromPixels)
                               : QImage(src.constBits(), src.width(), src.height(), src.bytesPerLine(), src.format());
    // Views built on the raw bits have ratio 1, so the painter places and reads in device pixels.
    // The target view writes straight into dst's buffer.
    QImage target(dst.bits(), dst.width(), dst.height(), dst.bytesPerLine(), dst.format());
    QPainter p(&target);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // A copied source is already just the block, so it is drawn whole.
    p.drawImage(to.topLeft(), source, self ? source.rect() : fromPixels);
}

int CDC::Width() const { return PictureSize(m_image).width(); }

int CDC::Height() const { return PictureSize(m_image).height(); }

void CDC::CreateBitmap(int w, int h, qreal ratio) { m_image = NewPicture(w, h, ratio, Qt::black); }

void CDC::SelectStretched(const QImage& picture, int w, int h, qreal ratio)
{
    // At ratio 1.5, a 541 x 161 request becomes 812 x 242 device pixels.
    const QSize pixels(DevicePixels(w, ratio), DevicePixels(h, ratio));
    if (picture.isNull() || pixels.isEmpty()) {
        m_image = QImage();
        return;
    }
    // A picture that already has the device size is only converted to the opaque format, not
    // resampled.
    QImage stretched = picture.size() == pixels
                           ? picture.convertToFormat(QImage::Format_RGB32)
                           : picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB32);
    stretched.setDevicePixelRatio(ratio);
    m_image = stretched;
}

void CDC::SelectImage(const QImage& image) { m_image = image.convertToFormat(QImage::Format_RGB32); }

void CDC::BitBlt(int x, int y, int w, int h, const CDC* src, int xSrc, int ySrc)
{
    if (!src)
        return;
    // Subtracts the source's origin here; the other overload subtracts this picture's origin.
    BitBlt(x, y, w, h, src->m_image, xSrc - src->m_origin.x(), ySrc - src->m_origin.y());
}

void CDC::BitBlt(int x, int y, int w, int h, const QImage& src, int xSrc, int ySrc)
{
    BlitPicture(m_image, x - m_origin.x(), y - m_origin.y(), w, h, src, xSrc, ySrc);
}

void CDC::StretchBlt(int x, int y, int w, int h, const CDC* src, int xSrc, int ySrc, int wSrc, int hSrc)
{
    if (!src || src->IsNull() || m_image.isNull() || w <= 0 || h <= 0 || wSrc <= 0 || hSrc <= 0)
        return;
    const qreal r = src->Ratio();
    // drawImage reads the source rectangle in image pixels, so it is scaled by the source's ratio,
    // while the target stays in this picture's window pixels.
    const QRectF from((xSrc - src->m_origin.x()) * r, (ySrc - src->m_origin.y()) * r, wSrc * r, hSrc * r);
    QPainter p(&m_image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRectF(x - m_origin.x(), y - m_origin.y(), w, h), src->m_image, from);
}

void CDC::FillSolidRect(const RECT& r, COLORREF colour)
{
    if (m_image.isNull())
        return;
    QPainter p(&m_image);
    // The painter scales by the image's ratio, so the rectangle stays in window pixels after the
    // origin is removed.
    p.fillRect(QRect(r.left - m_origin.x(), r.top - m_origin.y(), RectWidth(r), RectHeight(r)), ColourOf(colour));
}

void CDC::Rectangle(int l, int t, int r, int b, COLORREF fill)
{
    if (m_image.isNull() || r <= l || b <= t)
        return;
    QPainter p(&m_image);
    // Translating by the origin lets the rectangle be given in the larger area's coordinates.
    p.translate(-m_origin);
    // The outline is the one-pixel frame of the rectangle, at any ratio.
    p.fillRect(QRect(l, t, r - l, b - t), Qt::black);
    // The inner fill needs at least 3 pixels each way. A 3 x 3 rectangle gets a single filled
    // pixel; anything narrower stays all black.
    if (r - l > 2 && b - t > 2)
        p.fillRect(QRect(l + 1, t + 1, r - l - 2, b - t - 2), ColourOf(fill));
}

unsigned int CDC::GetPixelRgb(int x, int y) const
{
    x -= m_origin.x();
    y -= m_origin.y();
    const QSize size = PictureSize(m_image);
    if (x < 0 || y < 0 || x >= size.width() || y >= size.height())
        return 0;
    const qreal ratio = Ratio();
    // Masking drops the alpha byte, leaving 0xRRGGBB.
    return m_image.pixel(DevicePixels(x, ratio), DevicePixels(y, ratio)) & 0xFFFFFFu;
}

CMemDcClass::CMemDcClass(QWidget* pWnd, const RECT* pRect)
{
    if (!pWnd || !pRect)
        return;
    m_rect = *pRect;
    // Sized to the rectangle's width and height, unlike CreateAt, which sizes to its right and
    // bottom.
    m_dc.CreateBitmap(RectWidth(*pRect), RectHeight(*pRect), pWnd->devicePixelRatioF());
    m_bCreated = m_dc.IsNull() ? 0 : 1;
}

CMemDcClass::CMemDcClass(UINT nBitmapId, QWidget* pWnd) { LoadBitmap(nBitmapId, pWnd); }

CMemDcClass::~CMemDcClass() { Release(); }

void CMemDcClass::Create(CDC* pRef, int l, int t, int r, int b) { CreateAt(pRef ? pRef->Ratio() : 1.0, l, t, r, b); }

void CMemDcClass::CreateForWindow(QWidget* pWnd, int l, int t, int r, int b)
{
    CreateAt(pWnd ? pWnd->devicePixelRatioF() : 1.0, l, t, r, b);
}

void CMemDcClass::CreateAt(qreal ratio, int l, int t, int r, int b)
{
    // An empty rectangle leaves the current buffer and flag untouched.
    if (r - l <= 0 || b - t <= 0)
        return;
    Release();
    m_rect = RECT{l, t, r, b};
    // For (10, 10, 50, 30) the bitmap is 50 x 30, and its frame runs from (10, 10).
    m_dc.CreateBitmap(r, b, ratio);
    m_dc.Rectangle(l, t, r, b, 0xF0F0F0);
    m_bCreated = 1;
}

void CMemDcClass::LoadBitmap(UINT nBitmapId, QWidget*)
{
    Release();
    const QImage picture = LoadBitmapResource(nBitmapId);
    if (picture.isNull())
        return;
    m_dc.SelectImage(picture);
    // The rectangle takes the picture's pixel size.
    m_rect = RECT{0, 0, picture.width(), picture.height()};
    m_bCreated = 1;
}

void CMemDcClass::CopyFrom(CDC* pSrc, int x, int y, int r, int b)
{
    // Remade when the buffer does not reach (r, b), was never created, or differs in ratio from
    // pSrc. A null pSrc gives ratio 1 in Create.
    if (m_rect.right < r || m_rect.bottom < b || !m_bCreated || (pSrc && pSrc->Ratio() != m_dc.Ratio()))
        Create(pSrc, x, y, r, b);
    // The copy always starts at pSrc's (0, 0), and a null pSrc copies nothing.
    m_dc.BitBlt(x, y, r - x, b - y, pSrc, 0, 0);
}

void CMemDcClass::StretchFrom(CDC* pSrc, int xDst, int yDst, int rDst, int bDst, int xSrc, int ySrc, int rSrc, int bSrc)
{
    if (m_rect.right < rDst || m_rect.bottom < bDst || !m_bCreated || (pSrc && pSrc->Ratio() != m_dc.Ratio()))
        Create(pSrc, xDst, yDst, rDst, bDst);
    m_dc.StretchBlt(xDst, yDst, rDst - xDst, bDst - yDst, pSrc, xSrc, ySrc, rSrc - xSrc, bSrc - ySrc);
}

void CMemDcClass::Release()
{
    // m_rect is kept, so the next CopyFrom still re-creates because the flag is 0.
    m_bCreated = 0;
    m_dc.DeleteDC();
}
