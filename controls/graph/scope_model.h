// The EQ response graph without its window: the per-channel tables it shows, the markers
// of the edited channel, selection, hit testing, dragging, wheel and arrow-key steps, the
// legend, the layout, and the curves of the shown channels. CZor_ScopeALL draws it and
// feeds it the mouse and keyboard; tests drive it directly.
#pragma once

#include "controls/control_types.h"
#include "controls/graph/graph_channel_curves.h"
#include "platform/win_types.h"

#include <string>

// Notification codes: the graph puts one of these, not an index, into wParam.
inline constexpr WPARAM GRAPH_NOTIFY_BAND = 0;  // lParam = band 0..30
inline constexpr WPARAM GRAPH_NOTIFY_HP = 1;
inline constexpr WPARAM GRAPH_NOTIFY_LP = 2;
inline constexpr WPARAM GRAPH_NOTIFY_COPY = 3;    // never sent: the graph has no menu
inline constexpr WPARAM GRAPH_NOTIFY_PASTE = 4;   // never sent
inline constexpr WPARAM GRAPH_NOTIFY_LEGEND = 5;  // posted
// A press picked a marker (lParam = the marker, 0 HP, 1 LP, 2..32 bands) and changed nothing.
// BAND, HP and LP come only when a value of the marker changed.
inline constexpr WPARAM GRAPH_NOTIFY_PICK = 6;

inline constexpr int SCOPE_CHANNELS = 20;
inline constexpr int SCOPE_ENTRIES = 34;  // per channel row; the last one is spare
inline constexpr int SCOPE_MARKERS = 33;  // 0 high-pass, 1 low-pass, 2..32 bands 1..31
inline constexpr int SCOPE_BANDS = 31;    // a channel's bands, numbered 0..30 by the setters
inline constexpr int SCOPE_LEGEND_CAPACITY = 26;
inline constexpr int SCOPE_BAND_TYPE_DEFAULT = 7;
inline constexpr double SCOPE_Q_DEFAULT = 7.6;

struct ScopePoint {
    int x = 0, y = 0;
};

// What the model asks of the window that shows it.
class ScopeHost {
public:
    virtual ~ScopeHost() = default;
    // Tells the parent: sent (handled before the model goes on) or posted.
    virtual void ScopeNotify(WPARAM code, LPARAM lParam, bool post) = 0;
    virtual void ScopeRepaintNow() = 0;  // paint at once
    virtual void ScopeInvalidate() = 0;  // paint soon
    virtual void ScopeSetHandCursor(bool hand) = 0;
    virtual void ScopeCapture(bool capture) = 0;
};

class ScopeModel {
public:
    ScopeModel();
    virtual ~ScopeModel() = default;
    ScopeModel(const ScopeModel&) = delete;
    ScopeModel& operator=(const ScopeModel&) = delete;

    void SetHost(ScopeHost* host);

    // ---- operations of the page
    void Setup();
    void CreateChannelLegend();  // the window lays the legend out with its next resize
    void SetBandFreqOf(double f, int band, int channel);
    void SetBandGainOf(double g, int band, int channel);
    void SetFilterFreqOf(double f, int channel, int which);
    void SetBandFreq(double f, int band);
    void SetBandGain(double g, int band);
    void SetBandQ(double q, int band);
    // Any Q as it comes, for any channel slot; the slot's curve is recomputed.
    void SetBandQOf(double q, int band, int channel);
    // Another channel's curve shown or hidden, as its legend box toggles it.
    void SetChannelShown(int channel, bool shown);
    void SetFilterType(int code, int channel);
    void SetGraphicMode(bool on);
    void SelectChannel(int channel);

