#include "controls/graph/graph_curves.h"

#include <cmath>
#include <initializer_list>
#include <cstdlib>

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

CrossoverLayout Cascade(std::initializer_list<CrossoverStep> steps)
{
    CrossoverLayout layout;
    for (const CrossoverStep& s : steps)
        layout.steps[layout.count++] = s;
    return layout;
}

CrossoverLayout HighPassLayout(int code)
{
    const CrossoverStep hp1{SECTION_HP1, 0};
    auto hp2 = [](double x) { return CrossoverStep{SECTION_HP2, x}; };
    const CrossoverStep stored{SECTION_HP2_Q, 0};
    switch (code) {
    case 40: case 42: case 44: return Cascade({hp1});
    case 8: return Cascade({hp2(HP_BW2)});
    case 10: return Cascade({hp2(HP_BESSEL)});
    case 12: return Cascade({hp1, hp1});
    case 14: return Cascade({hp1, hp2(HP_BW3)});
    case 16: return Cascade({hp1, hp2(HP_BESSEL)});
    case 18: return Cascade({hp1, hp2(HP_BW2)});
    case 20: return Cascade({hp2(HP_BW4_HI), hp2(HP_BW4_LO)});
    case 22: return Cascade({hp2(HP_BESSEL), hp2(HP_BESSEL)});
    case 24: return Cascade({hp2(HP_BW2), hp2(HP_BW2)});
    case 46: return Cascade({hp1, hp2(2.618033989), hp2(0.3819660113)});
    case 48: return Cascade({hp1, hp2(HP_BESSEL), hp2(HP_BESSEL)});
    case 50: return Cascade({hp1, hp2(HP_BW2), hp2(HP_BW3)});
    case 52: return Cascade({hp2(0.2679492939), hp2(HP_BW2), hp2(3.732050178)});
    case 54: return Cascade({hp2(HP_BESSEL), hp2(HP_BESSEL), hp2(HP_BESSEL)});
    case 56: return Cascade({hp1, hp1, hp2(HP_BW3), hp2(HP_BW3)});
    case 58: return Cascade({hp1, hp2(5.04891734), hp2(0.6431041321), hp2(0.3079785284)});
    case 60: return Cascade({hp1, hp2(HP_BESSEL), hp2(HP_BESSEL), hp2(HP_BESSEL)});
    case 62: return Cascade({hp1, hp2(HP_BW3), hp2(HP_BW4_HI), hp2(HP_BW4_LO)});
    case 26:
        return Cascade({hp2(0.2598915843), hp2(0.3616155671), hp2(0.8099567701), hp2(6.568551974)});
    case 28: return Cascade({hp2(HP_BESSEL), hp2(HP_BESSEL), hp2(HP_BESSEL), hp2(HP_BESSEL)});
    case 30: return Cascade({hp2(HP_BW4_HI), hp2(HP_BW4_LO), hp2(HP_BW4_HI), hp2(HP_BW4_LO)});
    case 32: return Cascade({stored});
    case 36: return Cascade({stored, stored});
    default: return {};
    }
}

CrossoverLayout LowPassLayout(int code)
{
    const CrossoverStep lp1{SECTION_LP1, 0};
    auto lp2 = [](double x) { return CrossoverStep{SECTION_LP2, x}; };
    const CrossoverStep stored{SECTION_LP2_Q, 0};
    switch (code) {
    case 41: case 43: case 45: return Cascade({lp1});
    case 9: return Cascade({lp2(LP_BW2)});
    case 11: return Cascade({lp2(LP_BESSEL)});
    case 13: return Cascade({lp1, lp1});
    case 15: return Cascade({lp1, lp2(LP_BW3)});
    case 17: return Cascade({lp1, lp2(LP_BESSEL)});
    case 19: return Cascade({lp1, lp2(LP_BW2)});
    case 21: return Cascade({lp2(LP_BW4_HI), lp2(LP_BW4_LO)});
    case 23: return Cascade({lp2(LP_BESSEL), lp2(LP_BESSEL)});
    case 25: return Cascade({lp2(LP_BW2), lp2(LP_BW2)});
    case 47: return Cascade({lp1, lp2(2.618033989), lp2(0.3819660113)});
    case 49: return Cascade({lp1, lp2(LP_BESSEL), lp2(LP_BESSEL)});
    case 51: return Cascade({lp1, lp2(LP_BW2), lp2(LP_BW3)});
    case 53: return Cascade({lp2(0.2679015872), lp2(LP_BW2), lp2(3.730422562)});
    case 55: return Cascade({lp2(LP_BESSEL), lp2(LP_BESSEL), lp2(LP_BESSEL)});
    case 57: return Cascade({lp1, lp1, lp2(LP_BW3), lp2(LP_BW3)});
    case 59: return Cascade({lp1, lp2(5.04891734), lp2(0.6431041321), lp2(0.3079785284)});
    case 61: return Cascade({lp1, lp2(LP_BESSEL), lp2(LP_BESSEL), lp2(LP_BESSEL)});
    case 63: return Cascade({lp1, lp2(LP_BW3), lp2(LP_BW4_HI), lp2(LP_BW4_LO)});
    case 27:
        return Cascade({lp2(0.2599596758), lp2(0.3616604343), lp2(0.8101784345), lp2(6.571455971)});
    case 29: return Cascade({lp2(LP_BESSEL), lp2(LP_BESSEL), lp2(LP_BESSEL), lp2(LP_BESSEL)});
    case 31: return Cascade({lp2(LP_BW4_HI), lp2(LP_BW4_LO), lp2(LP_BW4_HI), lp2(LP_BW4_LO)});
    case 33: return Cascade({stored});
    case 37: return Cascade({stored, stored});
    default: return {};
    }
}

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
    s.a1 = -2 * c / a0;
    s.a2 = (1 - alpha) / a0;
    return s;
}

}  // namespace

