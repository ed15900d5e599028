/*
 * Number text for the controls that never depends on the C locale. FormatFixed rounds a double to
 * a fixed number of decimals, FormatNumber puts that text into the first f or F conversion of a
 * printf-style pattern, and ParseLeadingNumber reads a plain decimal prefix back. All three use
 * std::to_chars and std::from_chars, which ignore the locale, so the decimal point is always a
 * dot.
 */
#include "controls/number_format.h"

#include <charconv>
#include <cmath>
#include <limits>

std::string FormatFixed(double x, int decimals)
{
    // Decimals are clamped to 0..30, which keeps both printing passes within the 512-byte buffer
    // for any finite double.
    if (decimals < 0)
        decimals = 0;
    if (decimals > 30)
        decimals = 30;
    if (std::isnan(x))
        return std::signbit(x) ? "-nan" : "nan";
    if (std::isinf(x))
        return x < 0 ? "-inf" : "inf";
    // An exact half is recognised in the exact decimal expansion: the digit after the kept
    // ones is 5 and every later digit is 0. It is then nudged away from zero by one unit in
    // the last place, so that the correctly rounded text rounds away.
    char buf[512];
    // The first pass prints 60 more decimals than are kept, so the dropped digits show a tie:
    // FormatFixed(2.5, 0) prints "2.5000…", the nudge moves x just above 2.5, and the second pass
    // gives "3" instead of the tie-to-even "2"; -2.5 gives "-3".
    auto wide = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals + 60);
    if (wide.ec == std::errc()) {
        std::string_view s(buf, static_cast<std::size_t>(wide.ptr - buf));
        const auto point = s.find('.');
        if (point != std::string_view::npos) {
            // tail begins at the first dropped decimal; with 1 decimal and 0.25 it is "5000…", so
            // the result is "0.3".
            std::string_view tail = s.substr(point + 1 + static_cast<std::size_t>(decimals));
            if (!tail.empty() && tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string_view::npos)
                x = std::nextafter(x, std::signbit(x) ? -std::numeric_limits<double>::infinity()
                                                      : std::numeric_limits<double>::infinity());
        }
    }
    // If the second pass fails, the result is "0".
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    if (res.ec != std::errc())
        return "0";
    return std::string(buf, res.ptr);
}

QString FormatNumber(const QString& pattern, double x)
{
    QString out;
    // Set once the single argument has been used, so a second %f is copied as written.
    bool used = false;
    const int n = static_cast<int>(pattern.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // %[flags][width][.precision]conversion
        int j = i + 1;
        bool left = false, plus = false, space = false, zero = false;
        for (; j < n; ++j) {
            const QChar f = pattern[j];
            if (f == u'-')
                left = true;
            else if (f == u'+')
                plus = true;
            else if (f == u' ')
                space = true;
            else if (f == u'0')
                zero = true;
            else if (f == u'#')
                ;
            else
                break;
        }
        int width = 0;
        // Width and precision stop growing at 1000, so a long digit run cannot overflow int; the
        // leftover digit then fails the conversion check, and the spec is copied as written.
        for (; j < n && pattern[j].isDigit() && width < 1000; ++j)
            width = width * 10 + pattern[j].digitValue();
        int precision = 6;
        if (j < n && pattern[j] == u'.') {
            precision = 0;
            for (++j; j < n && pattern[j].isDigit() && precision < 1000; ++j)
                precision = precision * 10 + pattern[j].digitValue();
        }
        // When the pattern ends inside a spec, i is set to n - 1, which ends the loop.
        if (j >= n || used || (pattern[j] != u'f' && pattern[j] != u'F')) {
            // Not a conversion this formatter fills: keep the text as written.
            out += pattern.mid(i, (j < n ? j + 1 : n) - i);
            i = (j < n ? j : n - 1);
            continue;
        }
        used = true;
        std::string digits = FormatFixed(x, precision);
        // '+' wins over ' ' when both flags are given, and a text that already starts with '-'
        // gets no extra sign.
        if (digits[0] != '-' && (plus || space))
            digits.insert(digits.begin(), plus ? '+' : ' ');
        if (static_cast<int>(digits.size()) < width) {
            const std::size_t pad = static_cast<std::size_t>(width) - digits.size();
            if (left)
                digits.append(pad, ' ');
            else if (zero && std::isfinite(x)) {
                // Zero padding goes after any sign: "%08.2f" with -3.14159 gives "-0003.14".
                // Infinities and NaN are padded with spaces instead.
                const std::size_t at = (digits[0] == '-' || digits[0] == '+' || digits[0] == ' ') ? 1 : 0;
                digits.insert(at, pad, '0');
            } else
                digits.insert(0, pad, ' ');
        }
        out += QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
        // i moves to the conversion letter, and the loop's ++i continues after it.
        i = j;
    }
    return out;
}

double ParseLeadingNumber(std::string_view text)
{
    std::size_t i = 0;
    // These six characters are the ones C's isspace accepts in the C locale.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\f' || text[i] == '\v'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view rest = text.substr(i);
    // A second sign, as in "+-3", gives 0, because from_chars would otherwise read the '-' itself.
    if (rest.empty() || rest[0] == '-' || rest[0] == '+')
        return 0.0;  // one sign only
    double value = 0.0;
    // The fixed format accepts no exponent, so "1e3" reads as 1, and any text after the number is
    // ignored.
    const auto res = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::fixed);
    if (res.ec == std::errc::result_out_of_range) {
        // Like atof: too large gives infinity, too small gives 0.
        const std::size_t firstDigit = rest.find_first_of("123456789");
        const std::size_t point = rest.find('.');
        value = (firstDigit != std::string_view::npos && firstDigit < point) ? std::numeric_limits<double>::infinity()
                                                                             : 0.0;
    } else if (res.ec != std::errc()) {
        return 0.0;
    }
    // The sign is applied last, so "-" before an overflowing number gives minus infinity.
    return negative ? -value : value;
}
