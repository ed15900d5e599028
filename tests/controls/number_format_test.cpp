/*
 * Checks the numeric text helpers: fixed-point text whose exact halves round away from zero,
 * filling the one float conversion of a printf-style pattern, and reading a leading number as atof
 * does. Each test runs a table of inputs against the expected text or value, and streams the input
 * into any failure message.
 */
#include "controls/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(NumberFormat, FixedRoundsExactHalvesAwayFromZero)
{
    // The 2.4999999999999996 and 1.005 rows show that rounding uses the double's exact binary
    // value, so only true halves round up.
    const struct {
        double x;
        int decimals;
        const char* text;
    } cases[] = {
        {0.5, 0, "1"},       {1.5, 0, "2"},        {2.5, 0, "3"},          {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},  {0.0625, 3, "0.063"}, {-0.0625, 3, "-0.063"}, {2.4999999999999996, 0, "2"},
        {1.005, 2, "1.00"},  // 1.00499..
        {-12.3, 1, "-12.3"}, {34.6, 2, "34.60"},   {0.72, 2, "0.72"},      {1e6, 0, "1000000"},
        {0.0, 3, "0.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.x, c.decimals), c.text) << c.x << " with " << c.decimals;
}

TEST(NumberFormat, PatternsFillTheirOneConversion)
{
    // The rows cover width, left-justify, zero-pad and sign flags and "%%". A pattern without %f,
    // a second conversion after the first, an empty pattern and a trailing lone "%" all come back
    // unchanged.
    const struct {
        const char* pattern;
        double x;
        const char* text;
    } cases[] = {
        {"%0.0fdB", -3.0, "-3dB"},
        {"%0.1f dBu", -12.3, "-12.3 dBu"},
        {"%0.0fHz", 1000, "1000Hz"},
        {"%0.3f", 1.0, "1.000"},
        {"%f", 1.5, "1.500000"},
        {"%5.1f|", 2.25, "  2.3|"},
        {"%-5.1f|", 2.0, "2.0  |"},
        {"%05.1f", -2.0, "-02.0"},
        {"%+0.1f", 2.0, "+2.0"},
        {"100%%", 1, "100%"},
        {"%d and %s", 1, "%d and %s"},
        {"%0.1f%0.1f", 1, "1.0%0.1f"},
        {"", 5, ""},
        {"tail %", 5, "tail %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(QString::fromUtf8(c.pattern), c.x), QString::fromUtf8(c.text)) << c.pattern;
}

TEST(NumberFormat, ParsingReadsTheLeadingNumberLikeAtof)
{
    // Reading stops at the first character that cannot continue the number ("1.2.3" gives 1.2,
    // "7-1" gives 7). Leading spaces and "+" are accepted, and text with no number gives 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"12.5", 12.5}, {"-12.3", -12.3}, {".5", 0.5},  {"5.", 5.0},    {"1.2.3", 1.2}, {"-", 0.0},
                 {"--5", 0.0},   {"", 0.0},        {"7-1", 7.0}, {"  42", 42.0}, {"+3", 3.0},    {"abc", 0.0}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseLeadingNumber(c.text), c.value) << '"' << c.text << '"';
    // Four hundred nines overflow to infinity, and a fraction 401 digits deep underflows to 0.
    EXPECT_EQ(ParseLeadingNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseLeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}

}  // namespace