CrossoverLayout CrossoverLayoutOf(int code)
{
    return (code % 2 == 0) ? HighPassLayout(code) : LowPassLayout(code);
}

CurveSection DesignSection(int kind, double fc, double x, double storedQ)
{
    const double w0 = CURVE_TWO_PI * fc / CURVE_SAMPLE_RATE;
    const double c = std::cos(w0);
    const double s = std::sin(w0);
    switch (kind) {
    case SECTION_HP2:
    case SECTION_LP2:
        return PassSection(kind == SECTION_HP2, c, s / (2 * std::sqrt(x)));
    case SECTION_HP2_Q:
    case SECTION_LP2_Q:
        return PassSection(kind == SECTION_HP2_Q, c, s / (2 * storedQ));
    case SECTION_HP1: {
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

void CurvePoints::BuildFrequencies(const std::vector<double>& hz)
{
    m_cos.clear();
    m_sin.clear();
    for (double f : hz)
        Add(f);
}

bool CrossoverCurve(int code, double fc, double storedQ, const CurvePoints& points,
                    const CurveScale& scale, double* out)
{
    const int n = points.Count();
    const CrossoverLayout layout = CrossoverLayoutOf(code);
    // A stored Q of 0, below 0 or not a number has no response to draw.
    const bool badQ = UsesStoredQ(layout) && !(storedQ > 0 && std::isfinite(storedQ));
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
        out[k] = db * 10 * scale.H / span;
    }
    return false;
}

bool BandCurve(double gainDb, double fb, double q, int type, const CurvePoints& points,
               const CurveScale& scale, double* out)
{
    const int n = points.Count();
    // Gain 0 and frequency 0 are flat by the formulas themselves; a Q of 0 or below, or
    // values that are not numbers, would divide by zero, so they draw flat as well.
    if (gainDb == 0 || !(fb > 0 && std::isfinite(fb)) || !(q > 0 && std::isfinite(q))
        || !std::isfinite(gainDb)) {
        Fill(out, n, 0);
        return true;
    }
    const double A = std::pow(10.0, -gainDb / 40);
    const double w0 = CURVE_TWO_PI * fb / CURVE_SAMPLE_RATE;
    const double c = std::cos(w0);
    const double s = std::sin(w0);
    double b0, b1, b2, a0, a1, a2;
    if (type == BAND_TYPE_HIGH_SHELF || type == BAND_TYPE_LOW_SHELF) {
        const double beta = (q <= CURVE_SHELF_Q_CAP) ? std::sqrt(A) * s / q
                                                     : std::sqrt(A) * s / CURVE_SHELF_Q_CAP;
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
        const double alpha = s / (2 * q / CURVE_PEAK_Q_FACTOR);
        b0 = 1 + alpha * A;
        b1 = -2 * c;
        b2 = 1 - alpha * A;
        a0 = 1 + alpha / A;
        a1 = -2 * c;
        a2 = 1 - alpha / A;
    }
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
    return static_cast<int>(std::abs(s.gainMax) * s.H / (s.gainMax - s.gainMin) + frame.plotTop);
}

int SumPolyline(const double* values, int n, const PolylineFrame& frame, std::vector<QPoint>& out)
{
    // Offsets far beyond any screen are held there so that the integer conversion stays defined.
    constexpr double kFar = 1e6;
    out.clear();
    const int y0 = ZeroDbLine(frame);
    bool flat = true;
    for (int k = 0; k < n && flat; ++k)
        flat = (values[k] == 0);
    if (flat) {
        out.emplace_back(frame.plotLeft - 1, y0);
        out.emplace_back(frame.clientRight, y0);
        return 2;
    }
    out.reserve(static_cast<std::size_t>(n) + 2);
    out.emplace_back(frame.clientLeft, y0);
    int lastY = y0;
    for (int k = 0; k < n; ++k) {
        double v = values[k];
        if (std::isnan(v))
            v = 0;
        v = v > kFar ? kFar : (v < -kFar ? -kFar : v);
        const int y = y0 - static_cast<int>(v);
        if (y != lastY) {
            out.emplace_back(frame.plotLeft + k, y);
            lastY = y;
        }
    }
    out.emplace_back(frame.clientRight, y0);
    return static_cast<int>(out.size());
}
