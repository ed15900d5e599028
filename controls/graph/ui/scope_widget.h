// CZor_ScopeALL, the EQ response graph of the EQ page: the window around its ScopeModel. It
// feeds the model the mouse, the wheel and the arrow keys, reports to its parent with
// ControlNotify (wParam a GRAPH_NOTIFY_* code, not an index: a pressed marker, or a value the
// user changed), and paints double-buffered:
// the background and grid once per size, every frame's curves and markers over a copy.
//
// The page reads and changes the graph only through the operations below; the model itself
// is the graph's own (Model() shows it read-only, for drawing and tests).
#pragma once

#include "controls/graph/scope_model.h"
#include "controls/graph/ui/scope_painter.h"
#include "controls/ui/control_support.h"
#include "controls/ui/mem_dc.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <vector>

// Kinds of marker whose frequency limits the page sets (the model's limit rows).
inline constexpr int SCOPE_LIMIT_HP = 0;
inline constexpr int SCOPE_LIMIT_LP = 1;
inline constexpr int SCOPE_LIMIT_BANDS = 2;

class CZor_ScopeALL : public QWidget, public ControlId, private ScopeHost {
    Q_OBJECT
public:
    explicit CZor_ScopeALL(QWidget* parent = nullptr);
    ~CZor_ScopeALL() override;

    // Child window at rect (parent's client coordinates) with the control id nId, shown.
    void Create(QWidget* parent, const RECT& rect, UINT nId);

    // ---- configuration, before Setup
    // Lower and upper frequency limits of a marker kind (SCOPE_LIMIT_*).
    void SetFrequencyLimits(int kind, double minHz, double maxHz);
    // Whole hertz for dragged, stepped and set frequencies instead of steps of the grid.
    void SetIntegerFreq(bool on);
    // Layout scale of the next size pass (marker size, margins, fonts).
    void SetScale(double scale);
    // The page's background picture the graph draws over (null: a plain background).
    CDC* m_pBackDC = nullptr;

    // ---- set-up
    // Makes the tables and the first pictures (after the window has its first size).
    void Setup();
    // Sixteen channel boxes; the resize it posts lays them out.
    void CreateChannelLegend();

    // ---- values of any channel slot (band 0..30, which 0 high-pass, 1 low-pass)
    void SetBandFreqOf(double f, int band, int channel);
    void SetBandGainOf(double g, int band, int channel);
    // Stores any Q as it comes and marks the channel for a new curve.
    void SetBandQOf(double q, int band, int channel);
    void SetFilterFreqOf(double f, int channel, int which);
    void SetFilterType(int code, int channel);
    // The same for the edited channel, selecting the band's readout; repaint.
    void SetBandFreq(double f, int band);
    void SetBandGain(double g, int band);
    void SetBandQ(double q, int band);

    // ---- what the graph shows
    void SelectChannel(int channel);
    // Graphic EQ: band markers move only up and down, Q handles hidden.
    void SetGraphicMode(bool on);
    // Off: "EQ PASS" over the curves (every band gain is 0).
    void SetEqEnabled(bool on);
    // The marker whose readout is shown (0 HP, 1 LP, 2..32 bands).
    void SelectMarker(int marker);
    // The edited channel's curve colour.
    void SetCurveColour(ARGB colour);
    // Shows or hides another channel's curve, as a click on its legend box does (without the
    // notification).
    void SetChannelShown(int channel, bool shown);

    // ---- reading back, after a notification
    int CurrentChannel() const { return m_model.m_nCurChannel; }
    double BandFreq(int channel, int band) const { return Entry(m_model.m_pFreqs, channel, band + 2); }
    double BandGain(int channel, int band) const { return Entry(m_model.m_pGains, channel, band + 2); }
    double BandQ(int channel, int band) const { return Entry(m_model.m_pQs, channel, band + 2); }
    double FilterFreq(int channel, int which) const { return Entry(m_model.m_pFreqs, channel, which); }
    int FilterType(int channel, int which) const;
    int SelectedMarker() const { return m_model.m_nSelMarker; }
    bool IsGraphicMode() const { return m_model.m_bGraphicMode != 0; }
    bool IsEqEnabled() const { return m_model.m_bEqEnabled != 0; }
    bool IsChannelShown(int channel) const;
    // While a press drags a marker or a Q handle.
    bool Dragging() const { return m_model.m_nDragMarker != 0 || m_model.m_bDragQLeft || m_model.m_bDragQRight; }
    // What the graph holds when given a value: a band's frequency or gain, the HP (0) or LP
    // (1) frequency (clamped to the limits, rounded or snapped).
    double BandFreqFor(double f) const { return m_model.BandFreqFor(f); }
    double BandGainFor(double g) const { return m_model.BandGainFor(g); }
    double FilterFreqFor(double f, int which) const { return m_model.FilterFreqFor(f, which); }

    // ---- painting
    // Runs the paint handler and copies the picture into the dialog's composition.
    void PaintTo(CDC* pDest);
    // The paint handler without the copy to the screen: recomputes what changed and composes
    // the frame into the last picture.
    void Compose();
    const QImage& ComposedImage() const { return m_dcLast.Image(); }
    const QImage& GridImage() const { return m_gridImage; }

    // The graph's data, geometry and curves, read-only.
    const ScopeModel& Model() const { return m_model; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ScopeNotify(WPARAM code, LPARAM lParam, bool post) override;
    void ScopeRepaintNow() override;
    void ScopeInvalidate() override;
    void ScopeSetHandCursor(bool hand) override;
    void ScopeCapture(bool capture) override;

    static double Entry(const double (&rows)[SCOPE_CHANNELS][SCOPE_ENTRIES], int channel, int entry);
    void Relayout();
    void BuildSprites();
    // What the grid picture and the sprites are made from.
    struct GridKey {
        int w = 0, h = 0;
        double scale = 0, markerSize = 0;
        RECT plot;
        double axisMin = 0, axisLogSpan = 0, gainMax = 0, gainMin = 0;
        ARGB grid = 0, text = 0;
        QPoint at;
        qint64 background = 0;
        qreal ratio = 1;  // device pixels per pixel of the window's screen
        bool operator==(const GridKey&) const = default;
    };
    GridKey CurrentGridKey() const;
    GridKey m_gridKey;
    void DrawGridImage();
    ScopeColours Colours() const;
    bool FocusHasMyId() const;

    std::vector<std::uint64_t> LayerKey() const;
    // Anything that may change the picture counts here; a paint composes again only when
    // something did since the last composition (a drag step composes at once, then paints).
    void Touch() { ++m_nLook; }
    std::uint64_t m_nLook = 1;
    std::uint64_t m_nComposedLook = 0;

    ScopeModel m_model;
    ARGB m_crCurve = 0xC8FF00FF;
    ARGB m_crGrid = 0xFF3C3C3C;
    ARGB m_crText = 0xF0F0F0F0;
    CDC m_dcLast;  // the last painted picture
    QImage m_gridImage;
    QImage m_layer;  // grid, other channels' curves and legend
    std::vector<std::uint64_t> m_layerKey;
    std::uint64_t m_gridGeneration = 0;
    QImage m_handleImage;
    ScopeFonts m_fonts;
    bool m_bImages = false;  // grid and compose pictures exist (from Setup on)
    BYTE m_bGridDrawn = 0;
};
