#include "controls/ui/slider.h"

#include "controls/ui/mem_dc.h"
#include "controls/skins/ui/png_resources.h"
#include "controls/skins/skin_manifest.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

CEA_Zor2::CEA_Zor2(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void CEA_Zor2::Create(QWidget* parent, const RECT& rect, UINT nId)
{
    setParent(parent);
    setGeometry(rect.left, rect.top, RectWidth(rect), RectHeight(rect));
    SetDlgCtrlID(nId);
    show();
}

void CEA_Zor2::SetSkin(CDC* pBackground)
{
    m_pImage = LoadPngResource(IDR_SLIDER_PNG);
    m_pBackDC = pBackground;
    m_bSkinned = 1;
    m_bComposed = 0;
    m_bLayoutDone = 0;
    m_nStyle = 0;
    ResetToggle();
    QTimer::singleShot(0, this, [this] { OnSize(); });
}

void CEA_Zor2::NotifyParent()
{
    ControlNotify(this, GetDlgCtrlID(), static_cast<WPARAM>(m_nIndex), NotifyValue(), NotifyMode::Send);
}

void CEA_Zor2::SetWindowText(const QString& text)
{
    m_strText = text;
    m_bComposed = 0;
    update();
}

void CEA_Zor2::OnSize()
{
    Resize(width(), height());
    update();
}

void CEA_Zor2::Compose()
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
    const Plan plan = PaintPlan(width(), height());
    QPainter p(&m_composed);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawSkinPiece(p, m_pImage, plan.trackLeft.src, plan.trackLeft.dst);
    DrawSkinPiece(p, m_pImage, plan.trackRight.src, plan.trackRight.dst);
    if (plan.bar) {
        // The bar spans the whole track; the value only sets its opacity.
        QLinearGradient g(plan.gradientX0, 0, plan.gradientX1, 4);
        g.setColorAt(0.0, QColor(0, 0, 0, 0));
        g.setColorAt(0.25, QColor(0x00, 0xFF, 0x00, plan.alpha));
        g.setColorAt(0.5, QColor(0xFF, 0xFF, 0x00, plan.alpha));
        g.setColorAt(0.75, QColor(0xFF, 0x00, 0x00, plan.alpha));
        g.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.fillRect(QRect(plan.barRect.left, plan.barRect.top, RectWidth(plan.barRect), RectHeight(plan.barRect)), g);
    }
    if (plan.thumb)
        DrawSkinPiece(p, m_pImage, plan.thumbPiece.src, plan.thumbPiece.dst);
}

void CEA_Zor2::paintEvent(QPaintEvent*)
{
    Compose();
    if (m_bSkinned && !m_composed.isNull())
        QPainter(this).drawImage(0, 0, m_composed);
}

void CEA_Zor2::resizeEvent(QResizeEvent*) { OnSize(); }

void CEA_Zor2::moveEvent(QMoveEvent*)
{
    m_bLayoutDone = 0;
    update();
}

void CEA_Zor2::mousePressEvent(QMouseEvent* event)
{
    if (!TakesMouse() || event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    const SliderPress what = Press(at.x(), at.y());
    if (what != SliderPress::None)
        NotifyParent();
    if (what == SliderPress::Drag)
        setCursor(Qt::PointingHandCursor);
    m_bComposed = 0;
    m_bFocused = 1;
    update();
}

void CEA_Zor2::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CEA_Zor2::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging || !TakesMouse())
        return;
    m_dValue = ValueAt(event->position().toPoint().x());
    m_bComposed = 0;
    Compose();
    update();
    NotifyParent();
}

void CEA_Zor2::mouseReleaseEvent(QMouseEvent* event)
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

void CEA_Zor2::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    if (delta > 0)
        StepUp();
    else
        StepDown();
    NotifyParent();
    update();
    event->accept();
}

void CEA_Zor2::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (event->key() == Qt::Key_Left)
            StepDown();
        else
            StepUp();
        NotifyParent();
        update();
        Compose();
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->accept();  // consumed without effect
        return;
    default:
        event->ignore();
    }
}

void CEA_Zor2::focusOutEvent(QFocusEvent*)
{
    m_bFocused = 0;
    m_bComposed = 0;
    update();
}
