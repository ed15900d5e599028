/*
 * Computes the response of crossover filters, which are cascades of first- and second-order
 * sections, and of single EQ bands at a set of frequency points, scaled to plot pixels. It also
 * turns a summed curve into a polyline. CurvePoints holds the cosine and sine of each point's
 * angular frequency. CrossoverLayoutOf maps a code to its cascade, DesignSection gives each
 * section's coefficients, and SectionLog10 evaluates one section at one point. CrossoverCurve and
 * BandCurve fill one value per point and return true when the curve is flat, and SumPolyline
 * places the summed values around the 0 dB row.
 */
#include "controls/graph/graph_curves.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

// Q^2 of the second-order sections; the high-pass and low-pass tables differ slightly.
constexpr double HP_BW2 = 0.4999996657;
constexpr double LP_BW2 = 0.5000535259;
constexpr double HP_BESSEL = 0.3333335914;
constexpr double LP_BESSEL = 0.3334087352;
constexpr double HP_BW3 = 0.9999984092;
constexpr double LP_BW3 = 0.9995179602;
constexpr double HP_BW4_HI = 1.707110777;
constexpr double HP_BW4_LO = 0.2928935505;
constexpr double LP_BW4_HI = 1.707599409;
constexpr double LP_BW4_LO = 0.2928288346;

// Every cascade in SideLayout has at most four steps, which is the size of CrossoverCurve's
// sections array.
CrossoverLayout Cascade(std::initializer_list<CrossoverStep> steps)
{
    CrossoverLayout layout;
    for (const CrossoverStep& s : steps)
        layout.steps[layout.count++] = s;
    return layout;
}

// What the high-pass and low-pass tables set differently: the section kinds and the Q^2
// of the second-order sections.
struct SideTable {
    int first;   // first-order section
    int second;  // second-order section of a Q^2 of the table
    int stored;  // second-order section of the channel's stored Q
    double bw2;
    double bessel;
    double bw3;
    double bw4Hi;
    double bw4Lo;
    double code52[2];  // the outer sections of codes 52 and 53
    double code26[4];  // codes 26 and 27
};

constexpr SideTable kHighPass{SECTION_HP1,
                              SECTION_HP2,
                              SECTION_HP2_Q,
                              HP_BW2,
                              HP_BESSEL,
                              HP_BW3,
                              HP_BW4_HI,
                              HP_BW4_LO,
                              {0.2679492939, 3.732050178},
                              {0.2598915843, 0.3616155671, 0.8099567701, 6.568551974}};
constexpr SideTable kLowPass{SECTION_LP1,
                             SECTION_LP2,
                             SECTION_LP2_Q,
                             LP_BW2,
                             LP_BESSEL,
                             LP_BW3,
                             LP_BW4_HI,
                             LP_BW4_LO,
                             {0.2679015872, 3.730422562},
                             {0.2599596758, 0.3616604343, 0.8101784345, 6.571455971}};

// The cascade of the high-pass code `code` built from the side's table; the low-pass code
// with the same cascade is code + 1.
CrossoverLayout SideLayout(int code, const SideTable& t)
{
    // one is a first-order section, and two(x) is a second-order section with a Q^2 of x. stored
    // uses the channel's Q instead, so its x stays 0.
    const CrossoverStep one{t.first, 0};
    auto two = [&t](double x) { return CrossoverStep{t.second, x}; };
    const CrossoverStep stored{t.stored, 0};
    // Codes not listed give an empty layout (count 0), which CrossoverCurve draws flat.
    switch (code) {
    case 40:
    case 42:
    case 44:
        return Cascade({one});
    case 8:
        return Cascade({two(t.bw2)});
    case 10:
        return Cascade({two(t.bessel)});
    case 12:
        return Cascade({one, one});
    case 14:
        return Cascade({one, two(t.bw3)});
    case 16:
        return Cascade({one, two(t.bessel)});
    case 18:
        return Cascade({one, two(t.bw2)});
    case 20:
        return Cascade({two(t.bw4Hi), two(t.bw4Lo)});
    case 22:
        return Cascade({two(t.bessel), two(t.bessel)});
    case 24:
        return Cascade({two(t.bw2), two(t.bw2)});
    case 46:
        // These literal Q^2 values are the same for both sides, unlike the table's values.
        return Cascade({one, two(2.618033989), two(0.3819660113)});
    case 48:
        return Cascade({one, two(t.bessel), two(t.bessel)});
    case 50:
        return Cascade({one, two(t.bw2), two(t.bw3)});
    case 52:
        return Cascade({two(t.code52[0]), two(t.bw2), two(t.code52[1])});
    case 54:
        return Cascade({two(t.bessel), two(t.bessel), two(t.bessel)});
    case 56:
        return Cascade({one, one, two(t.bw3), two(t.bw3)});
    case 58:
        return Cascade({one, two(5.04891734), two(0.6431041321), two(0.3079785284)});
    case 60:
        return Cascade({one, two(t.bessel), two(t.bessel), two(t.bessel)});
    case 62:
        return Cascade({one, two(t.bw3), two(t.bw4Hi), two(t.bw4Lo)});
    case 26:
        return Cascade({two(t.code26[0]), two(t.code26[1]), two(t.code26[2]), two(t.code26[3])});
    case 28:
        return Cascade({two(t.bessel), two(t.bessel), two(t.bessel), two(t.bessel)});
    case 30:
        return Cascade({two(t.bw4Hi), two(t.bw4Lo), two(t.bw4Hi), two(t.bw4Lo)});
    case 32:
        return Cascade({stored});
    case 36:
        return Cascade({stored, stored});
    default:
        return {};
    }
}