    // ---- input, in client coordinates
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);
    // Up or down arrow; returns true when the key was used.
    bool OnArrowKey(bool up);
    // Only while the graph has the keyboard focus.
    void OnMouseWheel(int delta);
    // New client size (the window's resize).
    void OnSize(int width, int height);

    // ---- curves: brings the polylines of the current and of shown, dirty channels up to date
    void ComputeCurves();
    const std::vector<QPoint>& CurvePolyline(int channel) const { return m_curves.Polyline(channel); }
    const ScopeCurves& Curves() const { return m_curves; }

    // ---- geometry and hit testing
    int XOfFreq(double f) const;
    double FreqOfX(int x) const;
    int YOfGain(double g) const;
    double GainOfY(int y) const;
    double ZeroLine() const;  // Y0, the 0 dB line
    double PlotHeight() const { return RectHeight(m_rcPlot); }
    RECT MarkerRect(int marker) const;
    int MarkerAt(int x, int y) const;  // first visible marker holding the point, or -1
    bool QHandlesShown() const;
    int QHandleOffset() const;  // h for the active band
    RECT QHandleRect(bool right) const;
    // Offset of the handles for a handle index (QHandleIndex) at the current marker size.
    int HandleOffsetOfIndex(int qi) const;
    // The Q whose handles sit at offset h: the narrowest step of the Q grid drawn there,
    // the grid's ends beyond them.
    double QAtHandleOffset(int h) const;
    int LegendAt(int x, int y) const;
    void LayoutLegend();
    void UpdateAxes();  // axis fields, W and the markers' x limits
    // The readout of a marker, e.g. "F:1000 Q:7.600 G:-3.5".
    std::string ReadoutText(int marker) const;

    double SnapOrRound(double f) const;
    // What the setters store when given a value: a band's frequency, a band's gain, the
    // HP (0) or LP (1) frequency, clamped to its limits and rounded or snapped.
    double BandFreqFor(double f) const;
    double BandGainFor(double g) const;
    double FilterFreqFor(double f, int which) const;

    // ---- the tables (the page goes through the setters above; the widget that draws them
    // and the tests read them here)
    int m_pTypes[SCOPE_CHANNELS][SCOPE_ENTRIES];
    double m_pGains[SCOPE_CHANNELS][SCOPE_ENTRIES];
    double m_pFreqs[SCOPE_CHANNELS][SCOPE_ENTRIES];
    double m_pQs[SCOPE_CHANNELS][SCOPE_ENTRIES];
    int m_bChannelDirty[SCOPE_CHANNELS];
    int m_nCurChannel = 0;

    // markers of the current channel
    int m_nMarkerCount = 0;
    ScopePoint m_pMarkerPos[SCOPE_ENTRIES];
    BYTE m_pMarkerVisible[SCOPE_ENTRIES];
    BYTE m_nActiveMarker = 0;
    BYTE m_nSelMarker = 0;
    BYTE m_nDragMarker = 0;  // marker + 1; 0 = none
    BYTE m_bDragQLeft = 0;
    BYTE m_bDragQRight = 0;
    // Where a marker drag began: the pointer, the marker and its frequency and gain.
    int m_nDragPressX = 0;
    int m_nDragPressY = 0;
    ScopePoint m_dragFrom;
    double m_dDragFreq = 0;
    double m_dDragGain = 0;
    // Where a Q-handle drag began: the pointer's x, the band's Q and the handles' offset.
    int m_nQPressX = 0;
    double m_dQAtPress = 0;
    int m_nQOffsetAtPress = 0;
    BYTE m_bShowQHandles = 1;
    int m_bGraphicMode = 0;
    BYTE m_bEqEnabled = 1;

    // configuration
    int m_bIntegerFreq = 0;
    double m_dFreqMin[3] = {19.0, 19.0, 19.7};
    double m_dFreqMax[3] = {20600, 20600, 20600};

    // geometry
    double m_dScale = 1.0;
    double m_dMarkerSize = 24;
    RECT m_rcClient;
    RECT m_rcPlot;
    double m_dAxisMin = 19;
    double m_dAxisMax = 20600;
    double m_dAxisLogSpan = 0;
    int m_nPlotWidth = 0;
    double m_dGainMax = 200;
    double m_dGainMin = -200;
    int m_nFilterMarkerY = 0;
    int m_nMarkerMinX[3] = {0, 0, 0};
    int m_nMarkerMaxX[3] = {0, 0, 0};

    // legend
    int m_bLegend = 0;
    int m_nLegendCount = 0;
    RECT m_pLegendRects[SCOPE_LEGEND_CAPACITY];
    int m_pLegendVisible[SCOPE_LEGEND_CAPACITY];

private:
    ScopeCurveGeometry CurveGeometry() const;
    void NotifyMarker(int marker);
    // Stores a new Q of the active band from a Q-handle drag; true when the Q changed.
    bool StoreDraggedQ(int x);
    void MarkCurrentDirty() { m_bChannelDirty[CurIndex()] = 1; }
    int CurIndex() const;
    bool ValidChannel(int channel) const { return channel >= 0 && channel < SCOPE_CHANNELS; }
    // Makes the marker of band 0..30 the selected one; false, selecting nothing, for any other band.
    bool SelectBand(int band);
    void StoreFilterStep(int marker, double f, bool alwaysMoveX);
    // The Q a Q-handle drag gives with the pointer at x.
    double DraggedQ(int x) const;
    void SetCursor(bool hand) { m_host->ScopeSetHandCursor(hand); }

    ScopeHost* m_host;
    ScopeCurves m_curves;
};

// Nearest step of the frequency grid at or above f (19.0 below it, 20600 above it).
double SnapToFrequencyGrid(double f);
// Grid steps of the HP and LP markers: one entry down or up from the first entry not below f;
// returns f unchanged where there is no such step.
double FrequencyStepDown(double f);
double FrequencyStepUp(double f);
// g plus a step, landed on whole tenths of a dB.
double StepGainTenths(double g, double step);
// Index into g_QGrid that the Q handles are placed by.
int QHandleIndex(double q);
