/*
 * CZor_ScopeALL is the QWidget that hosts a ScopeModel. It passes the page's setters through to
 * the model, turns Qt mouse, wheel and key events into model input, and answers the model's
 * ScopeHost calls. Painting is cached in three stages. A grid picture is rebuilt when its GridKey
 * changes. A layer of other curves and the legend is rebuilt when its LayerKey changes. A frame is
 * drawn on a copy of that layer into m_dcLast, and paintEvent copies it to the screen. Setup must
 * run before the grid and layer pictures are used; until then only the plain background is shown.
 */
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
    // Floors rather than truncates, so a position of -0.5 becomes -1 and not 0, keeping points
    // just outside the left or top edge outside.
    return QPoint(TruncToInt(std::floor(p.x())), TruncToInt(std::floor(p.y())));
}

bool ValidSlot(int channel) { return channel >= 0 && channel < SCOPE_CHANNELS; }

}  // namespace

CZor_ScopeALL::CZor_ScopeALL(QWidget* parent) : QWidget(parent)
{
    // Registered first so every model call made later reaches this widget.
    m_model.SetHost(this);
    // Mouse tracking delivers moves with no button held, so hovering can change the cursor.
    // ClickFocus means the wheel and arrow keys work only after a click.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Every paint draws the whole composed image, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_fonts = ScopeFonts::ForScale(m_model.m_dScale, m_model.m_dMarkerSize);
}

// Detaches the model from this widget before the model member is destroyed.
CZor_ScopeALL::~CZor_ScopeALL() { m_model.SetHost(nullptr); }

void CZor_ScopeALL::Create(QWidget* parent, const RECT& rect, UINT nId)
{
    setParent(parent);
    setGeometry(rect.left, rect.top, RectWidth(rect), RectHeight(rect));
    SetDlgCtrlID(nId);
    show();
}

// ---------------------------------------------------------------- configuration

void CZor_ScopeALL::SetFrequencyLimits(int kind, double minHz, double maxHz)
{
    // The kind is checked only after Touch. Kinds outside the HP-to-bands range are ignored, and a
    // valid change recomputes the axes and marker limits at once.
    Touch();
    if (kind < SCOPE_LIMIT_HP || kind > SCOPE_LIMIT_BANDS)
        return;
    m_model.m_dFreqMin[kind] = minHz;
    m_model.m_dFreqMax[kind] = maxHz;
    m_model.UpdateAxes();
}

void CZor_ScopeALL::SetIntegerFreq(bool on)
{
    Touch();
    m_model.m_bIntegerFreq = on ? 1 : 0;
}

void CZor_ScopeALL::SetScale(double scale)
{
    Touch();
    // Only the value is stored: marker size, sprites and fonts follow at the next BuildSprites,
    // from Setup or a Relayout with markers.
    m_model.m_dScale = scale;
}

ScopeColours CZor_ScopeALL::Colours() const { return ScopeColours{m_crCurve, m_crGrid, m_crText}; }

// ---------------------------------------------------------------- set-up

void CZor_ScopeALL::Setup()
{
    Touch();
    // A window not shown yet has had no resize event: take its size now.
    if (RectWidth(m_model.m_rcClient) != width() || RectHeight(m_model.m_rcClient) != height())
        m_model.OnSize(width(), height());
    m_model.Setup();
    // m_bImages switches Compose from the plain background to the cached grid and layers.
    m_bImages = true;
    m_bGridDrawn = 0;
    BuildSprites();
    // The grid is drawn when it is first needed: the legend's size pass, which changes the
    // plot, usually follows at once.
}

void CZor_ScopeALL::CreateChannelLegend()
{
    Touch();
    m_model.CreateChannelLegend();
    // A resize event to the same size is queued, so Relayout, and with it the model's OnSize, lays
    // the new legend out once the event loop reaches it.
    QCoreApplication::postEvent(this, new QResizeEvent(size(), size()));
}

// ---------------------------------------------------------------- values

void CZor_ScopeALL::SetBandFreqOf(double f, int band, int channel)
{
    Touch();
    m_model.SetBandFreqOf(f, band, channel);
}

