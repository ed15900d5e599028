// The conventions every control builds on: notifications to the parent, memory device
// contexts, the background copy from the parent's picture, and the skins.
#include "controls/skins/skin_manifest.h"
#include "controls/skins/ui/png_resources.h"
#include "controls/ui/control_support.h"
#include "controls/ui/mem_dc.h"
#include "support/recording_parent.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The fill expected wherever nothing else was drawn: inside a new memory buffer, or as a
// background with no parent picture.
constexpr unsigned kF0 = 0xF0F0F0;

// Send calls the parent's handler at once and returns its result. Post returns 1 at once, and the
// parent sees the notification only after ev::Pump runs the event loop.
TEST(ControlNotify, SentArrivesBeforeReturnPostedAfterTheHandler)
{
    RecordingParent dlg;
    QWidget control(&dlg);
    // A distinctive handler result shows that Send passes the parent's return value back to the
    // caller.
    dlg.result = 77;
    EXPECT_EQ(ControlNotify(&control, 4024, 3, -150, NotifyMode::Send), 77);
    ASSERT_EQ(dlg.seen.size(), 1u);
    EXPECT_EQ(dlg.seen[0], (Notification{4024, 3, -150}));

    EXPECT_EQ(ControlNotify(&control, 9024, 5, 5, NotifyMode::Post), 1);
    EXPECT_EQ(dlg.seen.size(), 1u) << "a posted notification must wait for the event loop";
    ev::Pump();
    ASSERT_EQ(dlg.seen.size(), 2u);
    EXPECT_EQ(dlg.seen[1], (Notification{9024, 5, 5}));
}

// A notification skips a plain widget in between and reaches the dialog. A control with no message
// window above it gets 0 from Send.
TEST(ControlNotify, ReachesTheNearestMessageWindowAbove)
{
    RecordingParent dlg;
    QWidget page(&dlg);  // a plain widget between the control and the dialog
    QWidget control(&page);
    ControlNotify(&control, 7, 1, 2, NotifyMode::Send);
    EXPECT_EQ(dlg.Take(), (std::vector<Notification>{{7, 1, 2}}));
    QWidget orphan;
    EXPECT_EQ(ControlNotify(&orphan, 7, 1, 2, NotifyMode::Send), 0);
}

// Create takes left, top, right and bottom, but it sizes the buffer to right by bottom. So (10,
// 10, 10, 40) has no width and makes no buffer, and (2, 3, 20, 30) makes a 20 x 30 buffer with the
// black outline drawn on the rectangle's edges.
TEST(MemDc, CreateFillsTheRectangleInsideABlackOutline)
{
    CMemDcClass dc;
    EXPECT_EQ(dc.m_bCreated, 0);
    dc.Create(nullptr, 10, 10, 10, 40);  // zero width: nothing
    EXPECT_EQ(dc.m_bCreated, 0);
    dc.Create(nullptr, 2, 3, 20, 30);
    ASSERT_EQ(dc.m_bCreated, 1);
    EXPECT_EQ(dc.m_dc.Width(), 20);  // width r, height b: rectangle coordinates used directly
    EXPECT_EQ(dc.m_dc.Height(), 30);
    EXPECT_EQ(dc.m_rect, (RECT{2, 3, 20, 30}));
    EXPECT_EQ(dc.m_dc.GetPixelRgb(2, 3), 0u);  // outline
    EXPECT_EQ(dc.m_dc.GetPixelRgb(19, 29), 0u);
    EXPECT_EQ(dc.m_dc.GetPixelRgb(10, 10), kF0);
    // Release clears the flag and the image, so the object can be created again.
    dc.Release();
    EXPECT_EQ(dc.m_bCreated, 0);
    EXPECT_TRUE(dc.m_dc.IsNull());
}

