/*
 * Checks ValueBoxState, which turns a raw integer into shown text and back using a display type, a
 * printf-style format, a divisor and a min..max range. Each case builds a fresh state through Box
 * and then calls one conversion: FormatValue for text, ParseTyped for typed text, DisplayToRaw for
 * a bare number, or GetValue and ShownText for m_nValue. The grid types read their tables from
 * value_grids, so their expected texts follow those tables.
 */
#include "controls/value_box_logic.h"

#include <gtest/gtest.h>

namespace {

// Divisor is the number of raw units per shown unit. With divisor 10 and format %0.1f, raw -7
// reads -0.7. Min and max bound what parsing returns.
struct BoxSetup {
    int type;
    const char* format;
    int divisor;
    int min;
    int max;
};

// Box leaves m_nValue at its default, so any test that reads GetValue or ShownText sets it
// afterwards.
ValueBoxState Box(const BoxSetup& s)
{
    ValueBoxState b;
    b.m_nDisplayType = s.type;
    b.m_strFormat = QString::fromUtf8(s.format);
    b.m_nDivisor = s.divisor;
    b.m_nMin = s.min;
    b.m_nMax = s.max;
    return b;
}

// Shown texts of raw values in every display type.
TEST(ValueBoxLogic, FormatsEveryDisplayType)
{
    // These texts trace through the tables. TIME_STEPS raw 3 is the table's 187 ms, and divisor 2
    // gives 187 / 2 = 93. FREQ_GRID shows one decimal up to 99.0 and none from 101. SAMPLES_MS
    // divides by 48, so 3 samples are 0.0625 ms. FINE_TIME raw 8 is the table's 2 ms.
    const struct {
        BoxSetup box;
        int raw;
        const char* text;
    } cases[] = {
        {{DISPLAY_PLAIN, "%0.0fdB", 1, -100, 100}, -3, "-3dB"},
        {{6, "%0.1f", 10, -200, 200}, -7, "-0.7"},
        {{11, "%0.1f dBu", 10, -300, 60}, -123, "-12.3 dBu"},
        {{42, "%0.2f", 4, 0, 100}, 3, "0.75"},                  // an unknown type shows the plain value
        {{DISPLAY_PLAIN, "%0.0fdB", 10, -100, 100}, 5, "1dB"},  // 0.5: half away from zero
        {{DISPLAY_BALANCE, "", 1, 0, 100}, 50, "Center"},
        {{DISPLAY_BALANCE, "", 1, 0, 100}, 40, "L10"},
        {{DISPLAY_BALANCE, "", 1, 0, 100}, 70, "R20"},
        {{DISPLAY_TIME_STEPS, "", 1, 0, 82}, 3, "187ms"},
        {{DISPLAY_TIME_STEPS, "", 2, 0, 82}, 3, "93ms"},  // integer division
        {{DISPLAY_FREQ_GRID, "", 1, 0, 362}, 0, "19.7"},
        {{DISPLAY_FREQ_GRID, "", 1, 0, 362}, 84, "99.0"},
        {{DISPLAY_FREQ_GRID, "", 1, 0, 362}, 85, "101"},
        {{DISPLAY_FREQ_GRID, "", 2, 0, 362}, 1, "OFF"},  // 10.05 Hz
        {{DISPLAY_FREQ_OFF, "%0.0fHz", 1, 0, 20000}, 19, "OFF"},
        {{DISPLAY_FREQ_OFF, "%0.0fHz", 1, 0, 20000}, 20, "20Hz"},
        {{DISPLAY_FREQ_OFF, "%0.0fHz", 1, 0, 20000}, 1000, "1000Hz"},
        {{DISPLAY_Q_GRID, "", 1, 0, 295}, 162, "1.007"},
        {{DISPLAY_Q_GRID, "", 1, 0, 295}, 0, "0.404"},
        {{DISPLAY_Q_GRID, "", 1, 0, 295}, 295, "28.852"},
        {{DISPLAY_OFF_AT_MIN, "%0.1fdB", 10, -600, 0}, -600, "OFF"},
        {{DISPLAY_OFF_AT_MIN, "%0.1fdB", 10, -600, 0}, -205, "-20.5dB"},
        {{DISPLAY_SAMPLES_MS, "%0.3f", 1, 0, 960}, 48, "1.000"},
        {{DISPLAY_SAMPLES_MS, "%0.3f", 1, 0, 960}, 3, "0.063"},  // 0.0625 rounds away
        {{DISPLAY_SAMPLES_CM, "%0.3f", 1, 0, 960}, 48, "34.60"},
        {{DISPLAY_SAMPLES_CM, "%0.3f", 1, 0, 960}, 1, "0.72"},
        {{DISPLAY_SAMPLES_INCH, "%0.3f", 1, 0, 960}, 48, "13.62"},
        {{DISPLAY_FINE_TIME, "", 1, 0, 107}, 0, "0.3ms"},
        {{DISPLAY_FINE_TIME, "", 1, 0, 107}, 7, "1ms"},
        {{DISPLAY_FINE_TIME, "", 1, 0, 107}, 8, "2ms"},
        {{DISPLAY_FINE_TIME, "", 1, 0, 107}, 107, "100ms"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Box(c.box).FormatValue(c.raw).toStdString(), c.text) << "type " << c.box.type << " raw " << c.raw;
}

// Typed texts back to raw values, clamped to the range.
TEST(ValueBoxLogic, ParsesTypedTextInEveryDisplayType)
{
    // Parsing keeps only digits, '.' and '-', so '-12.3 dBu' reads -12.3. The balance type reads
    // Center as 50 and L or R as an offset below or above it, while a bare number counts as raw.
    // Grid types move up to the next entry, so 100 ms lands on index 2. FINE_TIME '150' stops at
    // 106.
    const struct {
        BoxSetup box;
        const char* typed;
        int raw;
    } cases[] = {
        {{11, "%0.1f dBu", 10, -300, 60}, "-12.3", -123},
        {{11, "%0.1f dBu", 10, -300, 60}, "-12.3 dBu", -123},
        {{11, "%0.1f dBu", 10, -300, 60}, "99", 60},
        {{DISPLAY_PLAIN, "%0.0fdB", 1, -100, 100}, "abc", 0},   // no digits: 0
        {{DISPLAY_PLAIN, "%0.0fdB", 1, 10, 100}, "abc", 10},    // then clamped
        {{DISPLAY_PLAIN, "%0.0fdB", 1, -100, 100}, "1e9", 19},  // only digits, '.', '-' count
        {{DISPLAY_PLAIN, "%0.0fdB", 1, -100, 100}, "99999999999999999999", 100},
        {{DISPLAY_BALANCE, "", 1, 0, 100}, "Center", 50},
        {{DISPLAY_BALANCE, "", 1, 0, 100}, "L10", 40},
        {{DISPLAY_BALANCE, "", 1, 0, 100}, "R20", 70},
        {{DISPLAY_BALANCE, "", 1, 0, 100}, "33", 33},
        {{DISPLAY_TIME_STEPS, "", 1, 0, 82}, "0", 0},
        {{DISPLAY_TIME_STEPS, "", 1, 0, 82}, "100ms", 2},  // up to the next step, 125
        {{DISPLAY_TIME_STEPS, "", 1, 0, 82}, "9000", 82},
        {{DISPLAY_FREQ_GRID, "", 1, 0, 362}, "1005", 205},  // 1020 Hz
        {{DISPLAY_FREQ_GRID, "", 1, 0, 362}, "19", 0},
        {{DISPLAY_FREQ_GRID, "", 1, 0, 362}, "19.7", 0},
        {{DISPLAY_FREQ_GRID, "", 1, 0, 362}, "30000", 362},
        {{DISPLAY_FREQ_OFF, "%0.0fHz", 1, 19, 20000}, "1000", 1000},
        {{DISPLAY_Q_GRID, "", 1, 0, 295}, "1", 162},
        {{DISPLAY_Q_GRID, "", 1, 0, 295}, "0.707", 110},
        {{DISPLAY_Q_GRID, "", 1, 0, 295}, "0.3", 0},
        {{DISPLAY_Q_GRID, "", 1, 0, 295}, "100", 295},
        {{DISPLAY_OFF_AT_MIN, "%0.1fdB", 10, -600, 0}, "OFF", -600},
        {{DISPLAY_OFF_AT_MIN, "%0.1fdB", 10, -600, 0}, "-20.5", -205},
        {{DISPLAY_SAMPLES_MS, "%0.3f", 1, 0, 960}, "0.5", 24},
        {{DISPLAY_SAMPLES_MS, "%0.3f", 1, 0, 960}, "30", 960},
        {{DISPLAY_SAMPLES_CM, "%0.3f", 1, 0, 960}, "34.6", 48},
        {{DISPLAY_SAMPLES_INCH, "%0.3f", 1, 0, 960}, "13.62", 48},
        {{DISPLAY_FINE_TIME, "", 1, 0, 107}, "0.55", 3},
        {{DISPLAY_FINE_TIME, "", 1, 0, 107}, "0.2", 0},
        {{DISPLAY_FINE_TIME, "", 1, 0, 107}, "150", 106},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Box(c.box).ParseTyped(QString::fromUtf8(c.typed)), c.raw)
            << "type " << c.box.type << " typed " << c.typed;
}

// With either distance type, 1.0 yields 48, the raw that SAMPLES_MS shows as 1.000.
TEST(ValueBoxLogic, SetValueConvertsWithAnEmptyText)
{
    // Without a text the delay types take milliseconds.
    EXPECT_EQ(Box({DISPLAY_SAMPLES_CM, "%0.2f", 1, 0, 960}).DisplayToRaw(1.0, QString()), 48);
    EXPECT_EQ(Box({DISPLAY_SAMPLES_INCH, "%0.2f", 1, 0, 960}).DisplayToRaw(1.0, QString()), 48);
    // The Q grid moves up the way FindTableIndex does, so 7.6 lands on 282 (8.01) rather than the
    // nearer 281.
    EXPECT_EQ(Box({DISPLAY_Q_GRID, "", 1, 0, 295}).DisplayToRaw(7.6, QString()), 282);
    EXPECT_EQ(Box({DISPLAY_PLAIN, "", 10, -600, 0}).DisplayToRaw(-20.55, QString()), -205);
}

// Raw -205 over divisor 10 gives -20.5, and a raw below the frequency grid gives 0. SAMPLES_MS
// gives 195 / 48 = 4.0625, rounded to three decimals.
TEST(ValueBoxLogic, GetValueGivesTheNumberOfTheRawValue)
{
    const struct {
        BoxSetup box;
        int raw;
        double value;
    } cases[] = {
        {{DISPLAY_PLAIN, "%0.1f", 10, -600, 0}, -205, -20.5},
        {{DISPLAY_TIME_STEPS, "", 2, 0, 82}, 3, 93},
        {{DISPLAY_FREQ_GRID, "", 1, -5, 362}, -3, 0},
        {{DISPLAY_FREQ_GRID, "", 1, 0, 362}, 204, 1000},
        {{DISPLAY_Q_GRID, "", 1, 0, 295}, 282, 8.01},
        {{DISPLAY_SAMPLES_MS, "%0.3f", 1, 0, 960}, 195, 4.063},  // (40625 + 5) / 10000
        {{DISPLAY_SAMPLES_CM, "%0.2f", 1, 0, 960}, 48, 1.0005},
        {{DISPLAY_SAMPLES_INCH, "%0.2f", 1, 0, 960}, 3, 0.063},
        {{DISPLAY_FINE_TIME, "", 1, 0, 107}, 7, 1.0},
    };
    for (const auto& c : cases) {
        ValueBoxState b = Box(c.box);
        b.m_nValue = c.raw;
        EXPECT_DOUBLE_EQ(b.GetValue(), c.value) << "type " << c.box.type << " raw " << c.raw;
    }
}

// A divisor of 0 gives the same results as a divisor of 1. On the Q grid, a raw above the table
// reads 28.852 and a negative raw shows 0.000.
TEST(ValueBoxLogic, GuardsAgainstADivisorOfZeroAndRawValuesBeyondTheGrids)
{
    ValueBoxState b = Box({DISPLAY_SAMPLES_CM, "%0.2f", 0, 0, 960});
    EXPECT_EQ(b.FormatValue(48), QStringLiteral("34.60"));
    b = Box({DISPLAY_FREQ_OFF, "%0.0fHz", 0, 0, 20000});
    EXPECT_EQ(b.FormatValue(1000), QStringLiteral("1000Hz"));
    b = Box({DISPLAY_PLAIN, "%0.0f", 0, -10, 10});
    EXPECT_EQ(b.ParseTyped(QStringLiteral("4")), 4);
    // A range configured past the grid reads the nearest end entry.
    b = Box({DISPLAY_Q_GRID, "", 1, -10, 1000});
    EXPECT_EQ(b.FormatValue(900), QStringLiteral("28.852"));
    EXPECT_EQ(b.FormatValue(-4), QStringLiteral("0.000"));
    b = Box({DISPLAY_TIME_STEPS, "", 1, 0, 500});
    EXPECT_EQ(b.FormatValue(500), QStringLiteral("5000ms"));
}

// Numbers far beyond the int range are clamped, never wrapped (the sums are exact in 64 bits).
TEST(ValueBoxLogic, HugeTypedNumbersStopAtTheRange)
{
    // A negative count flips the side: -99999999999L ends at the top like a large R. The rows with
    // the full int range test the clamp at the int limits themselves.
    const struct {
        BoxSetup box;
        const char* typed;
        int raw;
    } cases[] = {
        {{DISPLAY_BALANCE, "", 1, 0, 100}, "99999999999R", 100},
        {{DISPLAY_BALANCE, "", 1, 0, 100}, "-99999999999R", 0},
        {{DISPLAY_BALANCE, "", 1, 0, 100}, "-99999999999L", 100},
        {{DISPLAY_BALANCE, "", 1, 0, 100}, "99999999999L", 0},
        {{DISPLAY_BALANCE, "", 1, 0, 100}, "2147483647R", 100},
        {{DISPLAY_BALANCE, "", 1, 0, 100}, "-2147483648L", 100},
        {{DISPLAY_BALANCE, "", 1, -2147483647 - 1, 2147483647}, "2147483647R", 2147483647},
        {{DISPLAY_BALANCE, "", 1, -2147483647 - 1, 2147483647}, "2147483647L", 0},
        {{DISPLAY_BALANCE, "", 1, -2147483647 - 1, 2147483647}, "-2147483648L", 2147483647},
        {{DISPLAY_PLAIN, "%0.0f", 1, -2147483647 - 1, 2147483647}, "-99999999999", -2147483647 - 1},
        {{DISPLAY_OFF_AT_MIN, "%0.1f", 10, -600, 0}, "-99999999999999999999", -600},
        {{DISPLAY_SAMPLES_INCH, "%0.2f", 1, 0, 960}, "99999999999999999999", 960},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Box(c.box).ParseTyped(QString::fromUtf8(c.typed)), c.raw) << c.typed;
}

// ShownText clamps m_nValue before it formats, so 30000 above max 20000 shows 20000Hz. Each type
// in the loop, given an empty format, produces an empty string.
TEST(ValueBoxLogic, ShownTextIsClampedAndEmptyWithoutAFormat)
{
    ValueBoxState b = Box({DISPLAY_FREQ_OFF, "%0.0fHz", 1, 20, 20000});
    b.m_nValue = 30000;
    EXPECT_EQ(b.ShownText(), QStringLiteral("20000Hz"));
    for (int type : {0, 1, 3, 5, 8, 12}) {
        ValueBoxState empty = Box({type, "", 1, 0, 100});
        EXPECT_TRUE(empty.ShownText().isEmpty()) << "type " << type;
    }
}

// EditRectForSize insets one pixel on every side. EditRectForFont centres the font height: (20 -
// 12) / 2 = 4 down to 4 + 12 = 16, and with integer division (21 - 13) / 2 = 4 down to 17.
TEST(ValueBoxLogic, EditRectangles)
{
    EXPECT_EQ(ValueBoxState::EditRectForSize(48, 20), (RECT{1, 1, 47, 19}));
    EXPECT_EQ(ValueBoxState::EditRectForFont(48, 20, 12), (RECT{1, 4, 47, 16}));
    EXPECT_EQ(ValueBoxState::EditRectForFont(48, 21, 13), (RECT{1, 4, 47, 17}));
}

}  // namespace