void CZor_ScopeALL::SetBandGainOf(double g, int band, int channel)
{
    Touch();
    m_model.SetBandGainOf(g, band, channel);
}

void CZor_ScopeALL::SetBandQOf(double q, int band, int channel)
{
    Touch();
    m_model.SetBandQOf(q, band, channel);
}

void CZor_ScopeALL::SetFilterFreqOf(double f, int channel, int which)
{
    Touch();
    m_model.SetFilterFreqOf(f, channel, which);
}

void CZor_ScopeALL::SetFilterType(int code, int channel)
{
    Touch();
    m_model.SetFilterType(code, channel);
}

void CZor_ScopeALL::SetBandFreq(double f, int band)
{
    Touch();
    m_model.SetBandFreq(f, band);
}

void CZor_ScopeALL::SetBandGain(double g, int band)
{
    Touch();
    m_model.SetBandGain(g, band);
}

void CZor_ScopeALL::SetBandQ(double q, int band)
{
    Touch();
    m_model.SetBandQ(q, band);
}

double CZor_ScopeALL::Entry(const double (&rows)[SCOPE_CHANNELS][SCOPE_ENTRIES], int channel, int entry)
{
    // Out-of-range channels or entries read as 0 instead of indexing past the tables.
    if (!ValidSlot(channel) || entry < 0 || entry >= SCOPE_ENTRIES)
        return 0;
    return rows[channel][entry];
}

int CZor_ScopeALL::FilterType(int channel, int which) const
{
    // which is 0 for HP and 1 for LP; any other value, or a bad channel, gives 0.
    if (!ValidSlot(channel) || which < 0 || which > 1)
        return 0;
    return m_model.m_pTypes[channel][which];
}

// ---------------------------------------------------------------- what is shown

void CZor_ScopeALL::SelectChannel(int channel)
{
    Touch();
    m_model.SelectChannel(channel);
}

void CZor_ScopeALL::SetGraphicMode(bool on)
{
    Touch();
    m_model.SetGraphicMode(on);
}

void CZor_ScopeALL::SetEqEnabled(bool on)
{
    Touch();
    m_model.m_bEqEnabled = on ? 1 : 0;
    // Only DrawFrame reads this flag, so a repaint is enough.
    update();
}

void CZor_ScopeALL::SelectMarker(int marker)
{
    Touch();
    // Out-of-range markers are ignored. No notification is sent, only a repaint.
    if (marker < 0 || marker >= SCOPE_MARKERS)
        return;
    m_model.m_nSelMarker = static_cast<BYTE>(marker);
    update();
}

void CZor_ScopeALL::SetCurveColour(ARGB colour)
{
    Touch();
    m_crCurve = colour;
    update();
}

void CZor_ScopeALL::SetChannelShown(int channel, bool shown)
{
    Touch();
    m_model.SetChannelShown(channel, shown);
}

bool CZor_ScopeALL::IsChannelShown(int channel) const
{
    // Bounded by the legend's capacity, not by SCOPE_CHANNELS.
    return channel >= 0 && channel < SCOPE_LEGEND_CAPACITY && m_model.m_pLegendVisible[channel] != 0;
}

// ---------------------------------------------------------------- pictures

void CZor_ScopeALL::BuildSprites()
{
    // Marker size follows the scale: a scale of 1.25 gives 30. The sprite is made at the widget's
    // current device-pixel ratio, and the fonts are remade because the marker font depends on the
    // marker size.
    m_model.m_dMarkerSize = 24 * m_model.m_dScale;
    m_handleImage = BuildHandleImage(m_model.m_dMarkerSize, RatioOf(this));
    m_fonts = ScopeFonts::ForScale(m_model.m_dScale, m_model.m_dMarkerSize);
}

CZor_ScopeALL::GridKey CZor_ScopeALL::CurrentGridKey() const
{
    const ScopeModel& m = m_model;
    // The background's position and cache key are part of the key only when a background DC
    // exists, so moving the widget over it or changing that picture forces a new grid.
    const QImage* back = m_pBackDC ? &m_pBackDC->Image() : nullptr;
    return GridKey{width(),
                   height(),
                   m.m_dScale,
                   m.m_dMarkerSize,
                   m.m_rcPlot,
                   m.m_dAxisMin,
                   m.m_dAxisLogSpan,
                   m.m_dGainMax,
                   m.m_dGainMin,
                   m_crGrid,
                   m_crText,
                   back ? RootPosition(this) : QPoint(),
                   back ? back->cacheKey() : 0,
                   RatioOf(this)};
}

