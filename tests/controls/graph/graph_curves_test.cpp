// The graph's curve maths against an independent reference: closed forms of the
// bilinear-transformed Butterworth and peaking filters, and a table computed with scipy
// from the analog prototypes (tests/controls/graph/gen_curve_fixture.py).
#include "controls/graph/graph_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// H = 400 pixels over 400 tenths of a dB: ten pixels per dB for bands and crossovers alike.
const CurveScale kTenPerDb{400, 200, -200};

double CrossoverDbAt(int code, double fc, double hz, double storedQ = 0)
{
    CurvePoints pts;
    pts.BuildFrequencies({hz});
    double v = 0;
    CrossoverCurve(code, fc, storedQ, pts, kTenPerDb, &v);
    return v / 10;
}

double BandDbAt(double gain, double fb, double q, int type, double hz)
{
    CurvePoints pts;
    pts.BuildFrequencies({hz});
    double v = 0;
    BandCurve(gain, fb, q, type, pts, kTenPerDb, &v);
    return v / 10;
}

// Magnitude of an order-n Butterworth after the bilinear transform, pre-warped at fc.
double ButterworthDb(int order, bool highPass, double fc, double hz)
{
    const double r = std::tan(M_PI * hz / 48000) / std::tan(M_PI * fc / 48000);
    const double x = highPass ? 1 / r : r;
    return -10 * std::log10(1 + std::pow(x, 2 * order));
}

TEST(GraphCurves, CornerValues)
{
    // Butterworth 12 dB at its cut-off, Linkwitz-Riley 12 dB (two first-order sections).
    EXPECT_NEAR(CrossoverDbAt(8, 1000, 1000), -3.0103, 1e-3);
    EXPECT_NEAR(CrossoverDbAt(9, 1000, 1000), -3.0103, 1e-3);
    EXPECT_NEAR(CrossoverDbAt(12, 1000, 1000), -6.0206, 1e-3);
    EXPECT_NEAR(CrossoverDbAt(13, 1000, 1000), -6.0206, 1e-3);
    // Linkwitz-Riley 24 and 48 dB are squared Butterworths: -6.02 dB at the corner.
    for (int code : {24, 25, 30, 31})
        EXPECT_NEAR(CrossoverDbAt(code, 2500, 2500), -6.0206, 5e-3) << code;
}

TEST(GraphCurves, ButterworthMatchesClosedForm)
{
    struct Case {
        int hp, order;
    } cases[] = {{40, 1}, {8, 2}, {14, 3}, {20, 4}, {46, 5}, {52, 6}, {58, 7}, {26, 8}};
    for (const Case& c : cases) {
        for (double fc : {60.0, 1000.0, 9000.0}) {
            for (double hz : {25.0, 100.0, 700.0, 1000.0, 3000.0, 9000.0, 20000.0}) {
                // The low-pass constants are rounded a little more coarsely (up to 0.002 dB).
                EXPECT_NEAR(CrossoverDbAt(c.hp, fc, hz), ButterworthDb(c.order, true, fc, hz), 1e-3)
                    << c.hp << " fc " << fc << " at " << hz;
                EXPECT_NEAR(CrossoverDbAt(c.hp + 1, fc, hz), ButterworthDb(c.order, false, fc, hz), 5e-3)
                    << c.hp + 1 << " fc " << fc << " at " << hz;
            }
        }
    }
}

TEST(GraphCurves, SlopesPerOctaveFarFromTheCorner)
{
    // High-pass at 16 kHz, measured an octave apart far below: 6.02 dB per order.
    struct Case {
        int code;
        double dbPerOctave;
    } cases[] = {{40, 6.02}, {8, 12.04},  {12, 12.04}, {18, 18.06}, {22, 24.08},
                 {50, 30.1}, {54, 36.12}, {62, 42.14}, {28, 48.16}};
    for (const Case& c : cases) {
        const double slope = CrossoverDbAt(c.code, 16000, 200) - CrossoverDbAt(c.code, 16000, 100);
        EXPECT_NEAR(slope, c.dbPerOctave, 0.01) << c.code;
        // The low-pass twin at 40 Hz, between 2 and 4 kHz, with the bilinear warping there.
        const double warp = 20 * std::log10(std::tan(M_PI * 4000 / 48000) / std::tan(M_PI * 2000 / 48000) / 2);
        const double lp = CrossoverDbAt(c.code + 1, 40, 2000) - CrossoverDbAt(c.code + 1, 40, 4000);
        EXPECT_NEAR(lp, c.dbPerOctave + c.dbPerOctave / 6.0206 * warp, 0.02) << c.code + 1;
    }
}

