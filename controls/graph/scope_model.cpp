/*
 * Holds the state of the EQ response graph for SCOPE_CHANNELS channels. Each channel has rows of
 * type, gain, frequency and Q: rows 0 and 1 are the high-pass and low-pass filters, rows 2 and up
 * are the bands. The on-screen marker positions belong to the current channel only. Page setters
 * and the mouse and key handlers write these rows, move the matching marker and set the channel's
 * dirty flag; ComputeCurves then re-evaluates just the channels that need it. Marker x counts
 * pixels from the plot's left edge and marker y counts pixels below the 0 dB line. Every effect on
 * the window goes through the ScopeHost.
 */
#include "controls/graph/scope_model.h"

#include "controls/graph/graph_frequency_grid.h"
#include "controls/number_format.h"

#include <cmath>

namespace {

// Where markers go whose frequency has no place on the axis (0 Hz): far outside any plot.
constexpr int kFarOutside = 100000;
// Highest handle index a Q of the grid is drawn at (28.852, the last step).
constexpr int kLastHandleIndex = Q_GRID_STEPS - 2;

// Does nothing on every call. It stands in whenever no host is set, so m_host is never null and
// every call through it can go unchecked.
class NullHost : public ScopeHost {
public:
    void ScopeNotify(WPARAM, LPARAM, bool) override {}
    void ScopeRepaintNow() override {}
    void ScopeInvalidate() override {}
    void ScopeSetHandCursor(bool) override {}
    void ScopeCapture(bool) override {}
};

NullHost g_nullHost;

// Clamp that sends a value that is not a number to the lower limit.
double ClampD(double v, double lo, double hi)
{
    // Written as !(v >= lo) so that NaN fails the test and returns lo instead of passing through.
    if (!(v >= lo))
        return lo;
    return v > hi ? hi : v;
}

int ClampI(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Truncation toward zero into an int, held inside +-kFarOutside.
int TruncPixels(double v)
{
    // NaN becomes 0, and the clamp keeps the int cast defined for huge or infinite pixel values.
    if (std::isnan(v))
        return 0;
    if (v > kFarOutside)
        return kFarOutside;
    if (v < -kFarOutside)
        return -kFarOutside;
    return static_cast<int>(v);
}

}  // namespace

// Returns the first grid entry not below f. For example, 20 snaps up to the grid's next entry at
// or above 20. NaN fails every comparison and returns the first entry, 19.0, and anything above
// the searched range returns 20600.
double SnapToFrequencyGrid(double f)
{
    if (f < 19.0)
        return 19.0;
    for (int i = 0; i <= GRAPH_GRID_LAST_SEARCHED; ++i)
        if (!(g_GraphFrequencyGrid[i] < f))
            return g_GraphFrequencyGrid[i];
    return 20600.0;
}

namespace {
// Returns -1 only when f lies above every searched entry (above 20600). NaN returns 0.
int FirstGridIndexNotBelow(double f)
{
    for (int i = 0; i <= GRAPH_GRID_LAST_SEARCHED; ++i)
        if (!(g_GraphFrequencyGrid[i] < f))
            return i;
    return -1;
}
}  // namespace

double FrequencyStepDown(double f)
{
    const int i = FirstGridIndexNotBelow(f);
    // At index 0 (f at or below 19.0) there is nothing lower, so f comes back unchanged.
    return (i >= 1) ? g_GraphFrequencyGrid[i - 1] : f;
}

double FrequencyStepUp(double f)
{
    const int i = FirstGridIndexNotBelow(f);
    // When f is above the grid (i == -1), f is kept; otherwise the next entry is read, which the
    // grid's padding keeps in bounds.
    return (i >= 0) ? g_GraphFrequencyGrid[i + 1] : f;
}

// Example: g = 0.2 and step 0.1 give 0.30000000000000004, then 3.0000000000000004 after the
// multiply, which rounds to 3 and divides back to 0.3.
double StepGainTenths(double g, double step)
{
    // The page shows gains in whole tenths and truncates what it reads: a step lands on a
    // tenth so that 0.1 + 0.1 + 0.1 reads as 0.3, not 0.2.
    return std::round((g + step) * 10) / 10;
}

// Returns one less than the first grid step from 1 upwards whose Q is at or above q. A q at or
// below g_QGrid[1] gives 0, and a q beyond g_QGrid[295] gives 295.
int QHandleIndex(double q)
{
    for (int i = 1; i <= 295; ++i)
        if (q <= g_QGrid[i])
            return i - 1;
    return 295;
}

// Every row starts at zero, and the log span is derived from the member axis limits here, so
// XOfFreq works before UpdateAxes first runs.
ScopeModel::ScopeModel() : m_host(&g_nullHost), m_curves(SCOPE_CHANNELS)
{
    for (int c = 0; c < SCOPE_CHANNELS; ++c) {
        for (int j = 0; j < SCOPE_ENTRIES; ++j) {
            m_pTypes[c][j] = 0;
            m_pGains[c][j] = 0;
            m_pFreqs[c][j] = 0;
            m_pQs[c][j] = 0;
        }
        m_bChannelDirty[c] = 0;
    }
    for (int i = 0; i < SCOPE_ENTRIES; ++i) {
        m_pMarkerPos[i] = {};
        m_pMarkerVisible[i] = 0;
    }
    for (int i = 0; i < SCOPE_LEGEND_CAPACITY; ++i) {
        m_pLegendRects[i] = {};
        m_pLegendVisible[i] = 0;
    }
    m_dAxisLogSpan = std::log10(m_dAxisMax / m_dAxisMin);
}

void ScopeModel::SetHost(ScopeHost* host) { m_host = host ? host : &g_nullHost; }

// Keeps every row index in range even when m_nCurChannel holds a value outside the channel count.
int ScopeModel::CurIndex() const { return ClampI(m_nCurChannel, 0, SCOPE_CHANNELS - 1); }

// ---------------------------------------------------------------- geometry

int ScopeModel::XOfFreq(double f) const
{
    // Zero, negative and NaN frequencies, and a plot with no width or no axis span, go far off the
    // plot. The 0 Hz markers of Setup land there.
    if (!(f > 0) || m_nPlotWidth <= 0 || !(m_dAxisLogSpan > 0))
        return -kFarOutside;
    // Log position along the axis. With an axis of 19 to 20600 Hz (span about 3.035 decades) and a
    // 600-pixel plot, 1000 Hz gives log10(52.63) / 3.035 * 600, which is about 340.27, truncated
    // to 340.
    return TruncPixels(std::log10(f / m_dAxisMin) / m_dAxisLogSpan * m_nPlotWidth);
}

double ScopeModel::FreqOfX(int x) const
{
    // Without a plot width every x maps to the axis minimum rather than dividing by zero.
    if (m_nPlotWidth <= 0)
        return m_dAxisMin;
    return m_dAxisMin * std::pow(10.0, static_cast<double>(x) / m_nPlotWidth * m_dAxisLogSpan);
}

// Gains are in dB, the range in tenths, hence the factor 10. The sign flips so that a boost sits
// above the 0 dB line. Example: a 400-tenth range on a 400-pixel plot puts 6 dB at -60.
int ScopeModel::YOfGain(double g) const { return -TruncPixels(g * 10 * PlotHeight() / (m_dGainMax - m_dGainMin)); }

double ScopeModel::GainOfY(int y) const
{
    const double h1 = PlotHeight() - 1;
    if (!(h1 > 0))
        return 0;  // a plot one pixel high or less has no gain scale
    // Maps over H - 1 pixels, clamps to the gain range in tenths, and then returns dB.
    return ClampD(-y * (m_dGainMax - m_dGainMin) / h1, m_dGainMin, m_dGainMax) / 10;
}

double ScopeModel::ZeroLine() const
{
    // The 0 dB line in client coordinates. Example: gainMax 200 over a 400-tenth range on a
    // 400-pixel plot with its top at 10 gives 210. Marker y values are offsets from this line.
    return std::fabs(m_dGainMax) * PlotHeight() / (m_dGainMax - m_dGainMin) + m_rcPlot.top;
}

RECT ScopeModel::MarkerRect(int marker) const
{
    const double d = m_dMarkerSize;
    const ScopePoint p = m_pMarkerPos[marker];
    RECT r;
    // The marker's square is centred on its position: x is taken from the plot's left edge and y
    // from the 0 dB line.
    r.left = TruncPixels(m_rcPlot.left + p.x - d / 2);
    r.top = TruncPixels(p.y + ZeroLine() - d / 2);
    r.right = r.left + TruncPixels(d);
    r.bottom = r.top + TruncPixels(d);
    return r;
}

int ScopeModel::MarkerAt(int x, int y) const
{
    // Markers are tested in index order, so where squares overlap the lower index wins.
    for (int i = 0; i < m_nMarkerCount && i < SCOPE_MARKERS; ++i)
        if (m_pMarkerVisible[i] && PtInRect(MarkerRect(i), x, y))
            return i;
    return -1;
}

bool ScopeModel::QHandlesShown() const
{
    const int a = m_nActiveMarker;
    // Only a visible band (index 2 or above) has Q handles. SetGraphicMode turns them off.
    return m_nMarkerCount > 0 && a >= 2 && a < SCOPE_MARKERS && m_pMarkerVisible[a] && m_bShowQHandles;
}

int ScopeModel::HandleOffsetOfIndex(int qi) const
{
    // Distance of each handle from the marker. With a marker size of 24, index 0 gives trunc(124)
    // = 124, and index 295 gives trunc(100 - 99.662 + 24) = 24.
    return static_cast<int>(100 - qi * 0.33783783783783783 + m_dMarkerSize);
}

int ScopeModel::QHandleOffset() const { return HandleOffsetOfIndex(QHandleIndex(m_pQs[CurIndex()][m_nActiveMarker])); }

double ScopeModel::QAtHandleOffset(int h) const
{
    // Offsets fall by less than a pixel per index, so every offset between the ends is drawn
    // for some index; the last one drawn at h or further out is the narrowest there. The Q
    // of grid step qi + 1 is drawn at index qi (QHandleIndex counts the step below).
    int qi = -1;
    // Offsets only fall as i grows, so the loop stops at the first index drawn inside h. An h
    // beyond index 0's offset keeps qi at -1 and returns the grid's first Q.
    for (int i = 0; i <= kLastHandleIndex; ++i) {
        if (HandleOffsetOfIndex(i) < h)
            break;
        qi = i;
    }
    if (qi < 0)
        return g_QGrid[0];
    return g_QGrid[qi + 1];
}

double ScopeModel::DraggedQ(int x) const
{
    // Outward (away from the marker) widens the band. The handle follows the pointer: the
    // new offset is the offset at the press plus the pointer's way since, so a press without
    // a move keeps the Q as it was.
    const int moved = m_bDragQLeft ? m_nQPressX - x : x - m_nQPressX;
    if (moved == 0)
        return m_dQAtPress;
    return QAtHandleOffset(m_nQOffsetAtPress + moved);
}

RECT ScopeModel::QHandleRect(bool right) const
{
    // The handles are copies of the marker square, moved sideways by the current Q's offset.
    RECT r = MarkerRect(m_nActiveMarker);
    const int h = QHandleOffset();
    r.left += right ? h : -h;
    r.right += right ? h : -h;
    return r;
}

int ScopeModel::LegendAt(int x, int y) const
{
    // Without a legend, no box takes a click even if rectangles were laid out before.
    if (!m_bLegend)
        return -1;
    for (int i = 0; i < m_nLegendCount; ++i)
        if (PtInRect(m_pLegendRects[i], x, y))
            return i;
    return -1;
}

void ScopeModel::UpdateAxes()
{
    m_dAxisMin = g_GraphFreqRange[0];
    m_dAxisMax = g_GraphFreqRange[1];
    m_dAxisLogSpan = std::log10(m_dAxisMax / m_dAxisMin);
    // XOfFreq depends on m_nPlotWidth, so the width is set before the marker limits are converted
    // below.
    m_nPlotWidth = RectWidth(m_rcPlot);
    for (int k = 0; k < 3; ++k) {
        // Pixel limits for the three marker kinds (0 HP, 1 LP, 2 bands) used to clamp a drag.
        m_nMarkerMinX[k] = XOfFreq(m_dFreqMin[k]);
        m_nMarkerMaxX[k] = XOfFreq(m_dFreqMax[k]);
    }
}

void ScopeModel::LayoutLegend()
{
    const int n = m_nLegendCount;
    if (n <= 0)
        return;
    const double s = m_dScale;
    const int plotTop = m_rcPlot.top;
    // One box needs no pitch.
    const double p = 16 * s + (n > 1 ? (RectHeight(m_rcClient) - n * 16 * s - plotTop) / (n - 1) : 0);
    for (int i = 0; i < n && i < SCOPE_LEGEND_CAPACITY; ++i) {
        RECT& r = m_pLegendRects[i];
        r.top = TruncPixels(i * p) + plotTop / 2;
        r.left = TruncPixels(12 * s + m_rcPlot.right);
        r.bottom = TruncPixels(r.top + 15 * s);
        r.right = TruncPixels(r.left + 40 * s);
    }
}

void ScopeModel::OnSize(int width, int height)
{
    const double s = m_dScale;
    const int oldHeight = RectHeight(m_rcPlot);
    const int oldWidth = RectWidth(m_rcPlot);
    m_rcClient = {0, 0, width > 0 ? width : 0, height > 0 ? height : 0};
    RECT& p = m_rcPlot;
    // Margins scale with m_dScale: 30 left, 10 top, 18 bottom, and 60 on the right with a legend
    // or 16 without.
    p.left = m_rcClient.left + TruncPixels(30 * s);
    p.top = m_rcClient.top + TruncPixels(10 * s);
    p.right = m_rcClient.right - TruncPixels((m_bLegend ? 60 : 16) * s);
    p.bottom = m_rcClient.bottom - TruncPixels(18 * s);
    // A client smaller than the margins leaves an empty plot, never a negative one.
    if (p.right < p.left)
        p.right = p.left;
    if (p.bottom < p.top)
        p.bottom = p.top;
    UpdateAxes();
    // Marker heights scale with the plot's height. From an empty plot the factor stays 1, since
    // there is no old height to divide by.
    const double k = (oldWidth > 0 && oldHeight > 0) ? static_cast<double>(RectHeight(p)) / oldHeight : 1.0;
    if (m_nMarkerCount > 0) {
        m_dMarkerSize = 24 * m_dScale;
        const int cur = CurIndex();
        for (int i = 0; i < SCOPE_MARKERS; ++i) {
            m_pMarkerPos[i].y = TruncPixels(m_pMarkerPos[i].y * k);
            // x is recomputed from the stored frequencies of the current channel because the width
            // changed.
            m_pMarkerPos[i].x = XOfFreq(m_pFreqs[cur][i]);
        }
        // The HP and LP markers sit at a fixed row: YOfGain(-10), 100 tenths below the 0 dB line.
        m_nFilterMarkerY = TruncPixels(PlotHeight() / (m_dGainMax - m_dGainMin) * 100);
        m_pMarkerPos[0].y = m_nFilterMarkerY;
        m_pMarkerPos[1].y = m_nFilterMarkerY;
    }
    LayoutLegend();
    // Each legend channel is marked dirty, so its curve is evaluated again with the new geometry.
    for (int i = 0; i < m_nLegendCount && i < SCOPE_CHANNELS; ++i)
        m_bChannelDirty[i] = 1;
    m_host->ScopeInvalidate();
}

// ---------------------------------------------------------------- page operations

void ScopeModel::Setup()
{
    m_nMarkerCount = SCOPE_MARKERS;
    // The margins here are unscaled and differ from OnSize's; the next OnSize replaces them.
    m_rcPlot = {m_rcClient.left + 30, m_rcClient.top + 10, m_rcClient.right - 18, m_rcClient.bottom - 18};
    if (m_rcPlot.right < m_rcPlot.left)
        m_rcPlot.right = m_rcPlot.left;
    if (m_rcPlot.bottom < m_rcPlot.top)
        m_rcPlot.bottom = m_rcPlot.top;
    for (int c = 0; c < SCOPE_CHANNELS; ++c) {
        for (int j = 0; j < SCOPE_ENTRIES; ++j) {
            m_pTypes[c][j] = SCOPE_BAND_TYPE_DEFAULT;
            m_pGains[c][j] = 0;
            m_pFreqs[c][j] = 0;
            m_pQs[c][j] = SCOPE_Q_DEFAULT;
        }
        // The filters' gain of -10 matches the fixed row that OnSize gives the HP and LP markers.
        m_pGains[c][0] = -10;
        m_pGains[c][1] = -10;
        m_bChannelDirty[c] = 1;
    }
    m_dMarkerSize = 24 * m_dScale;
    UpdateAxes();
    const int step = RectWidth(m_rcClient) / 36;
    for (int i = 0; i < SCOPE_ENTRIES; ++i) {
        m_pMarkerVisible[i] = 1;
        // A provisional spread of client width / 36 per marker, starting at x = 50. OnSize and
        // SelectChannel later replace it with positions from the stored frequencies.
        m_pMarkerPos[i] = {i * step + 50, 0};
    }
    // 19 and 20600 lie outside the drawn cut-off range (19.7 up to, not including, 20600), so both
    // filters start flat and read "F:OFF". Only the current channel gets them.
    m_pFreqs[CurIndex()][0] = 19;
    m_pFreqs[CurIndex()][1] = 20600;
}

void ScopeModel::CreateChannelLegend()
{
    // Sixteen boxes, all hidden. Their rectangles come from LayoutLegend on the next OnSize.
    m_nLegendCount = 16;
    for (int i = 0; i < SCOPE_LEGEND_CAPACITY; ++i) {
        m_pLegendRects[i] = {};
        m_pLegendVisible[i] = 0;
    }
    m_bLegend = 1;
}

double ScopeModel::SnapOrRound(double f) const
{
    // Integer mode rounds half up (99.5 to 100); otherwise the value snaps up to the frequency
    // grid.
    return m_bIntegerFreq == 1 ? std::trunc(f + 0.5) : SnapToFrequencyGrid(f);
}

double ScopeModel::BandFreqFor(double f) const { return SnapOrRound(ClampD(f, m_dFreqMin[2], m_dFreqMax[2])); }

double ScopeModel::BandGainFor(double g) const { return ClampD(g, m_dGainMin / 10, m_dGainMax / 10); }

double ScopeModel::FilterFreqFor(double f, int which) const
{
    // Limits index 0 is the high-pass and 1 the low-pass. Any other value is treated as the
    // high-pass.
    const int k = which == 1 ? 1 : 0;
    return SnapOrRound(ClampD(f, m_dFreqMin[k], m_dFreqMax[k]));
}

void ScopeModel::SetBandFreqOf(double f, int band, int channel)
{
    if (m_nMarkerCount == 0 || band < 0 || band >= SCOPE_BANDS || !ValidChannel(channel))
        return;
    const double v = BandFreqFor(f);
    // Band b lives in row b + 2, behind the two filter rows. The marker moves only when the
    // channel is on screen. The window is not invalidated here; SetBandFreq does that.
    m_pFreqs[channel][band + 2] = v;
    if (channel == m_nCurChannel)
        m_pMarkerPos[band + 2].x = XOfFreq(v);
    m_bChannelDirty[channel] = 1;
}

void ScopeModel::SetBandGainOf(double g, int band, int channel)
{
    if (m_nMarkerCount == 0 || band < 0 || band >= SCOPE_BANDS || !ValidChannel(channel))
        return;
    const double v = BandGainFor(g);
    m_pGains[channel][band + 2] = v;
    if (channel == m_nCurChannel)
        m_pMarkerPos[band + 2].y = YOfGain(v);
    m_bChannelDirty[channel] = 1;
}

void ScopeModel::SetFilterFreqOf(double f, int channel, int which)
{
    if (m_nMarkerCount == 0 || which < 0 || which > 1 || !ValidChannel(channel))
        return;
    // The marker is placed at the clamped but unsnapped frequency, while the row keeps the snapped
    // one.
    const double clamped = ClampD(f, m_dFreqMin[which], m_dFreqMax[which]);
    m_pFreqs[channel][which] = FilterFreqFor(f, which);
    if (channel == m_nCurChannel)
        m_pMarkerPos[which].x = XOfFreq(clamped);
    m_bChannelDirty[channel] = 1;
    m_host->ScopeInvalidate();
}

bool ScopeModel::SelectBand(int band)
{
    if (band < 0 || band >= SCOPE_BANDS)
        return false;
    m_nSelMarker = static_cast<BYTE>(band + 2);
    return true;
}

void ScopeModel::SetBandFreq(double f, int band)
{
    if (!SelectBand(band))
        return;
    SetBandFreqOf(f, band, CurIndex());
    m_host->ScopeInvalidate();
}

void ScopeModel::SetBandGain(double g, int band)
{
    if (!SelectBand(band))
        return;
    SetBandGainOf(g, band, CurIndex());
    m_host->ScopeInvalidate();
}

void ScopeModel::SetBandQ(double q, int band)
{
    if (!SelectBand(band))
        return;
    // Q is stored as given, with no clamp or snap.
    m_pQs[CurIndex()][band + 2] = q;
    MarkCurrentDirty();
    m_host->ScopeInvalidate();
}

void ScopeModel::SetBandQOf(double q, int band, int channel)
{
    if (band < 0 || band >= SCOPE_BANDS || !ValidChannel(channel))
        return;
    m_pQs[channel][band + 2] = q;
    m_bChannelDirty[channel] = 1;
}

void ScopeModel::SetChannelShown(int channel, bool shown)
{
    // Legend indices can reach SCOPE_LEGEND_CAPACITY, but only real channels have a dirty flag.
    if (channel < 0 || channel >= SCOPE_LEGEND_CAPACITY)
        return;
    m_pLegendVisible[channel] = shown ? 1 : 0;
    if (ValidChannel(channel))
        m_bChannelDirty[channel] = 1;
    m_host->ScopeInvalidate();
}

void ScopeModel::SetFilterType(int code, int channel)
{
    // Only codes 8 to 69 are accepted. Even codes set the high-pass and odd codes the low-pass,
    // except 32 to 39, which are dropped. Example: 34 is ignored, while 40 goes to row 0.
    if (code < 8 || code > 69 || !ValidChannel(channel))
        return;
    int which;
    if (code % 2 == 0 && !(code >= 32 && code <= 38))
        which = 0;
    else if (code % 2 == 1 && !(code >= 33 && code <= 39))
        which = 1;
    else
        return;
    m_pTypes[channel][which] = code;
    m_bChannelDirty[channel] = 1;
    // While a marker is dragged, the selection stays with it.
    if (m_nDragMarker == 0) {
        m_nActiveMarker = static_cast<BYTE>(which);
        m_nSelMarker = static_cast<BYTE>(which);
        MarkCurrentDirty();
        m_host->ScopeInvalidate();
    }
}

void ScopeModel::SetGraphicMode(bool on)
{
    m_bGraphicMode = on ? 1 : 0;
    m_bShowQHandles = on ? 0 : 1;
    m_host->ScopeInvalidate();
}

void ScopeModel::SelectChannel(int channel)
{
    if (!ValidChannel(channel))
        return;
    m_nCurChannel = channel;
    if (m_nMarkerCount > 0) {
        for (int i = 0; i < SCOPE_MARKERS; ++i) {
            m_pMarkerPos[i].x = XOfFreq(m_pFreqs[channel][i]);
            // The new channel's gains are clamped into the current range and written back before
            // its markers are placed.
            const double g = ClampD(m_pGains[channel][i], m_dGainMin / 10, m_dGainMax / 10);
            m_pGains[channel][i] = g;
            m_pMarkerPos[i].y = YOfGain(g);
        }
    }
    m_host->ScopeInvalidate();
}

// ---------------------------------------------------------------- input

void ScopeModel::NotifyMarker(int marker)
{
    // A band's notification carries its band index, not its marker index.
    if (marker == 0)
        m_host->ScopeNotify(GRAPH_NOTIFY_HP, 0, false);
    else if (marker == 1)
        m_host->ScopeNotify(GRAPH_NOTIFY_LP, 0, false);
    else
        m_host->ScopeNotify(GRAPH_NOTIFY_BAND, marker - 2, false);
}

void ScopeModel::OnLButtonDown(int x, int y)
{
    bool hand = false;
    bool onHandle = false;
    // Q handles take clicks only while they are drawn: hidden handles must not change a Q
    // that the page has locked.
    if (QHandlesShown()) {
        const bool left = PtInRect(QHandleRect(false), x, y);
        const bool right = !left && PtInRect(QHandleRect(true), x, y);
        if (left || right) {
            (left ? m_bDragQLeft : m_bDragQRight) = 1;
            m_nQPressX = x;
            m_dQAtPress = m_pQs[CurIndex()][m_nActiveMarker];
            m_nQOffsetAtPress = QHandleOffset();
            onHandle = true;
            hand = true;
            m_host->ScopeCapture(true);
            m_host->ScopeInvalidate();
        }
    }
    const int hit = MarkerAt(x, y);
    if (hit >= 0) {
        // A marker under a handle takes the press: its drag would end the Q drag at the first
        // move, and a release without a move must not give its Q to another band.
        m_bDragQLeft = 0;
        m_bDragQRight = 0;
        // Stored as hit + 1 so that 0 means no marker is being dragged.
        m_nDragMarker = static_cast<BYTE>(hit + 1);
        m_nActiveMarker = static_cast<BYTE>(hit);
        m_nDragPressX = x;
        m_nDragPressY = y;
        m_dragFrom = m_pMarkerPos[hit];
        m_dDragFreq = m_pFreqs[CurIndex()][hit];
        m_dDragGain = m_pGains[CurIndex()][hit];
        hand = true;
        // A click alone picks the marker; it changes none of its values.
        m_host->ScopeNotify(GRAPH_NOTIFY_PICK, hit, false);
        MarkCurrentDirty();
        m_host->ScopeInvalidate();
        m_host->ScopeCapture(true);
    } else if (onHandle) {
        m_host->ScopeNotify(GRAPH_NOTIFY_PICK, m_nActiveMarker, false);
    }
    const int box = LegendAt(x, y);
    if (box >= 0) {
        // The current channel's box does not toggle, because ComputeCurves always evaluates the
        // current channel.
        if (box != m_nCurChannel) {
            m_pLegendVisible[box] = m_pLegendVisible[box] == 0 ? 1 : 0;
            m_host->ScopeNotify(GRAPH_NOTIFY_LEGEND, 0, true);
        }
        if (box < SCOPE_CHANNELS)
            m_bChannelDirty[box] = 1;
        m_host->ScopeInvalidate();
        hand = true;
    }
    SetCursor(hand);
}

void ScopeModel::OnMouseMove(int x, int y)
{
    const int cur = CurIndex();
    if (m_nDragMarker >= 1 && m_nDragMarker <= m_nMarkerCount) {
        const int m = m_nDragMarker - 1;
        // Index into the limit arrays: 0 HP, 1 LP, 2 for any band.
        const int kind = m < 2 ? m : 2;
        // A band in graphic-EQ mode moves only up and down and keeps its frequency.
        const bool gainOnly = m_bGraphicMode && m >= 2;
        const double f0 = m_pFreqs[cur][m];
        const double g0 = m_pGains[cur][m];
        // The marker moves by the pointer's way since the press: it does not jump to where in
        // its square it was taken, and on the press's row or column it keeps the gain or the
        // frequency it had then, which its pixel could give back only rounded.
        const int dx = x - m_nDragPressX;
        const int dy = y - m_nDragPressY;
        int mx = m_pMarkerPos[m].x;
        if (!gainOnly) {
            mx = m_dragFrom.x + dx;
            if (dx == 0) {
                m_pFreqs[cur][m] = m_dDragFreq;
            } else {
                const double f = SnapOrRound(FreqOfX(mx));
                // The frequency is clamped to the marker kind's range and the pixel to its pixel
                // limits, so both stop at the same end.
                m_pFreqs[cur][m] = ClampD(f, m_dFreqMin[kind], m_dFreqMax[kind]);
                mx = ClampI(mx, m_nMarkerMinX[kind], m_nMarkerMaxX[kind]);
            }
        }
        // Filter markers stay on their fixed row; only bands follow the pointer vertically, kept
        // inside the plot relative to the 0 dB line.
        int my = m_nFilterMarkerY;
        if (m >= 2) {
            const double y0 = ZeroLine();
            my = dy == 0 ? m_dragFrom.y
                         : ClampI(m_dragFrom.y + dy, TruncPixels(m_rcPlot.top - y0), TruncPixels(m_rcPlot.bottom - y0));
        }
        m_pMarkerPos[m].x = mx;
        m_pMarkerPos[m].y = my;
        m_pGains[cur][m] = (m >= 2 && dy == 0) ? m_dDragGain : GainOfY(my);
        // Only a change of the marker's values is reported (the HP and LP markers' gain is
        // nobody's value).
        if (m_pFreqs[cur][m] != f0 || (m >= 2 && m_pGains[cur][m] != g0)) {
            MarkCurrentDirty();
            NotifyMarker(m);
            m_host->ScopeRepaintNow();  // which also has the window painted
        } else {
            m_host->ScopeInvalidate();
        }
        // A marker drag cancels any Q drag, so the Q branch below never runs during one.
        m_bDragQLeft = 0;
        m_bDragQRight = 0;
    } else {
        const int hover = MarkerAt(x, y);
        if (hover >= 0) {
            m_nSelMarker = static_cast<BYTE>(hover);
            m_host->ScopeInvalidate();
        }
    }
    const int a = m_nActiveMarker;
    // Runs only for a pure Q drag. StoreDraggedQ returns false when the Q did not change, which
    // skips the notification.
    if ((m_bDragQLeft || m_bDragQRight) && StoreDraggedQ(x)) {
        m_host->ScopeRepaintNow();
        if (m_nDragMarker == 0) {
            m_nSelMarker = static_cast<BYTE>(a);
            m_host->ScopeInvalidate();
            NotifyMarker(a);
        }
    }
    // The hand over whatever a click would take, and while something is dragged.
    SetCursor(m_nDragMarker != 0 || m_bDragQLeft || m_bDragQRight || MarkerAt(x, y) >= 0 || LegendAt(x, y) >= 0);
}

void ScopeModel::OnLButtonUp(int x, int /*y*/)
{
    const int cur = CurIndex();
    // The last pointer position is applied to the Q before the drag flags are cleared.
    if ((m_bDragQLeft || m_bDragQRight) && StoreDraggedQ(x)) {
        const int a = m_nActiveMarker;
        if (m_nDragMarker == 0) {
            m_nSelMarker = static_cast<BYTE>(a);
            MarkCurrentDirty();
            m_host->ScopeInvalidate();
            NotifyMarker(a);
            if (m_bDragQRight)
                m_host->ScopeRepaintNow();
        }
    }
    m_bDragQLeft = 0;
    m_bDragQRight = 0;
    m_host->ScopeCapture(false);
    if (m_nDragMarker != 0) {
        const int m = m_nDragMarker - 1;
        m_nDragMarker = 0;
        if (m < SCOPE_MARKERS)
            m_pMarkerPos[m].x = XOfFreq(m_pFreqs[cur][m]);
        MarkCurrentDirty();
    }
    m_host->ScopeInvalidate();
}

bool ScopeModel::StoreDraggedQ(int x)
{
    // The Q of the active marker in the current channel is written in place.
    double& q = m_pQs[CurIndex()][m_nActiveMarker];
    const double dragged = DraggedQ(x);
    if (dragged == q)
        return false;
    q = dragged;
    MarkCurrentDirty();
    return true;
}

void ScopeModel::StoreFilterStep(int marker, double f, bool alwaysMoveX)
{
    const int cur = CurIndex();
    const bool changed = f != m_pFreqs[cur][marker];
    // The mouse wheel passes alwaysMoveX so the marker is redrawn at its frequency even when the
    // frequency did not change.
    if (alwaysMoveX || changed) {
        m_pFreqs[cur][marker] = f;
        m_pMarkerPos[marker].x = XOfFreq(f);
    }
    if (m_nDragMarker == 0) {
        m_nSelMarker = static_cast<BYTE>(marker);
        MarkCurrentDirty();
        m_host->ScopeInvalidate();
    }
    // A step that leaves the frequency as it was (at the end of the range) is no edit.
    if (changed)
        NotifyMarker(marker);
}

bool ScopeModel::OnArrowKey(bool up)
{
    if (m_nMarkerCount == 0)
        return false;
    const int a = m_nActiveMarker;
    const int cur = CurIndex();
    // Bands step their gain by a tenth of a dB. Filters step their frequency on the grid, where
    // "up" moves to the lower neighbour.
    if (a >= 2) {
        const double g = m_pGains[cur][a];
        SetBandGainOf(StepGainTenths(g, up ? 0.1 : -0.1), a - 2, cur);
        if (m_pGains[cur][a] != g)  // not at the end of the range
            NotifyMarker(a);
        return true;
    }
    const double f = m_pFreqs[cur][a];
    StoreFilterStep(a, up ? FrequencyStepDown(f) : FrequencyStepUp(f), false);
    return true;
}

void ScopeModel::OnMouseWheel(int delta)
{
    if (m_nMarkerCount == 0)
        return;
    const int a = m_nActiveMarker;
    const int cur = CurIndex();
    const bool forward = delta > 0;
    if (a >= 2) {
        const double g = m_pGains[cur][a];
        // StepGainTenths rounds to the nearest tenth, so this step still lands on a whole tenth.
        SetBandGainOf(StepGainTenths(g, forward ? 0.10001 : -0.10001), a - 2, cur);
        if (m_pGains[cur][a] != g)  // not at the end of the range
            NotifyMarker(a);
        return;
    }
    double f = m_pFreqs[cur][a];
    // In integer mode each notch moves the frequency by 1 Hz. Forward lowers it, held within the
    // filter's range.
    if (m_bIntegerFreq == 1) {
        if (forward) {
            f -= 1;
            if (f < m_dFreqMin[a])
                f = m_dFreqMin[a];
        } else {
            f += 1;
            if (f > m_dFreqMax[a])
                f = m_dFreqMax[a];
        }
    } else {
        f = forward ? FrequencyStepDown(f) : FrequencyStepUp(f);
    }
    StoreFilterStep(a, f, true);
}

// ---------------------------------------------------------------- curves and readout

ScopeCurveGeometry ScopeModel::CurveGeometry() const
{
    // A copy of the plot geometry handed to the curve store so it can scale its polylines.
    ScopeCurveGeometry g;
    g.plotWidth = m_nPlotWidth;
    g.plotLeft = m_rcPlot.left;
    g.plotTop = m_rcPlot.top;
    g.clientLeft = m_rcClient.left;
    g.clientRight = m_rcClient.right;
    g.plotHeight = PlotHeight();
    g.axisMin = m_dAxisMin;
    g.axisLogSpan = m_dAxisLogSpan;
    g.gainMax = m_dGainMax;
    g.gainMin = m_dGainMin;
    return g;
}

void ScopeModel::ComputeCurves()
{
    if (!m_bLegend)
        return;
    m_curves.SetGeometry(CurveGeometry());
    for (int i = 0; i < m_nLegendCount && i < SCOPE_CHANNELS; ++i) {
        // The current channel is always evaluated. Other channels are evaluated only when shown
        // and dirty, so a hidden channel keeps its dirty flag until it is shown.
        if (i != m_nCurChannel && !(m_pLegendVisible[i] && m_bChannelDirty[i]))
            continue;
        // Only the elements whose values changed are evaluated again.
        m_curves.Update(i, ScopeChannelRows{m_pTypes[i], m_pGains[i], m_pFreqs[i], m_pQs[i]});
        m_bChannelDirty[i] = 0;
    }
}

std::string ScopeModel::ReadoutText(int marker) const
{
    if (marker < 0 || marker >= SCOPE_MARKERS)
        return {};
    const int cur = CurIndex();
    const double f = m_pFreqs[cur][marker];
    // Frequencies below 100 Hz get one decimal unless integer mode is on. For example, 55.5 shows
    // a decimal and 550 does not.
    const int fPrecision = (f < 100 && m_bIntegerFreq == 0) ? 1 : 0;
    std::string s = "F:";
    if (marker < 2) {
        // The same range outside which crossover curves draw flat.
        if (f < 19.7 || f >= 20600)
            return "F:OFF";
        s += FormatFixed(f, fPrecision);
        return s;
    }
    s += FormatFixed(f, fPrecision);
    s += " Q:";
    s += FormatFixed(m_pQs[cur][marker], 3);
    s += " G:";
    s += FormatFixed(m_pGains[cur][marker], 1);
    return s;
}
