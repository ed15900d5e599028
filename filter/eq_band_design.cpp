/*
 * Turns one EQ band into a biquad section with every coefficient divided by a0, so the section
 * keeps b0, b1, b2, a1 and a2. The first-order all-pass is built from a decay factor alone, the
 * other types from the cookbook quantities A, cos w0 and alpha.
 */
#include "filter/eq_band_design.h"

#include "filter/sample_rate.h"

#include <cmath>

namespace filter {

namespace {

Section Normalised(double b0, double b1, double b2, double a0, double a1, double a2)
{
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

}  // namespace

bool DesignEqBiquad(const EqBandParam& band, Section& section)
{
    if (band.bypass != 0 || band.type > FILTER_BAND_ALL_PASS_2 || band.frequency == 0)
        return false;
    const double w0 = AngularFrequency(band.frequency);
    if (band.type == FILTER_BAND_ALL_PASS_1) {
        // Decay factor on base 2.7, as the unit computes it.
        const double t = std::pow(2.7, -w0);
        // b0 = -t, b1 = 1, a1 = -t: a first-order all-pass. It uses no q, so it is accepted before
        // the q check.
        section = {-t, 1.0, 0.0, -t, 0.0};
        return true;
    }
    const double q = band.q;
    // Written as a negated comparison, so NaN is rejected along with zero and negatives.
    if (!(q > 0.0))
        return false;
    // A = 10^(gain/40): a gain of 6 gives A of about 1.413, and a gain of 0 gives A = 1, which
    // makes the peaking numerator equal its denominator.
    const double A = std::pow(10.0, static_cast<double>(band.gain) / 40.0);
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    switch (band.type) {
    case FILTER_BAND_PEAKING:
        section = Normalised(1.0 + alpha * A, -2.0 * c, 1.0 - alpha * A, 1.0 + alpha / A, -2.0 * c, 1.0 - alpha / A);
        return true;
    case FILTER_BAND_LOW_SHELF: {
        const double beta = 2.0 * std::sqrt(A) * alpha;
        section = Normalised(A * ((A + 1.0) - (A - 1.0) * c + beta), 2.0 * A * ((A - 1.0) - (A + 1.0) * c),
                             A * ((A + 1.0) - (A - 1.0) * c - beta), (A + 1.0) + (A - 1.0) * c + beta,
                             -2.0 * ((A - 1.0) + (A + 1.0) * c), (A + 1.0) + (A - 1.0) * c - beta);
        return true;
    }
    case FILTER_BAND_HIGH_SHELF: {
        const double beta = 2.0 * std::sqrt(A) * alpha;
        section = Normalised(A * ((A + 1.0) + (A - 1.0) * c + beta), -2.0 * A * ((A - 1.0) + (A + 1.0) * c),
                             A * ((A + 1.0) + (A - 1.0) * c - beta), (A + 1.0) - (A - 1.0) * c + beta,
                             2.0 * ((A - 1.0) - (A + 1.0) * c), (A + 1.0) - (A - 1.0) * c - beta);
        return true;
    }
    default:  // FILTER_BAND_ALL_PASS_2
        // The numerator is the denominator reversed, which gives a gain of 1 at every frequency.
        section = Normalised(1.0 - alpha, -2.0 * c, 1.0 + alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
        return true;
    }
}

}  // namespace filter