TEST(GraphCurves, PeakingBandAtItsCentreAndItsWidth)
{
    for (double g : {6.0, -6.0, 12.5, 0.1, -20.0})
        EXPECT_NEAR(BandDbAt(g, 1000, 7.6, 7, 1000), g, 1e-4) << g;
    // Half the gain in dB is reached at the band edges of the prototype with Q / 3.1666...
    const double q = 4.75;  // Q 1.5 after the factor
    const double qp = q / CURVE_PEAK_Q_FACTOR;
    const double w0 = std::tan(M_PI * 1000 / 48000);
    const double edge = w0 * (std::sqrt(1 + 1 / (4 * qp * qp)) + 1 / (2 * qp));
    const double hz = std::atan(edge) * 48000 / M_PI;
    EXPECT_NEAR(BandDbAt(12, 1000, q, 7, hz), 6.0, 1e-3);
}

TEST(GraphCurves, FlatCasesWriteZeros)
{
    CurvePoints pts;
    pts.BuildPixels(100, 19, std::log10(20600.0 / 19));
    std::vector<double> out(pts.Count(), 99);
    struct Case {
        int code;
        double fc, q;
    } flat[] = {{64, 1000, 0}, {65, 1000, 0}, {69, 1000, 0}, {34, 1000, 0},  {35, 1000, 0},  {38, 1000, 0},
                {39, 1000, 0}, {7, 1000, 0},  {70, 1000, 0}, {-2, 1000, 0},  {8, 19.69, 0},  {9, 20600.1, 0},
                {8, 0, 0},     {8, NAN, 0},   {32, 1000, 0}, {33, 1000, -1}, {36, 1000, NAN}};
    for (const Case& c : flat) {
        std::fill(out.begin(), out.end(), 99);
        EXPECT_TRUE(CrossoverCurve(c.code, c.fc, c.q, pts, kTenPerDb, out.data())) << c.code;
        for (double v : out)
            ASSERT_EQ(v, 0) << c.code << " " << c.fc;
    }
    for (double fc : {19.7, 20600.0})
        EXPECT_FALSE(CrossoverCurve(8, fc, 0, pts, kTenPerDb, out.data())) << fc;

    struct Band {
        double g, f, q;
    } flatBands[] = {{0, 1000, 7.6}, {6, 0, 7.6}, {6, 1000, 0}, {6, 1000, -3}, {6, NAN, 1}, {NAN, 100, 1}};
    for (const Band& b : flatBands) {
        std::fill(out.begin(), out.end(), 99);
        EXPECT_TRUE(BandCurve(b.g, b.f, b.q, 7, pts, kTenPerDb, out.data()));
        for (double v : out)
            ASSERT_EQ(v, 0) << b.g << " " << b.f << " " << b.q;
    }
}

struct FixtureCase {
    std::string line;
    bool band = false;
    int code = 0, type = 0;
    double fc = 0, q = 0, gain = 0;
    std::vector<double> db;
};

std::vector<double> ReadNumbers(std::istringstream& in)
{
    std::vector<double> v;
    std::string tok;
    while (in >> tok)
        v.push_back(std::stod(tok));
    return v;
}

TEST(GraphCurves, MatchesScipyReference)
{
    std::ifstream file(ORVAN_TEST_DATA_DIR "/graph/curve_fixture.txt");
    ASSERT_TRUE(file.good());
    std::string line;
    std::vector<double> freqs;
    std::vector<FixtureCase> cases;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "F") {
            freqs = ReadNumbers(in);
            continue;
        }
        FixtureCase c;
        c.line = line.substr(0, 40);
        if (kind == "C") {
            in >> c.code >> c.fc >> c.q;
        } else {
            c.band = true;
            in >> c.gain >> c.fc >> c.q >> c.type;
        }
        c.db = ReadNumbers(in);
        cases.push_back(c);
    }
    ASSERT_FALSE(freqs.empty());
    ASSERT_GT(cases.size(), 300u);

    CurvePoints pts;
    pts.BuildFrequencies(freqs);
    std::vector<double> out(freqs.size());
    std::set<int> shapedCodes;
    for (const FixtureCase& c : cases) {
        ASSERT_EQ(c.db.size(), freqs.size()) << c.line;
        const bool flat = c.band ? BandCurve(c.gain, c.fc, c.q, c.type, pts, kTenPerDb, out.data())
                                 : CrossoverCurve(c.code, c.fc, c.q, pts, kTenPerDb, out.data());
        bool refFlat = true;
        for (double v : c.db)
            refFlat = refFlat && v == 0;
        EXPECT_EQ(flat, refFlat) << c.line;
        if (!c.band && !flat)
            shapedCodes.insert(c.code);
        for (std::size_t k = 0; k < freqs.size(); ++k) {
            // Single-precision steps in every section: about 1e-6 of the dB value.
            const double tol = 1e-4 + 2e-6 * std::fabs(c.db[k]);
            ASSERT_NEAR(out[k] / 10, c.db[k], tol) << c.line << " at " << freqs[k] << " Hz";
        }
    }
    // Every code with a cascade was drawn with a shape somewhere in the table.
    for (int code = 8; code <= 63; ++code) {
        const bool hasCascade = CrossoverLayoutOf(code).count > 0;
        EXPECT_EQ(shapedCodes.count(code) == 1, hasCascade) << code;
        EXPECT_EQ(hasCascade, !(code >= 32 && code <= 39) || code == 32 || code == 33 || code == 36 || code == 37)
            << code;
    }
}