// True when any step reads the channel's stored Q, which CrossoverCurve must then check before
// use.
bool UsesStoredQ(const CrossoverLayout& layout)
{
    for (int i = 0; i < layout.count; ++i)
        if (layout.steps[i].kind == SECTION_HP2_Q || layout.steps[i].kind == SECTION_LP2_Q)
            return true;
    return false;
}

void Fill(double* out, int n, double v)
{
    for (int k = 0; k < n; ++k)
        out[k] = v;
}

// Second-order pass filter for alpha, normalised by a0.
CurveSection PassSection(bool highPass, double c, double alpha)
{
    // Every coefficient is divided by a0, so the section is kept with a leading denominator term
    // of 1, the form SectionLog10 expects.
    const double a0 = 1 + alpha;
    CurveSection s;
    if (highPass) {
        s.b0 = (1 + c) / 2;
        s.b1 = -(1 + c);
    } else {
        s.b0 = (1 - c) / 2;
        s.b1 = 1 - c;
    }
    s.b2 = s.b0;
    s.b0 /= a0;
    s.b1 /= a0;
    s.b2 /= a0;
    // a1 and a2 are stored as the coefficients of the denominator 1 + a1 z^-1 + a2 z^-2.
    s.a1 = -2 * c / a0;
    s.a2 = (1 - alpha) / a0;
    return s;
}

}  // namespace

CrossoverLayout CrossoverLayoutOf(int code)
{
    // Even codes read the high-pass table, and odd codes read the case one below from the low-pass
    // table. Example: code 21 gives the cascade of case 20 built with LP_BW4_HI and LP_BW4_LO.
    return (code % 2 == 0) ? SideLayout(code, kHighPass) : SideLayout(code - 1, kLowPass);
}

CurveSection DesignSection(int kind, double fc, double x, double storedQ)
{
    const double w0 = CURVE_TWO_PI * fc / CURVE_SAMPLE_RATE;
    const double c = std::cos(w0);
    const double s = std::sin(w0);
    switch (kind) {
    case SECTION_HP2:
    case SECTION_LP2:
        // A Q^2 of x means Q = sqrt(x), so alpha = sin(w0)/(2Q). Example: x 0.5 gives Q of about
        // 0.707 and alpha of about 0.707 sin(w0).
        return PassSection(kind == SECTION_HP2, c, s / (2 * std::sqrt(x)));
    case SECTION_HP2_Q:
    case SECTION_LP2_Q:
        return PassSection(kind == SECTION_HP2_Q, c, s / (2 * storedQ));
    case SECTION_HP1: {
        // With pole e, the high-pass numerator (1+e)/2 (1 - z^-1) has gain 1 at the Nyquist
        // frequency, and the low-pass numerator (1-e)/2 (1 + z^-1) has gain 1 at zero frequency.
        const double e = c / (1 + s);
        return CurveSection{(1 + e) / 2, -(1 + e) / 2, 0, -e, 0};
    }
    case SECTION_LP1: {
        const double e = c / (1 + s);
        return CurveSection{(1 - e) / 2, (1 - e) / 2, 0, -e, 0};
    }
    default:
        return CurveSection{};
    }
}