void CZor_ScopeALL::DrawGridImage()
{
    // Does nothing once drawn or before Setup. If no buffer could be made, m_bGridDrawn stays 0 so
    // the next call tries again.
    if (m_bGridDrawn || !m_bImages)
        return;
    if (m_pBackDC) {
        m_gridImage = CopyBackground(m_pBackDC, this);
    } else {
        m_gridImage = NewBuffer(width(), height(), RatioOf(this));
        if (!m_gridImage.isNull())
            m_gridImage.fill(ColourFromArgb(SCOPE_BACKGROUND));
    }
    if (m_gridImage.isNull())
        return;
    m_fonts = ScopeFonts::ForScale(m_model.m_dScale, m_model.m_dMarkerSize);
    DrawGrid(m_gridImage, m_model, Colours(), m_fonts);
    m_bGridDrawn = 1;
    m_gridKey = CurrentGridKey();
    // Raising the generation changes LayerKey, so the first layer is rebuilt over the new grid.
    ++m_gridGeneration;
}

void CZor_ScopeALL::Relayout()
{
    Touch();
    m_model.OnSize(width(), height());
    // A size pass that leaves size, scale, plot and background as they were (the legend's
    // own pass, a move back and forth) keeps the pictures made for them.
    if (m_bGridDrawn && m_dcLast.Width() == width() && m_dcLast.Height() == height() && CurrentGridKey() == m_gridKey) {
        update();
        return;
    }
    // Before any markers exist, rebuilding the sprites is skipped.
    if (m_model.m_nMarkerCount > 0)
        BuildSprites();
    // The frame buffer is remade at the new size, and the grid is redrawn at once for it.
    m_dcLast.CreateBitmap(width(), height(), RatioOf(this));
    m_bGridDrawn = 0;
    DrawGridImage();
    update();
}

std::vector<std::uint64_t> CZor_ScopeALL::LayerKey() const
{
    const ScopeModel& m = m_model;
    // Holds everything the first layer depends on: grid generation, edited channel, colours,
    // legend flag and count. Each entry adds its shown flag, and shown channels other than the
    // edited one also add their curve version, so any change to those curves rebuilds the layer.
    std::vector<std::uint64_t> key{
        m_gridGeneration, static_cast<std::uint64_t>(m.m_nCurChannel), m_crCurve,
        m_crText,         static_cast<std::uint64_t>(m.m_bLegend),     static_cast<std::uint64_t>(m.m_nLegendCount)};
    for (int i = 0; i < m.m_nLegendCount && i < SCOPE_LEGEND_CAPACITY; ++i) {
        const bool shown = m.m_pLegendVisible[i] != 0;
        key.push_back(shown);
        if (shown && i != m.m_nCurChannel && i < SCOPE_CHANNELS)
            key.push_back(m.Curves().Version(i));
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
        // Before Setup, a plain background with no grid, curves or markers is shown.
        frame = NewBuffer(width(), height(), RatioOf(this));
        if (!frame.isNull())
            frame.fill(ColourFromArgb(SCOPE_BACKGROUND));
    }
    if (frame.isNull()) {
        // Dropping the buffer makes paintEvent draw nothing instead of a stale frame.
        m_dcLast.DeleteDC();
        return;
    }
    // Runs before LayerKey, because the key reads the curve versions this updates.
    m_model.ComputeCurves();
    if (m_bImages) {
        // The other channels' curves and the legend are kept in their own picture until one
        // of them changes; a drag repaints only the edited channel and the markers over it.
        std::vector<std::uint64_t> key = LayerKey();
        if (m_layer.isNull() || key != m_layerKey) {
            // QImage copies share their pixels until written. Painting the layer or the frame
            // detaches it, so the grid and the layer stay as they are for the next frame.
            m_layer = frame;
            DrawOtherCurves(m_layer, m_model);
            DrawLegend(m_layer, m_model, Colours(), m_fonts);
            m_layerKey = std::move(key);
        }
        frame = m_layer;
        DrawFrame(frame, m_model, Colours(), m_fonts, m_handleImage);
    }
    m_dcLast.Image() = frame;
    // Records which look this frame shows, so paintEvent can tell whether it must compose again.
    m_nComposedLook = m_nLook;
}

