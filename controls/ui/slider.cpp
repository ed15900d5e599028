/*
 * Skins, paints and drives the horizontal slider. A press asks the slider state what the point
 * hits: a toggle notifies the parent, a thumb grab starts a drag that the base class follows, and
 * anything else is reported only when the shown value changed. Painting draws the track halves, an
 * optional level bar and the thumb.
 */
#include "controls/ui/slider.h"

#include "controls/skins/skin_manifest.h"
#include "controls/skins/ui/png_resources.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

CEA_Zor2::CEA_Zor2(QWidget* parent) : ThumbControl(parent) {}

void CEA_Zor2::SetSkin(CDC* pBackground)
{
    m_nStyle = 0;
    ResetToggle();
    UseSkin(LoadPngResource(IDR_SLIDER_PNG), pBackground);
}

void CEA_Zor2::NotifyParent()
{
    ControlNotify(this, GetDlgCtrlID(), static_cast<WPARAM>(m_nIndex), NotifyValue(), NotifyMode::Send);
}

void CEA_Zor2::SetWindowText(const QString& text)
{
    m_strText = text;
    // Marks the picture stale, so the next compose draws it again with the new text.
    m_bComposed = 0;
    update();
}

void CEA_Zor2::Draw(QPainter& p)
{
    const Plan plan = PaintPlan(width(), height());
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

void CEA_Zor2::OnPress(QPoint at)
{
    const SliderPress what = Press(at.x(), at.y());
    if (what == SliderPress::Toggle)
        NotifyParent();  // the toggle's state changed, not the value
    else if (what != SliderPress::Drag)
        ReportIfChanged();
    if (what == SliderPress::Drag)
        setCursor(Qt::PointingHandCursor);
}

// The value is left unclamped here; ShownValue clamps it for reports.
void CEA_Zor2::DragTo(QPoint at) { m_dValue = ValueAt(at.x()); }

void CEA_Zor2::keyPressEvent(QKeyEvent* event)
{
    // A hidden or disabled slider passes keys on to its parent.
    if (!TakesInput()) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Right steps up and Left steps down.
        KeyStep(event->key() == Qt::Key_Right);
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
