// Curve mathematics of the EQ response graph: crossover cascades and EQ bands as
// normalised biquads at 48 kHz, their magnitude in dB at the graph's pixel frequencies,
// and the summed polyline in pixels.
//
// The arithmetic follows a fixed recipe so that every curve is reproducible to the pixel:
// coefficients in doubles, and three conversions to single precision in every section's
// magnitude (|H|^2, its square root, the base-10 logarithm).
#pragma once

#include <QPoint>

#include <vector>

inline constexpr double CURVE_SAMPLE_RATE = 48000.0;
inline constexpr double CURVE_TWO_PI = 6.28318530717958;
// A band's Q is divided by this factor before it sets the peaking bandwidth.
inline constexpr double CURVE_PEAK_Q_FACTOR = 3.1666666666666665;
inline constexpr double CURVE_SHELF_Q_CAP = 2.0;
// Crossover cut-offs outside this range draw flat.
inline constexpr double CURVE_CUTOFF_MIN = 19.7;
inline constexpr double CURVE_CUTOFF_MAX = 20600.0;

// Band types of the graph's type rows; every other value is a peaking band.
inline constexpr int BAND_TYPE_HIGH_SHELF = 5;
inline constexpr int BAND_TYPE_LOW_SHELF = 6;

// Section kinds of DesignSection.
enum SectionKind {
    SECTION_HP2 = 1,    // second-order high-pass, Q^2 = x
    SECTION_LP2 = 2,    // second-order low-pass, Q^2 = x
    SECTION_HP1 = 3,    // first-order high-pass
    SECTION_LP1 = 4,    // first-order low-pass
    SECTION_HP2_Q = 5,  // second-order high-pass with the channel's stored Q
    SECTION_LP2_Q = 6,  // second-order low-pass with the channel's stored Q
};

// (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2); first-order sections have b2 = a2 = 0.
struct CurveSection {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

struct CrossoverStep {
    int kind = 0;
    double x = 0;  // Q^2 for SECTION_HP2 / SECTION_LP2
};

// The cascade of a crossover filter code (even codes high-pass, odd codes low-pass).
struct CrossoverLayout {
    int count = 0;  // 0 = flat
    CrossoverStep steps[4];
};

CrossoverLayout CrossoverLayoutOf(int code);

CurveSection DesignSection(int kind, double fc, double x, double storedQ);

// log10 |H(e^jw)| of a section with the three single-precision conversions.
float SectionLog10(const CurveSection& section, double cw, double sw);
// The section's magnitude in dB at w (cw = cos w, sw = sin w).
double EvalSectionDb(const CurveSection& section, double cw, double sw);

// cos and sin of the angular frequencies a curve is evaluated at.
class CurvePoints {
public:
    // The graph's pixel frequencies: N = W + 10 points from axisMin upwards, W pixels per
    // logSpan decades. A plot without width has no points.
    void BuildPixels(int W, double axisMin, double logSpan);
    // Any list of frequencies in Hz (reference checks).
    void BuildFrequencies(const std::vector<double>& hz);

    int Count() const { return static_cast<int>(m_cos.size()); }
    const double* Cos() const { return m_cos.data(); }
    const double* Sin() const { return m_sin.data(); }

private:
    void Add(double hz);
    std::vector<double> m_cos, m_sin;
};

// Converts dB to pixels above the 0 dB line: H pixels span gainMax - gainMin tenths of a dB.
struct CurveScale {
    double H = 0;  // plot height
    double gainMax = 200;
    double gainMin = -200;
};

// Both write points.Count() values into out and return true when the element is flat
// (every value 0, nothing evaluated).
bool CrossoverCurve(int code, double fc, double storedQ, const CurvePoints& points, const CurveScale& scale,
                    double* out);
bool BandCurve(double gainDb, double fb, double q, int type, const CurvePoints& points, const CurveScale& scale,
               double* out);

// Where a summed curve is drawn.
struct PolylineFrame {
    int plotLeft = 0;
    int plotTop = 0;
    int clientLeft = 0;
    int clientRight = 0;
    CurveScale scale;
};

// The 0 dB line's y: trunc(|gainMax| * H / (gainMax - gainMin) + plot top).
int ZeroDbLine(const PolylineFrame& frame);
// The polyline of n summed values; returns the number of points written into out.
int SumPolyline(const double* values, int n, const PolylineFrame& frame, std::vector<QPoint>& out);
