/*
 * Converts a value box's raw integer to and from its shown text or number, by display type: grid
 * types index the fixed tables, the sample types turn 48 kHz sample counts into milliseconds,
 * centimetres or inches, and the rest divide by the divisor. FormatValue, GetValue and
 * DisplayToRaw all go through Divisor, so a divisor of 0 acts as 1. ParseTyped keeps the numeric
 * characters of typed text and hands the whole text to DisplayToRaw, which works in 64 bits and
 * clamps. ShownText formats the value after Clamp.
 */
#include "controls/value_box_logic.h"

#include "controls/number_format.h"
#include "controls/value_grids.h"

#include <cmath>
#include <cstdint>

namespace {

// Delay types show samples at 48 kHz through these integer steps.
std::int64_t SamplesTimes(int raw, std::int64_t factor) { return static_cast<std::int64_t>(raw) * factor / 48; }

// A typed number truncated toward zero in 64 bits: NaN gives 0 and magnitudes stop at 2^62,
// so that adding or subtracting any int afterwards cannot overflow.
std::int64_t Trunc64(double v)
{
    constexpr double kLimit = 4611686018427387904.0;  // 2^62
    if (std::isnan(v))
        return 0;
    if (v >= kLimit)
        return static_cast<std::int64_t>(kLimit);
    if (v <= -kLimit)
        return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(v);
}

}  // namespace

int ValueBoxState::Clamp(int raw) const { return ClampInt(raw, m_nMin, m_nMax); }

QString ValueBoxState::FormatValue(int raw) const
{
    const int div = Divisor();
    switch (m_nDisplayType) {
    case DISPLAY_BALANCE: {
        // With range 0..100, c is 50: raw 30 reads "L20", raw 70 reads "R20".
        const int c = m_nMax / 2;
        if (raw == c)
            return QStringLiteral("Center");
        if (raw < c)
            return QStringLiteral("L") + QString::number(static_cast<std::int64_t>(c) - raw);
        return QStringLiteral("R") + QString::number(static_cast<std::int64_t>(raw) - c);
    }
    case DISPLAY_TIME_STEPS: {
        // Unsigned integer division drops the fraction before formatting: entry 62 with divisor 2
        // shows "31ms".
        const unsigned ms = static_cast<unsigned>(GridEntry(g_TimeStepsMs, TIME_STEPS_SIZE, raw));
        return FormatNumber(QStringLiteral("%0.0fms"), static_cast<double>(ms / static_cast<unsigned>(div)));
    }
    case DISPLAY_FREQ_GRID: {
        // A negative raw becomes 0, which lies below 19.7 and reads "OFF"; a raw past the grid
        // takes its last entry.
        const double v = (raw < 0 ? 0.0 : GridEntry(g_FrequencyGrid, FREQUENCY_GRID_SIZE, raw)) / div;
        if (v < 19.7)
            return QStringLiteral("OFF");
        return FormatNumber(v < 100 ? QStringLiteral("%0.1f") : QStringLiteral("%0.0f"), v);
    }
    case DISPLAY_FREQ_OFF: {
        // Integer division truncates toward zero, so any result below 20, negatives included,
        // reads "OFF".
        const std::int64_t v = static_cast<std::int64_t>(raw) / div;
        if (v < 20)
            return QStringLiteral("OFF");
        return FormatNumber(m_strFormat, static_cast<double>(v));
    }
    case DISPLAY_Q_GRID: {
        const double v = (raw < 0 ? 0.0 : GridEntry(g_QGrid, Q_GRID_SIZE, raw)) / div;
        return FormatNumber(v < 100 ? QStringLiteral("%0.3f") : QStringLiteral("%0.0f"), v);
    }
    case DISPLAY_OFF_AT_MIN:
        if (raw == m_nMin)
            return QStringLiteral("OFF");
        return FormatNumber(m_strFormat, static_cast<double>(raw) / div);
    case DISPLAY_SAMPLES_MS:
        // Raw 48 at divisor 1: 48 * 10000 / 48 = 10000, shown as "1.000". The centimetre case
        // gives 34600 / 1000 = "34.60", and the inch case 34600 / 2540 = "13.62".
        return FormatNumber(QStringLiteral("%0.3f"), static_cast<double>(SamplesTimes(raw, 10000) / div) / 10000);
    case DISPLAY_SAMPLES_CM:
        return FormatNumber(QStringLiteral("%0.2f"), static_cast<double>(SamplesTimes(raw, 34600) / div) / 1000);
    case DISPLAY_SAMPLES_INCH:
        return FormatNumber(QStringLiteral("%0.2f"), static_cast<double>(SamplesTimes(raw, 34600) / div) / 2540);
    case DISPLAY_FINE_TIME: {
        const double v = GridEntry(g_FineTimeStepsMs, FINE_TIME_STEPS_SIZE, raw) / div;
        return FormatNumber(v < 1 ? QStringLiteral("%0.1fms") : QStringLiteral("%0.0fms"), v);
    }
    default:
        return FormatNumber(m_strFormat, static_cast<double>(raw) / div);
    }
}

