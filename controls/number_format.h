// Number texts of the controls, independent of the process locale.
#pragma once

#include <QString>

#include <string>
#include <string_view>

// x with a fixed number of decimals; exact halves round away from zero.
std::string FormatFixed(double x, int decimals);

// Fills the one number conversion of a printf-style pattern ("%0.1fdB", "%0.0fHz",
// "%0.1f dBu") with x: flags "-+ 0#", a width and a precision are honoured for the
// conversions f and F (precision 6 when none is given); "%%" gives "%". Any other
// conversion is copied as written, so a pattern can never read beyond its one argument.
QString FormatNumber(const QString& pattern, double x);

// The number at the start of text as the C library's atof reads a plain decimal: leading
// blanks, an optional sign, digits with at most one decimal point; 0 when there is none.
double ParseLeadingNumber(std::string_view text);