// Numerator and denominator are both multiplied by z^2 = e^(2jw), so the double-angle terms come
// from cw and sw directly. The power ratio, the magnitude and the logarithm each pass through
// float, so results carry float precision.
float SectionLog10(const CurveSection& f, double cw, double sw)
{
    const double cos2 = cw * cw - sw * sw;
    const double sin2 = 2 * sw * cw;
    const double nRe = f.b0 * cos2 + f.b1 * cw + f.b2;
    const double nIm = f.b0 * sin2 + f.b1 * sw;
    const double dRe = cos2 + f.a1 * cw + f.a2;
    const double dIm = sin2 + f.a1 * sw;
    const float power = static_cast<float>((nRe * nRe + nIm * nIm) / (dRe * dRe + dIm * dIm));
    const float magnitude = static_cast<float>(std::sqrt(static_cast<double>(power)));
    return static_cast<float>(std::log10(static_cast<double>(magnitude)));
}

double EvalSectionDb(const CurveSection& section, double cw, double sw)
{
    return static_cast<double>(SectionLog10(section, cw, sw)) * 20;
}

void CurvePoints::Add(double hz)
{
    const double w = CURVE_TWO_PI * hz / CURVE_SAMPLE_RATE;
    m_cos.push_back(std::cos(w));
    m_sin.push_back(std::sin(w));
}

// Builds W + 10 points, so the curve runs ten points past the plot's right edge; point k lies at
// axisMin * 10^(k/W * logSpan). Example: axisMin 20, logSpan 3 and W 600 put k 0 at 20 Hz, k 200
// at 200 Hz and k 600 at 20000 Hz. A width of W <= 0 leaves no points.
void CurvePoints::BuildPixels(int W, double axisMin, double logSpan)
{
    m_cos.clear();
    m_sin.clear();
    if (W <= 0)
        return;
    const int n = W + 10;
    m_cos.reserve(n);
    m_sin.reserve(n);
    for (int k = 0; k < n; ++k)
        Add(axisMin * std::pow(10.0, static_cast<double>(k) / W * logSpan));
}

// Points follow the given order, one per entry, with no check on the values.
void CurvePoints::BuildFrequencies(const std::vector<double>& hz)
{
    m_cos.clear();
    m_sin.clear();
    for (double f : hz)
        Add(f);
}

bool CrossoverCurve(int code, double fc, double storedQ, const CurvePoints& points, const CurveScale& scale,
                    double* out)
{
    const int n = points.Count();
    const CrossoverLayout layout = CrossoverLayoutOf(code);
    // A stored Q of 0, below 0 or not a number has no response to draw.
    const bool badQ = UsesStoredQ(layout) && !(storedQ > 0 && std::isfinite(storedQ));
    // The negated range test also sends a cutoff that is not a number to the flat case. The true
    // return tells the caller that every value is 0.
    if (layout.count == 0 || !(fc >= CURVE_CUTOFF_MIN && fc <= CURVE_CUTOFF_MAX) || badQ) {
        Fill(out, n, 0);
        return true;
    }
    CurveSection sections[4];
    for (int i = 0; i < layout.count; ++i)
        sections[i] = DesignSection(layout.steps[i].kind, fc, layout.steps[i].x, storedQ);
    const double span = scale.gainMax - scale.gainMin;
    const double* cw = points.Cos();
    const double* sw = points.Sin();
    for (int k = 0; k < n; ++k) {
        double db = 0;
        for (int i = 0; i < layout.count; ++i)
            db += EvalSectionDb(sections[i], cw[k], sw[k]);
        // Section gains in dB add up because the cascade's magnitudes multiply. The factor 10 * H
        // / span converts dB to pixels. Example: H 300 with gains from -200 to 200 turns -6 dB
        // into -45, and SumPolyline then draws it 45 rows below the zero line.
        out[k] = db * 10 * scale.H / span;
    }
    return false;
}

