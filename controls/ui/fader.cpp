#include "controls/ui/fader.h"

#include "controls/ui/mem_dc.h"
#include "controls/skins/ui/png_resources.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

CEQ_G_1::CEQ_G_1(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void CEQ_G_1::Create(QWidget* parent, const RECT& rect, UINT nId)
{
    setParent(parent);
    setGeometry(rect.left, rect.top, RectWidth(rect), RectHeight(rect));
    SetDlgCtrlID(nId);
    show();
}

void CEQ_G_1::SetSkin(int nStyle, CDC* pBackground, UINT nPngId)
{
    m_pImage = LoadPngResource(nPngId);
    m_pBackDC = pBackground;
    ApplyStyle(nStyle);
    m_bSkinned = 1;
    m_bComposed = 0;
    m_bLayoutDone = 0;
    QTimer::singleShot(0, this, [this] { OnSize(); });
}

void CEQ_G_1::SetPos(double x)
{
    FaderState::SetPos(x);
    update();
    Compose();
}

void CEQ_G_1::NotifyParent()
{
    ClampValue();
    ControlNotify(this, GetDlgCtrlID(), static_cast<WPARAM>(m_nIndex), m_nValue, NotifyMode::Send);
}

void CEQ_G_1::OnSize()
{
    Resize(width(), height());
    update();
}

void CEQ_G_1::Compose()
{
    if (!m_bSkinned)
        return;
    if (!m_bLayoutDone || m_background.size() != size()) {
        m_bLayoutDone = 1;
        m_background = CopyBackground(m_pBackDC, this);
        m_bComposed = 0;
    }
    if (m_bComposed)
        return;
    m_bComposed = 1;
    if (m_background.isNull()) {
        m_composed = QImage();
        return;
    }
    m_composed = m_background.copy();
    if (!m_bShow)
        return;
    ClampValue();
    QPainter p(&m_composed);
    for (const SkinPiece& piece : PaintPlan(width(), height()))
        DrawSkinPiece(p, m_pImage, piece.src, piece.dst);
}

void CEQ_G_1::PaintTo(CDC* pDest)
{
    Compose();
    PaintBufferTo(pDest, m_composed, this);
}

void CEQ_G_1::paintEvent(QPaintEvent*)
{
    Compose();
    if (m_bSkinned && !m_composed.isNull())
        QPainter(this).drawImage(0, 0, m_composed);
}

void CEQ_G_1::resizeEvent(QResizeEvent*) { OnSize(); }

void CEQ_G_1::moveEvent(QMoveEvent*)
{
    // A move changes the part of the background under the fader.
    m_bLayoutDone = 0;
    update();
}

void CEQ_G_1::showEvent(QShowEvent*) { update(); }

double CEQ_G_1::AlongTrack(const QMouseEvent* event) const
{
    const QPoint at = event->position().toPoint();
    return m_bVertical ? at.y() : at.x();
}

void CEQ_G_1::mousePressEvent(QMouseEvent* event)
{
    if (!TakesMouse() || event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    if (PtInRect(ThumbRect(), at.x(), at.y())) {
        // The press grabs the mouse until the release, wherever the pointer goes.
        setCursor(Qt::PointingHandCursor);
        m_bDragging = 1;
        NotifyParent();
    }
    m_bComposed = 0;
    m_bFocused = 1;
    update();
}

void CEQ_G_1::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CEQ_G_1::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging || !TakesMouse())
        return;
    m_nValue = ValueAt(AlongTrack(event));
    m_bComposed = 0;
    Compose();
    update();
    NotifyParent();
}

void CEQ_G_1::mouseReleaseEvent(QMouseEvent* event)
{
    if (!TakesMouse() || event->button() != Qt::LeftButton)
        return;
    if (m_bDragging) {
        m_bComposed = 0;
        unsetCursor();
        NotifyParent();
        update();
    }
    m_bDragging = 0;
}

void CEQ_G_1::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;  // horizontal or pixel-only scrolling carries no step
    if (delta > 0)
        StepUp();
    else
        StepDown();
    NotifyParent();
    update();
    event->accept();
}

void CEQ_G_1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Up)
        StepUp();
    else
        StepDown();
    NotifyParent();
    update();
    Compose();
    event->accept();
}

void CEQ_G_1::focusOutEvent(QFocusEvent*)
{
    m_bFocused = 0;
    m_bComposed = 0;
    update();
}