int ValueBoxState::DisplayToRaw(double x, const QString& text) const
{
    const int div = Divisor();
    const double scaled = x * div;
    // Computed in 64 bits: a typed number may lie far beyond the int range before the clamp.
    std::int64_t raw;
    switch (m_nDisplayType) {
    case DISPLAY_BALANCE: {
        const std::int64_t half = (static_cast<std::int64_t>(m_nMax) - m_nMin) / 2;
        if (text.contains(u'R'))
            raw = Trunc64(x) + half;
        else if (text.contains(u'L'))
            raw = half - Trunc64(x);
        else if (text == QStringLiteral("Center"))
            raw = half;
        else
            raw = Trunc64(x);
        break;
    }
    case DISPLAY_TIME_STEPS:
        // Values at or below the first entry give index 0; otherwise the first larger-or-equal
        // entry wins: 100 ms passes 62 and stops at 125, index 2.
        raw = scaled <= g_TimeStepsMs[0] ? 0 : FindTableIndex(scaled, TIME_STEPS_SIZE, g_TimeStepsMs);
        break;
    case DISPLAY_FREQ_GRID:
        raw = scaled <= 19.7 ? 0 : FindTableIndex(scaled, FREQUENCY_GRID_STEPS + 1, g_FrequencyGrid);
        break;
    case DISPLAY_Q_GRID:
        raw = scaled <= 0.404 ? 0 : FindTableIndex(scaled, Q_GRID_STEPS, g_QGrid);
        break;
    case DISPLAY_OFF_AT_MIN:
        raw = text.contains(QStringLiteral("OFF")) ? m_nMin : Trunc64(scaled);
        break;
    case DISPLAY_SAMPLES_MS:
        // The divisor is not applied here; x ms times 48 samples, rounded to nearest: 1 ms gives
        // 48.5, truncated to 48.
        raw = Trunc64(x * 48 + 0.5);
        break;
    case DISPLAY_SAMPLES_CM:
        // Without text, x counts as milliseconds. Otherwise centimetres go back through 34.6 cm
        // per millisecond: 34.6 gives 48 samples. The inch case scales by 2.54 first, so 13.62
        // gives about 47.99 + 0.5, truncated to 48.
        raw = text.isEmpty() ? Trunc64(x * 48 + 0.5) : Trunc64(x * 48 / 34.6 + 0.5);
        break;
    case DISPLAY_SAMPLES_INCH:
        raw = text.isEmpty() ? Trunc64(x * 48 + 0.5) : Trunc64(x * 48 / 34.6 * 2.54 + 0.5);
        break;
    case DISPLAY_FINE_TIME:
        raw = scaled <= 0.3 ? 0 : FindTableIndex(scaled, FINE_TIME_STEPS_SIZE - 1, g_FineTimeStepsMs);
        break;
    default:  // plain types and DISPLAY_FREQ_OFF
        raw = Trunc64(scaled);
        break;
    }
    // The same order as Clamp: the minimum first, then the maximum.
    if (raw < m_nMin)
        raw = m_nMin;
    // When m_nMin exceeds m_nMax, this later step wins and the result is m_nMax.
    if (raw > m_nMax)
        raw = m_nMax;
    // Both bounds are ints, so the clamped value always fits and the cast keeps it exactly.
    return static_cast<int>(raw);
}

double ValueBoxState::GetValue() const
{
    const int div = Divisor();
    const int raw = m_nValue;
    switch (m_nDisplayType) {
    case DISPLAY_TIME_STEPS:
        // Uses the same unsigned division as FormatValue, so the number matches the shown
        // milliseconds.
        return static_cast<double>(static_cast<unsigned>(GridEntry(g_TimeStepsMs, TIME_STEPS_SIZE, raw)) /
                                   static_cast<unsigned>(div));
    case DISPLAY_FREQ_GRID:
        return raw < 0 ? 0.0 : GridEntry(g_FrequencyGrid, FREQUENCY_GRID_SIZE, raw) / div;
    case DISPLAY_Q_GRID:
        return raw < 0 ? 0.0 : GridEntry(g_QGrid, Q_GRID_SIZE, raw) / div;
    case DISPLAY_SAMPLES_MS:
    case DISPLAY_SAMPLES_CM:
    case DISPLAY_SAMPLES_INCH:
        // All three sample types return milliseconds: raw 48 gives (10000 + 5) / 10000 = 1.0005 at
        // divisor 1.
        return (static_cast<double>(SamplesTimes(raw, 10000)) + 5) / 10000 / div;
    case DISPLAY_FINE_TIME:
        return GridEntry(g_FineTimeStepsMs, FINE_TIME_STEPS_SIZE, raw) / div;
    default:
        return static_cast<double>(raw) / div;
    }
}

int ValueBoxState::ParseTyped(const QString& text) const
{
    std::string kept;
    // "L12" keeps "12", and DisplayToRaw still sees the 'L' in the full text: with range 0..100
    // the raw is 50 - 12 = 38.
    for (QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'-')
            kept.push_back(static_cast<char>(c.unicode()));
    return DisplayToRaw(ParseLeadingNumber(kept), text);
}

QString ValueBoxState::ShownText() const
{
    if (m_strFormat.isEmpty())
        return QString();
    return FormatValue(Clamp(m_nValue));
}

RECT ValueBoxState::EditRectForSize(int w, int h) { return RECT{1, 1, w - 1, h - 1}; }

RECT ValueBoxState::EditRectForFont(int w, int h, int nHeight)
{
    RECT r;
    r.left = 1;
    r.right = w - 1;
    // Height 21 and nHeight 14 give top 10 - 7 = 3 and bottom 17.
    r.top = h / 2 - nHeight / 2;
    r.bottom = r.top + nHeight;
    return r;
}