void CZor_ScopeALL::PaintTo(CDC* pDest)
{
    // Always composes fresh, then paints the result into the caller's DC.
    Compose();
    PaintBufferTo(pDest, m_dcLast.Image(), this);
}

void CZor_ScopeALL::paintEvent(QPaintEvent*)
{
    // Composes only when the look has changed since the last frame or the buffer's size differs
    // from the widget's. Otherwise the cached frame is copied as is.
    if (m_nComposedLook != m_nLook || m_dcLast.Width() != width() || m_dcLast.Height() != height())
        Compose();
    if (m_dcLast.IsNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_dcLast.Image());
}

void CZor_ScopeALL::resizeEvent(QResizeEvent*) { Relayout(); }

bool CZor_ScopeALL::event(QEvent* event)
{
    // On a screen of another ratio the pictures are made again at that ratio.
    if (IsScreenChange(event))
        Relayout();
    // The event still goes to QWidget whether or not a relayout happened.
    return QWidget::event(event);
}

// ---------------------------------------------------------------- input

void CZor_ScopeALL::mousePressEvent(QMouseEvent* e)
{
    Touch();
    // Other buttons are ignored, so they reach the parent.
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    // Focus is taken so that later wheel and arrow-key input is accepted.
    setFocus(Qt::MouseFocusReason);
    const QPoint pt = ClientPoint(e);
    m_model.OnLButtonDown(pt.x(), pt.y());
}

// A quick second click is handled as a plain press, so it can still pick or drag a marker.
void CZor_ScopeALL::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void CZor_ScopeALL::mouseMoveEvent(QMouseEvent* e)
{
    Touch();
    const QPoint pt = ClientPoint(e);
    m_model.OnMouseMove(pt.x(), pt.y());
}

void CZor_ScopeALL::mouseReleaseEvent(QMouseEvent* e)
{
    Touch();
    // The right button would open the Copy/Paste menu, which this program never enables.
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    const QPoint pt = ClientPoint(e);
    m_model.OnLButtonUp(pt.x(), pt.y());
}

bool CZor_ScopeALL::FocusHasMyId() const
{
    const auto* focus = dynamic_cast<const ControlId*>(QApplication::focusWidget());
    // Compares control ids rather than widget pointers: the focus widget counts as this graph when
    // it carries the same id.
    return focus && focus->GetDlgCtrlID() == GetDlgCtrlID();
}

void CZor_ScopeALL::wheelEvent(QWheelEvent* e)
{
    Touch();
    const int delta = e->angleDelta().y();
    if (delta == 0 || !FocusHasMyId()) {  // a sideways wheel is not this wheel
        e->ignore();
        return;
    }
    m_model.OnMouseWheel(delta);
    // Accepted so the wheel does not also scroll a parent.
    e->accept();
}

void CZor_ScopeALL::keyPressEvent(QKeyEvent* e)
{
    Touch();
    // Only up and down arrows the model actually uses are consumed. Every other key goes to
    // QWidget.
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && m_model.OnArrowKey(e->key() == Qt::Key_Up)) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------- what the model asks

void CZor_ScopeALL::ScopeNotify(WPARAM code, LPARAM lParam, bool post)
{
    ControlNotify(this, GetDlgCtrlID(), code, lParam, post ? NotifyMode::Post : NotifyMode::Send);
}

void CZor_ScopeALL::ScopeRepaintNow()
{
    // Composing here records the current look, so the paint that update schedules just copies the
    // finished frame.
    Compose();
    update();
}

void CZor_ScopeALL::ScopeInvalidate()
{
    Touch();
    // Only schedules a paint; paintEvent composes again if the look has changed.
    update();
}

void CZor_ScopeALL::ScopeSetHandCursor(bool hand) { setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor); }

void CZor_ScopeALL::ScopeCapture(bool)
{
    // Qt keeps sending the mouse to the widget that took the press until the release.
}