// CopyFrom grows a destination that is too small to hold the copied area before it draws.
TEST(MemDc, CopyFromIntoASmallerBufferRecreatesItFirst)
{
    CMemDcClass src;
    src.Create(nullptr, 0, 0, 50, 40);
    src.m_dc.FillSolidRect(RECT{0, 0, 50, 40}, RGB(0x12, 0x34, 0x56));
    CMemDcClass dst;
    dst.Create(nullptr, 0, 0, 10, 10);
    dst.CopyFrom(&src.m_dc, 0, 0, 50, 40);
    EXPECT_EQ(dst.m_dc.Width(), 50);
    EXPECT_EQ(dst.m_dc.GetPixelRgb(45, 35), 0x123456u);
    // Copying at an offset: the source's (0, 0) lands at (x, y).
    CMemDcClass offset;
    // The copy starts at the given offset, so source pixel (0, 0) lands at (5, 6). An object that
    // was never created gets a buffer this way too.
    offset.CopyFrom(&src.m_dc, 5, 6, 30, 30);
    EXPECT_EQ(offset.m_dc.GetPixelRgb(5, 6), 0x123456u);
    EXPECT_EQ(offset.m_dc.GetPixelRgb(29, 29), 0x123456u);
    // Stretching a 2 x 2 block over 20 x 20.
    src.m_dc.FillSolidRect(RECT{0, 0, 1, 2}, RGB(0xAA, 0, 0));
    CMemDcClass stretched;
    stretched.StretchFrom(&src.m_dc, 0, 0, 20, 20, 0, 0, 2, 2);
    EXPECT_EQ(stretched.m_dc.Width(), 20);
    EXPECT_EQ(stretched.m_dc.GetPixelRgb(4, 10), 0xAA0000u);
    EXPECT_EQ(stretched.m_dc.GetPixelRgb(15, 10), 0x123456u);
}

// An unknown bitmap id, or a null window and rectangle, leaves the object with no buffer.
TEST(MemDc, UnknownBitmapLeavesTheObjectEmpty)
{
    CMemDcClass dc(9999u, nullptr);
    EXPECT_EQ(dc.m_bCreated, 0);
    CMemDcClass noWindow(nullptr, nullptr);
    EXPECT_EQ(noWindow.m_bCreated, 0);
}

// Each entry is loaded by the loader for its kind and must match its recorded size. Its frames
// times frame width must lie between 1 and the picture width.
TEST(Skins, EveryManifestEntryIsDrawnAtItsSize)
{
    for (const SkinEntry& e : SkinManifest()) {
        const QImage image = e.kind == SkinKind::Bitmap ? LoadBitmapResource(e.id) : LoadPngResource(e.id);
        ASSERT_FALSE(image.isNull()) << "id " << e.id;
        EXPECT_EQ(image.width(), e.width) << "id " << e.id;
        EXPECT_EQ(image.height(), e.height) << "id " << e.id;
        EXPECT_GE(e.frames * e.frameWidth, 1) << "id " << e.id;
        EXPECT_LE(e.frames * e.frameWidth, e.width) << "id " << e.id;
    }
    // Ids 0 and 1 load nothing, and a PNG skin id does not load as a bitmap.
    EXPECT_TRUE(LoadPngResource(1).isNull());
    EXPECT_TRUE(LoadPngResource(0).isNull());
    EXPECT_TRUE(LoadBitmapResource(IDR_SLIDER_PNG).isNull()) << "a skin is not a bitmap";
    EXPECT_EQ(FindSkin(IDR_EQ_COMBO_PNG)->frames, 2);
    EXPECT_EQ(FindSkin(182)->frameWidth, 72);
}

// An override replaces any id, including one with its own picture (145 is 256 x 26), until
// ClearPngResourceOverrides restores the built-in pictures.
TEST(Skins, OverridesReplaceAPictureUntilCleared)
{
    QImage fixture(4, 2, QImage::Format_ARGB32);
    fixture.fill(Qt::red);
    OverridePngResource(5000, fixture);
    EXPECT_EQ(LoadPngResource(5000).size(), QSize(4, 2));
    OverridePngResource(145, fixture);
    EXPECT_EQ(LoadPngResource(145).size(), QSize(4, 2));
    ClearPngResourceOverrides();
    EXPECT_TRUE(LoadPngResource(5000).isNull());
    EXPECT_EQ(LoadPngResource(145).size(), QSize(256, 26));
}

