// Memory device contexts: pictures that the dialogs keep their backgrounds in and compose
// their controls into, and that controls copy their background from.
//
// A picture is made at the device-pixel ratio of the screen its window is on (its QImage is
// ratio times as large each way and carries the ratio), so that text drawn into it is as
// sharp as the screen allows. Every coordinate below is in the window's own pixels, whatever
// the ratio; a QPainter on Image() draws in them too.
#pragma once

#include "controls/control_types.h"

#include <QColor>
#include <QImage>
#include <QSize>

class QWidget;

// A drawable picture with the copy operations the dialogs use. Pictures are opaque.
class CDC {
public:
    CDC() = default;

    bool IsNull() const { return m_image.isNull(); }
    // The size in the window's pixels.
    int Width() const;
    int Height() const;
    // Device pixels per window pixel (1 without a picture).
    qreal Ratio() const { return m_image.isNull() ? 1.0 : m_image.devicePixelRatio(); }
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

    // A new picture of w x h at the ratio, black; a size of 0 or less leaves no picture.
    void CreateBitmap(int w, int h, qreal ratio = 1.0);
    // A bitmap's picture stretched over w x h at the ratio (the picture itself when it has
    // that size and ratio already): only a skin's or background's pixels are ever stretched.
    void SelectStretched(const QImage& picture, int w, int h, qreal ratio);
    // The picture stands for the block at (x, y) of a larger area (0, 0 by default): every
    // operation below takes coordinates of that area, as this picture's and as a source's.
    // A page composes its controls at their root-window positions into a picture only as
    // large as the page this way.
    void SetOrigin(int x, int y) { m_origin = QPoint(x, y); }
    // Takes a picture (converted to the opaque format), with its ratio.
    void SelectImage(const QImage& image);
    void DeleteDC() { m_image = QImage(); }

    // Copies the w x h block at (xSrc, ySrc) of src to (x, y). Parts outside either picture
    // are skipped. Pictures of one ratio are copied pixel for pixel; a picture of another
    // ratio (a bitmap) is stretched smoothly.
    void BitBlt(int x, int y, int w, int h, const CDC* src, int xSrc, int ySrc);
    void BitBlt(int x, int y, int w, int h, const QImage& src, int xSrc, int ySrc);
    // Stretches the block (xSrc, ySrc, wSrc, hSrc) of src over (x, y, w, h).
    void StretchBlt(int x, int y, int w, int h, const CDC* src, int xSrc, int ySrc, int wSrc, int hSrc);
    void FillSolidRect(const RECT& r, COLORREF colour);
    // Fills (l, t, r, b) with colour inside a black one-pixel outline.
    void Rectangle(int l, int t, int r, int b, COLORREF fill);
    // Colour of the device pixel at the top left of window pixel (x, y) as 0xRRGGBB (0
    // outside the picture).
    unsigned int GetPixelRgb(int x, int y) const;

private:
    QImage m_image;
    QPoint m_origin;
};

// The size of a picture in its window's pixels: its pixels divided by its ratio.
QSize PictureSize(const QImage& image);
// A picture of w x h window pixels at the ratio, filled with colour; null for an empty size.
QImage NewPicture(int w, int h, qreal ratio, const QColor& colour);
// The part (x, y, w, h) of src, in src's window pixels, copied to (x, y) of dst in dst's:
// pixel for pixel at one ratio, else stretched smoothly. Parts outside either are skipped.
void BlitPicture(QImage& dst, int x, int y, int w, int h, const QImage& src, int xSrc, int ySrc);

// A memory device context with its own bitmap, as the dialogs keep their background
// pictures and build their composition buffers.
class CMemDcClass {
public:
    CMemDcClass() = default;
    // A w x h buffer for the rectangle at the window's device-pixel ratio; stays empty
    // without a window.
    CMemDcClass(QWidget* pWnd, const RECT* pRect);
    // Starts empty, then loads a bitmap resource.
    CMemDcClass(UINT nBitmapId, QWidget* pWnd);
    virtual ~CMemDcClass();
    CMemDcClass(const CMemDcClass&) = delete;
    CMemDcClass& operator=(const CMemDcClass&) = delete;

    // Nothing unless r - l > 0 and b - t > 0; else a new bitmap of width r and height b
    // (so the rectangle's coordinates can be used directly) at pRef's ratio (1 without it)
    // with (l, t, r, b) filled 0xF0F0F0 inside a black outline.
    void Create(CDC* pRef, int l, int t, int r, int b);
    // Create at the window's ratio.
    void CreateForWindow(QWidget* pWnd, int l, int t, int r, int b);
    // Releases what the object holds and loads a bitmap resource; empty when it is missing.
    void LoadBitmap(UINT nBitmapId, QWidget* pWnd);
    // Re-creates the bitmap with Create(pSrc, x, y, r, b) when it is smaller than r x b or
    // of another ratio than pSrc, then copies pSrc from (0, 0) to (x, y), (r - x) x (b - y).
    void CopyFrom(CDC* pSrc, int x, int y, int r, int b);
    void StretchFrom(CDC* pSrc, int xDst, int yDst, int rDst, int bDst, int xSrc, int ySrc, int rSrc, int bSrc);
    void Release();

    CDC m_dc;
    RECT m_rect;
    BYTE m_bCreated = 0;

private:
    void CreateAt(qreal ratio, int l, int t, int r, int b);
};