TEST(GraphCurves, SinglePrecisionSteps)
{
    // |H|^2, its root and the logarithm each pass through a float: the dB value is 20 times
    // a float, so it is exactly representable as 20 * (float) and never finer.
    const CurveSection s = DesignSection(SECTION_HP2, 1234.5, 0.4999996657, 0);
    for (double w : {0.01, 0.2, 1.3, 2.9}) {
        const double db = EvalSectionDb(s, std::cos(w), std::sin(w));
        const float l = static_cast<float>(db / 20);
        EXPECT_EQ(static_cast<double>(l) * 20, db);
    }
    // First-order sections: b2 = a2 = 0, unity at DC for the low-pass, at Nyquist for the high-pass.
    const CurveSection lp = DesignSection(SECTION_LP1, 500, 0, 0);
    EXPECT_EQ(lp.b2, 0);
    EXPECT_EQ(lp.a2, 0);
    EXPECT_NEAR((lp.b0 + lp.b1) / (1 + lp.a1), 1.0, 1e-12);
    const CurveSection hp = DesignSection(SECTION_HP1, 500, 0, 0);
    EXPECT_NEAR((hp.b0 - hp.b1) / (1 - hp.a1), 1.0, 1e-12);
}

TEST(GraphCurves, PixelFrequencies)
{
    const double span = std::log10(20600.0 / 19);
    CurvePoints pts;
    pts.BuildPixels(942, 19, span);
    ASSERT_EQ(pts.Count(), 952);  // ten points beyond the plot's right edge
    EXPECT_NEAR(std::acos(pts.Cos()[0]) * 48000 / CURVE_TWO_PI, 19.0, 1e-9);
    EXPECT_NEAR(std::acos(pts.Cos()[942]) * 48000 / CURVE_TWO_PI, 20600.0, 1e-6);
    for (int w : {0, -5}) {
        pts.BuildPixels(w, 19, span);
        EXPECT_EQ(pts.Count(), 0) << w;
    }
}

TEST(GraphCurves, PolylineCollapsesRunsAndEndsOnTheZeroLine)
{
    PolylineFrame frame;
    frame.plotLeft = 30;
    frame.plotTop = 10;
    frame.clientLeft = 0;
    frame.clientRight = 1000;
    frame.scale = {300, 200, -200};  // zero line at 10 + 150
    std::vector<QPoint> pts;

    const std::vector<double> flat(20, 0.0);
    ASSERT_EQ(SumPolyline(flat.data(), 20, frame, pts), 2);
    EXPECT_EQ(pts[0], QPoint(29, 160));
    EXPECT_EQ(pts[1], QPoint(1000, 160));
    ASSERT_EQ(SumPolyline(nullptr, 0, frame, pts), 2);  // a plot without width

    const std::vector<double> v{0.2, 0.9, 1.5, 1.9, 2.0, 2.5, -3.7, -3.1, 0, 0};
    ASSERT_EQ(SumPolyline(v.data(), 10, frame, pts), 6);
    const std::vector<QPoint> want{{0, 160}, {32, 159}, {34, 158}, {36, 163}, {38, 160}, {1000, 160}};
    EXPECT_EQ(pts, want);

    // Values far beyond the screen stay defined.
    const std::vector<double> wild{1e300, -INFINITY, NAN};
    ASSERT_EQ(SumPolyline(wild.data(), 3, frame, pts), 5);
    EXPECT_EQ(pts[1].y(), 160 - 1000000);
    EXPECT_EQ(pts[2].y(), 160 + 1000000);
    EXPECT_EQ(pts[3].y(), 160);
}

}  // namespace