// The control sits at (5, 6) inside a page at (20, 10), so the crop is taken at (25, 16) in the
// root's picture and has the control's size.
TEST(Background, CopiedFromTheParentPictureAtTheControlsRootPosition)
{
    QWidget root;
    root.resize(200, 100);
    QWidget page(&root);
    page.setGeometry(20, 10, 150, 80);
    QWidget control(&page);
    control.setGeometry(5, 6, 30, 20);  // at (25, 16) in the root

    CMemDcClass back;
    back.Create(nullptr, 0, 0, 200, 100);
    QPainter(&back.m_dc.Image()).fillRect(QRect(25, 16, 30, 20), QColor(0x10, 0x20, 0x30));

    QImage buffer = CopyBackground(&back.m_dc, &control);
    ASSERT_EQ(buffer.size(), QSize(30, 20));
    EXPECT_EQ(buffer.pixel(0, 0) & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(buffer.pixel(29, 19) & 0xFFFFFF, 0x102030u);

    // With no picture the buffer is filled with the default colour, and a control of zero size
    // gets a null image.
    EXPECT_EQ(CopyBackground(nullptr, &control).pixel(3, 3) & 0xFFFFFF, kF0);
    control.resize(0, 0);
    EXPECT_TRUE(CopyBackground(&back.m_dc, &control).isNull());
}

// Because each pixel encodes its own coordinates, a wrong offset or a wrong rectangle shows up as
// a wrong colour.
TEST(Background, AWindowPictureGoesIntoEachRectangleOfThePaintedRegion)
{
    // The picture's pixel (x, y) holds its own coordinates.
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y, 7));
    // A checkerboard of 5-pixel cells: what a window less its controls looks like.
    QRegion region;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            if ((i + j) % 2 == 0)
                region += QRect(5 * i, 5 * j, 5, 5);
    ASSERT_GT(region.rectCount(), 1);

    // The second offset reaches past the picture's right edge for x >= 10.
    for (const QPoint from : {QPoint(10, 5), QPoint(30, 5)}) {
        // The trace tags each failure with the offset being tried.
        SCOPED_TRACE(testing::Message() << "from " << from.x() << "," << from.y());
        QImage window(20, 20, QImage::Format_RGB32);
        window.fill(Qt::black);
        QPainter p(&window);
        PaintPictureInRegion(p, region, picture, from);
        // A clip left on the painter would confine everything the caller draws afterwards.
        EXPECT_FALSE(p.hasClipping()) << "the painter is handed back without a clip";
        p.end();
        int painted = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const int sx = x + from.x(), sy = y + from.y();
                // A pixel takes the picture's colour only inside both the region and the picture;
                // everywhere else the black fill stays.
                const bool inside = region.contains(QPoint(x, y)) && sx < picture.width() && sy < picture.height();
                const QRgb want = inside ? qRgb(sx, sy, 7) : qRgb(0, 0, 0);
                ASSERT_EQ(window.pixel(x, y), want) << "at " << x << "," << y;
                painted += inside;
            }
        // There are eight 25-pixel cells, so 200 pixels are painted. From x 30, only picture
        // columns below 40 exist, which leaves the four cells in window columns 0 to 9, or 100
        // pixels.
        EXPECT_EQ(painted, from.x() == 10 ? 200 : 100);
    }
}

// The destination asks for six rows, but the skin has only four.
TEST(Background, SkinPiecesOutsideTheSkinStayTransparent)
{
    QImage skin(10, 4, QImage::Format_ARGB32);
    skin.fill(Qt::blue);
    QImage target(10, 6, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    DrawSkinPiece(p, skin, RectF{0, 0, 10, 6}, RectF{0, 0, 10, 6});  // two rows below the skin
    p.end();
    // Row 3 comes from the skin; row 5 lies below it and keeps the white target.
    EXPECT_EQ(target.pixel(5, 3) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(target.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
