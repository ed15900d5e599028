#include "controls/ui/mem_dc.h"

#include "controls/skins/ui/png_resources.h"

#include <QPainter>
#include <QWidget>

namespace {

QColor ColourOf(COLORREF c) { return QColor(RefRed(c), RefGreen(c), RefBlue(c)); }

}  // namespace

void CDC::CreateBitmap(int w, int h)
{
    if (w <= 0 || h <= 0) {
        m_image = QImage();
        return;
    }
    m_image = QImage(w, h, QImage::Format_RGB32);
    m_image.fill(Qt::black);
}

void CDC::SelectImage(const QImage& image) { m_image = image.convertToFormat(QImage::Format_RGB32); }

void CDC::BitBlt(int x, int y, int w, int h, const CDC* src, int xSrc, int ySrc)
{
    if (!src)
        return;
    BitBlt(x, y, w, h, src->m_image, xSrc - src->m_origin.x(), ySrc - src->m_origin.y());
}

void CDC::BitBlt(int x, int y, int w, int h, const QImage& src, int xSrc, int ySrc)
{
    if (m_image.isNull() || src.isNull() || w <= 0 || h <= 0)
        return;
    x -= m_origin.x();
    y -= m_origin.y();
    // Clip the block to the source, then to the destination.
    QRect block(xSrc, ySrc, w, h);
    QRect clipped = block.intersected(src.rect());
    if (clipped.isEmpty())
        return;
    QRect dest(x + clipped.x() - xSrc, y + clipped.y() - ySrc, clipped.width(), clipped.height());
    QRect destClipped = dest.intersected(m_image.rect());
    if (destClipped.isEmpty())
        return;
    const QRect from(clipped.x() + destClipped.x() - dest.x(), clipped.y() + destClipped.y() - dest.y(),
                     destClipped.width(), destClipped.height());
    QPainter p(&m_image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (&src == &m_image)
        p.drawImage(destClipped.topLeft(), src.copy(from));  // a picture copied onto itself
    else
        p.drawImage(destClipped.topLeft(), src, from);
}

void CDC::StretchBlt(int x, int y, int w, int h, const CDC* src, int xSrc, int ySrc, int wSrc, int hSrc)
{
    if (!src || src->IsNull() || m_image.isNull() || w <= 0 || h <= 0 || wSrc <= 0 || hSrc <= 0)
        return;
    const QImage piece = src->m_image.copy(xSrc - src->m_origin.x(), ySrc - src->m_origin.y(), wSrc, hSrc);
    QPainter p(&m_image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRect(x - m_origin.x(), y - m_origin.y(), w, h), piece);
}

void CDC::FillSolidRect(const RECT& r, COLORREF colour)
{
    if (m_image.isNull())
        return;
    QPainter p(&m_image);
    p.fillRect(QRect(r.left - m_origin.x(), r.top - m_origin.y(), RectWidth(r), RectHeight(r)), ColourOf(colour));
}

void CDC::Rectangle(int l, int t, int r, int b, COLORREF fill)
{
    if (m_image.isNull() || r <= l || b <= t)
        return;
    QPainter p(&m_image);
    p.translate(-m_origin);
    p.fillRect(QRect(l, t, r - l, b - t), ColourOf(fill));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(l, t, r - l - 1, b - t - 1));
}

unsigned int CDC::GetPixelRgb(int x, int y) const
{
    x -= m_origin.x();
    y -= m_origin.y();
    if (!m_image.valid(x, y))
        return 0;
    return m_image.pixel(x, y) & 0xFFFFFFu;
}

CMemDcClass::CMemDcClass(QWidget* pWnd, const RECT* pRect)
{
    if (!pWnd || !pRect)
        return;
    m_rect = *pRect;
    m_dc.CreateBitmap(RectWidth(*pRect), RectHeight(*pRect));
    m_bCreated = m_dc.IsNull() ? 0 : 1;
}

CMemDcClass::CMemDcClass(UINT nBitmapId, QWidget* pWnd) { LoadBitmap(nBitmapId, pWnd); }

CMemDcClass::~CMemDcClass() { Release(); }

void CMemDcClass::Create(CDC*, int l, int t, int r, int b)
{
    if (r - l <= 0 || b - t <= 0)
        return;
    Release();
    m_rect = RECT{l, t, r, b};
    m_dc.CreateBitmap(r, b);
    m_dc.Rectangle(l, t, r, b, 0xF0F0F0);
    m_bCreated = 1;
}

void CMemDcClass::CreateForWindow(QWidget*, int l, int t, int r, int b) { Create(nullptr, l, t, r, b); }

void CMemDcClass::LoadBitmap(UINT nBitmapId, QWidget*)
{
    Release();
    const QImage picture = LoadBitmapResource(nBitmapId);
    if (picture.isNull())
        return;
    m_dc.SelectImage(picture);
    m_rect = RECT{0, 0, picture.width(), picture.height()};
    m_bCreated = 1;
}

void CMemDcClass::CopyFrom(CDC* pSrc, int x, int y, int r, int b)
{
    if (m_rect.right < r || m_rect.bottom < b || !m_bCreated)
        Create(pSrc, x, y, r, b);
    m_dc.BitBlt(x, y, r - x, b - y, pSrc, 0, 0);
}

void CMemDcClass::StretchFrom(CDC* pSrc, int xDst, int yDst, int rDst, int bDst, int xSrc, int ySrc, int rSrc, int bSrc)
{
    if (m_rect.right < rDst || m_rect.bottom < bDst || !m_bCreated)
        Create(pSrc, xDst, yDst, rDst, bDst);
    m_dc.StretchBlt(xDst, yDst, rDst - xDst, bDst - yDst, pSrc, xSrc, ySrc, rSrc - xSrc, bSrc - ySrc);
}

void CMemDcClass::Release()
{
    m_bCreated = 0;
    m_dc.DeleteDC();
}
