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

// A section as the point loops evaluate it. With z = e^jw,
//   N z = (b0 + b2) cos w + b1 + j (b0 - b2) sin w,
//   D z = (1 + a2) cos w + a1 + j (1 - a2) sin w,
// and N conj D = (N z) conj(D z), so |N|^2, |D|^2 and arg(N conj D) follow from
// these without the angle 2w. Two kinds of section need less work:
//  - an even numerator (b0 = b2, the second-order high- and low-pass): N z is real;
//  - a shared real part (b1 = a1 and b0 + b2 = 1 + a2, equal to a few units in the
//    last place: peaking bands and second-order all-passes): N z and D z differ only
//    in their imaginary parts, and the real part is computed once, with dCos.
enum class SectionKind { Shared, Even, General };

struct SectionTerms {
    SectionKind kind;
    double nCos;           // b0 + b2
    double nConst;         // b1
    double nSin;           // b0 - b2
    double nSin2;          // (b0 - b2)^2
    double dCos;           // 1 + a2
    double dConst;         // a1
    double dSin;           // 1 - a2
    double dSin2;          // (1 - a2)^2
    double sinProduct;     // (b0 - b2)(1 - a2)
    double sinDifference;  // (b0 - b2) - (1 - a2)
};

SectionTerms MakeSectionTerms(const Section& s);

// Bilinear-transform sections; K = tan(pi * frequency / 48000).
Section SecondOrderHighPass(double K, double damping);
Section SecondOrderLowPass(double K, double damping);
Section FirstOrderHighPass(double K, double g);
Section FirstOrderLowPass(double K, double g);

}  // namespace filter
