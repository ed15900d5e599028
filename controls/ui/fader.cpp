/*
 * The Qt side of the fader covers skin and style setup, drawing the pieces the fader state plans,
 * grabbing the thumb on a press, and moving the value with the pointer or the up and down keys. It
 * sends the clamped value to the parent synchronously.
 */
#include "controls/ui/fader.h"

#include "controls/skins/ui/png_resources.h"

#include <QKeyEvent>
#include <QPainter>

CEQ_G_1::CEQ_G_1(QWidget* parent) : ThumbControl(parent) {}

void CEQ_G_1::SetSkin(int nStyle, CDC* pBackground, UINT nPngId)
{
    ApplyStyle(nStyle);
    UseSkin(LoadPngResource(nPngId), pBackground);
}

void CEQ_G_1::SetPos(double x)
{
    // update only schedules a repaint; Compose rebuilds the picture at once, before the next
    // paint.
    FaderState::SetPos(x);
    update();
    Compose();
}

void CEQ_G_1::NotifyParent()
{
    ClampValue();
    ControlNotify(this, GetDlgCtrlID(), static_cast<WPARAM>(m_nIndex), m_nValue, NotifyMode::Send);
}

void CEQ_G_1::Draw(QPainter& p)
{
    for (const SkinPiece& piece : PaintPlan(width(), height()))
        DrawSkinPiece(p, m_pImage, piece.src, piece.dst);
}

void CEQ_G_1::showEvent(QShowEvent*) { update(); }

void CEQ_G_1::OnPress(QPoint at)
{
    if (!PtInRect(ThumbRect(), at.x(), at.y()))
        return;
    setCursor(Qt::PointingHandCursor);
    m_bDragging = 1;
}

void CEQ_G_1::DragTo(QPoint at) { m_nValue = ValueAt(m_bVertical ? at.y() : at.x()); }

void CEQ_G_1::keyPressEvent(QKeyEvent* event)
{
    // An ignored key propagates to the parent widget, and so do the arrows while the fader takes
    // no input.
    if ((event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) || !TakesInput()) {
        event->ignore();
        return;
    }
    KeyStep(event->key() == Qt::Key_Up);
    event->accept();
}
