// One normalised biquad section and the builders that design one.
#pragma once

namespace filter {

// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2); first-order sections
// have b2 = a2 = 0.
struct Section {
    double b0;
    double b1;
    double b2;
    double a1;
    double a2;
};

// Bilinear-transform sections; K = tan(pi * frequency / 48000).
Section SecondOrderHighPass(double K, double damping);
Section SecondOrderLowPass(double K, double damping);
Section FirstOrderHighPass(double K, double g);
Section FirstOrderLowPass(double K, double g);

}  // namespace filter