bool BandCurve(double gainDb, double fb, double q, int type, const CurvePoints& points, const CurveScale& scale,
               double* out)
{
    const int n = points.Count();
    // Gain 0 and frequency 0 are flat by the formulas themselves; a Q of 0 or below, or
    // values that are not numbers, would divide by zero, so they draw flat as well.
    if (gainDb == 0 || !(fb > 0 && std::isfinite(fb)) || !(q > 0 && std::isfinite(q)) || !std::isfinite(gainDb)) {
        Fill(out, n, 0);
        return true;
    }
    // The section is built for the negated gain, and its logarithm is scaled by -10 where
    // CrossoverCurve uses 10. The two sign changes cancel, so a positive gain gives a positive
    // pixel offset, as for a crossover.
    const double A = std::pow(10.0, -gainDb / 40);
    const double w0 = CURVE_TWO_PI * fb / CURVE_SAMPLE_RATE;
    const double c = std::cos(w0);
    const double s = std::sin(w0);
    double b0, b1, b2, a0, a1, a2;
    if (type == BAND_TYPE_HIGH_SHELF || type == BAND_TYPE_LOW_SHELF) {
        // A q above CURVE_SHELF_Q_CAP gives the same slope term as the cap itself.
        const double beta = (q <= CURVE_SHELF_Q_CAP) ? std::sqrt(A) * s / q : std::sqrt(A) * s / CURVE_SHELF_Q_CAP;
        if (type == BAND_TYPE_HIGH_SHELF) {
            b0 = A * ((A + 1) + (A - 1) * c + beta);
            b1 = -2 * A * ((A - 1) + (A + 1) * c);
            b2 = A * ((A + 1) + (A - 1) * c - beta);
            a0 = (A + 1) - (A - 1) * c + beta;
            a1 = 2 * ((A - 1) - (A + 1) * c);
            a2 = (A + 1) - (A - 1) * c - beta;
        } else {
            b0 = A * ((A + 1) - (A - 1) * c + beta);
            b1 = 2 * A * ((A - 1) - (A + 1) * c);
            b2 = A * ((A + 1) - (A - 1) * c - beta);
            a0 = (A + 1) + (A - 1) * c + beta;
            a1 = -2 * ((A - 1) + (A + 1) * c);
            a2 = (A + 1) + (A - 1) * c - beta;
        }
    } else {
        // The peak band uses q / CURVE_PEAK_Q_FACTOR as its Q in alpha = sin(w0)/(2Q).
        const double alpha = s / (2 * q / CURVE_PEAK_Q_FACTOR);
        b0 = 1 + alpha * A;
        b1 = -2 * c;
        b2 = 1 - alpha * A;
        a0 = 1 + alpha / A;
        a1 = -2 * c;
        a2 = 1 - alpha / A;
    }
    // Normalised by a0, the same form that DesignSection returns.
    const CurveSection section{b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
    const double span = scale.gainMax - scale.gainMin;
    const double* cw = points.Cos();
    const double* sw = points.Sin();
    for (int k = 0; k < n; ++k) {
        const double l = SectionLog10(section, cw[k], sw[k]);
        out[k] = l * 20 * scale.H * (-10) / span;
    }
    return false;
}

int ZeroDbLine(const PolylineFrame& frame)
{
    const CurveScale& s = frame.scale;
    // The row of 0 dB is gainMax's share of the gain range below the plot top, truncated. Example:
    // gains from -200 to 200, H 300 and plotTop 40 give 200*300/400 + 40 = 190.
    return static_cast<int>(std::abs(s.gainMax) * s.H / (s.gainMax - s.gainMin) + frame.plotTop);
}

int SumPolyline(const double* values, int n, const PolylineFrame& frame, std::vector<QPoint>& out)
{
    // Offsets far beyond any screen are held there so that the integer conversion stays defined.
    constexpr double kFar = 1e6;
    out.clear();
    const int y0 = ZeroDbLine(frame);
    bool flat = true;
    // A curve whose values are all exactly 0 becomes one horizontal line at y0, running from one
    // pixel left of the plot to the client's right edge.
    for (int k = 0; k < n && flat; ++k)
        flat = (values[k] == 0);
    if (flat) {
        out.emplace_back(frame.plotLeft - 1, y0);
        out.emplace_back(frame.clientRight, y0);
        return 2;
    }
    out.reserve(static_cast<std::size_t>(n) + 2);
    // The polyline starts and ends on y0 at the client edges. In between, a point is added only
    // where the row changes. Example: values 0, 0.4 and 3 with y0 190 give rows 190, 190 and 187,
    // so only (plotLeft+2, 187) lies between the ends.
    out.emplace_back(frame.clientLeft, y0);
    int lastY = y0;
    for (int k = 0; k < n; ++k) {
        double v = values[k];
        if (std::isnan(v))
            v = 0;
        v = v > kFar ? kFar : (v < -kFar ? -kFar : v);
        // The cast truncates toward zero, so offsets below one pixel stay on the previous row.
        const int y = y0 - static_cast<int>(v);
        if (y != lastY) {
            out.emplace_back(frame.plotLeft + k, y);
            lastY = y;
        }
    }
    out.emplace_back(frame.clientRight, y0);
    return static_cast<int>(out.size());
}
