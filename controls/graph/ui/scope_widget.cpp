#include "controls/graph/ui/scope_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

namespace {

QPoint ClientPoint(const QMouseEvent* e)
{
    const QPointF p = e->position();
    return QPoint(TruncToInt(std::floor(p.x())), TruncToInt(std::floor(p.y())));
}

}  // namespace

CZor_ScopeALL::CZor_ScopeALL(QWidget* parent) : QWidget(parent)
{
    SetHost(this);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_fonts = ScopeFonts::ForScale(m_dScale, m_dMarkerSize);
}

CZor_ScopeALL::~CZor_ScopeALL()
{
    SetHost(nullptr);
}

void CZor_ScopeALL::Create(QWidget* parent, const RECT& rect, UINT nId)
{
    setParent(parent);
    setGeometry(rect.left, rect.top, RectWidth(rect), RectHeight(rect));
    SetDlgCtrlID(nId);
    show();
}

ScopeColours CZor_ScopeALL::Colours() const
{
    return ScopeColours{m_crCurve, m_crGrid, m_crText};
}

void CZor_ScopeALL::Setup()
{
    // A window not shown yet has had no resize event: take its size now.
    if (RectWidth(m_rcClient) != width() || RectHeight(m_rcClient) != height())
        ScopeModel::OnSize(width(), height());
    ScopeModel::Setup();
    m_bImages = true;
    m_bGridDrawn = 0;
    BuildSprites();
    DrawGridImage();
}

void CZor_ScopeALL::CreateChannelLegend()
{
    ScopeModel::CreateChannelLegend();
    QCoreApplication::postEvent(this, new QResizeEvent(size(), size()));
}

void CZor_ScopeALL::BuildSprites()
{
    m_dMarkerSize = 24 * m_dScale;
    m_dcLast.CreateBitmap(width(), height());
    m_handleImage = BuildHandleImage(m_dMarkerSize);
    m_fonts = ScopeFonts::ForScale(m_dScale, m_dMarkerSize);
}

void CZor_ScopeALL::DrawGridImage()
{
    if (m_bGridDrawn || !m_bImages)
        return;
    if (m_pBackDC) {
        m_gridImage = CopyBackground(m_pBackDC, this);
    } else {
        m_gridImage = NewBuffer(width(), height());
        if (!m_gridImage.isNull())
            m_gridImage.fill(ColourFromArgb(SCOPE_BACKGROUND));
    }
    if (m_gridImage.isNull())
        return;
    m_fonts = ScopeFonts::ForScale(m_dScale, m_dMarkerSize);
    DrawGrid(m_gridImage, *this, Colours(), m_fonts);
    m_bGridDrawn = 1;
    ++m_gridGeneration;
}

void CZor_ScopeALL::Relayout()
{
    ScopeModel::OnSize(width(), height());
    if (m_nMarkerCount > 0)
        BuildSprites();
    m_dcLast.CreateBitmap(width(), height());
    m_bGridDrawn = 0;
    DrawGridImage();
    update();
}

std::vector<std::uint64_t> CZor_ScopeALL::LayerKey() const
{
    std::vector<std::uint64_t> key{m_gridGeneration, static_cast<std::uint64_t>(m_nCurChannel), m_crCurve, m_crText,
                                   static_cast<std::uint64_t>(m_bLegend), static_cast<std::uint64_t>(m_nLegendCount)};
    for (int i = 0; i < m_nLegendCount && i < SCOPE_LEGEND_CAPACITY; ++i) {
        const bool shown = m_pLegendVisible[i] != 0;
        key.push_back(shown);
        if (shown && i != m_nCurChannel && i < SCOPE_CHANNELS)
            key.push_back(Curves().Version(i));
    }
    return key;
}

void CZor_ScopeALL::Compose()
{
    QImage frame;
    if (m_bImages) {
        DrawGridImage();
        frame = m_gridImage;
    } else {
        frame = NewBuffer(width(), height());
        if (!frame.isNull())
            frame.fill(ColourFromArgb(SCOPE_BACKGROUND));
    }
    if (frame.isNull()) {
        m_dcLast.DeleteDC();
        return;
    }
    ComputeCurves();
    if (m_bImages) {
        // The other channels' curves and the legend are kept in their own picture until one
        // of them changes; a drag repaints only the edited channel and the markers over it.
        std::vector<std::uint64_t> key = LayerKey();
        if (m_layer.isNull() || key != m_layerKey) {
            m_layer = frame;
            DrawOtherCurves(m_layer, *this);
            DrawLegend(m_layer, *this, Colours(), m_fonts);
            m_layerKey = std::move(key);
        }
        frame = m_layer;
        DrawFrame(frame, *this, Colours(), m_fonts, m_handleImage);
    }
    m_dcLast.Image() = frame;
}

void CZor_ScopeALL::PaintTo(CDC* pDest)
{
    Compose();
    PaintBufferTo(pDest, m_dcLast.Image(), this);
}

void CZor_ScopeALL::paintEvent(QPaintEvent*)
{
    Compose();
    if (m_dcLast.IsNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_dcLast.Image());
}

void CZor_ScopeALL::resizeEvent(QResizeEvent*)
{
    Relayout();
}

void CZor_ScopeALL::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint pt = ClientPoint(e);
    OnLButtonDown(pt.x(), pt.y());
}

void CZor_ScopeALL::mouseDoubleClickEvent(QMouseEvent* e)
{
    mousePressEvent(e);
}

void CZor_ScopeALL::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = ClientPoint(e);
    OnMouseMove(pt.x(), pt.y());
}

void CZor_ScopeALL::mouseReleaseEvent(QMouseEvent* e)
{
    // The right button would open the Copy/Paste menu, which this program never enables.
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    const QPoint pt = ClientPoint(e);
    OnLButtonUp(pt.x(), pt.y());
}

bool CZor_ScopeALL::FocusHasMyId() const
{
    const auto* focus = dynamic_cast<const ControlId*>(QApplication::focusWidget());
    return focus && focus->GetDlgCtrlID() == GetDlgCtrlID();
}

void CZor_ScopeALL::wheelEvent(QWheelEvent* e)
{
    const int delta = e->angleDelta().y();
    if (delta == 0 || !FocusHasMyId()) {  // a sideways wheel is not this wheel
        e->ignore();
        return;
    }
    OnMouseWheel(delta);
    e->accept();
}

void CZor_ScopeALL::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && OnArrowKey(e->key() == Qt::Key_Up)) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CZor_ScopeALL::ScopeNotify(WPARAM code, LPARAM lParam, bool post)
{
    ControlNotify(this, GetDlgCtrlID(), code, lParam, post ? NotifyMode::Post : NotifyMode::Send);
}

void CZor_ScopeALL::ScopeRepaintNow()
{
    Compose();
    update();
}

void CZor_ScopeALL::ScopeInvalidate()
{
    update();
}

void CZor_ScopeALL::ScopeSetHandCursor(bool hand)
{
    setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CZor_ScopeALL::ScopeCapture(bool)
{
    // Qt keeps sending the mouse to the widget that took the press until the release.
}
