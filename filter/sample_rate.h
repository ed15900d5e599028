// The processor's sample rate and the angle of a frequency at that rate.
#pragma once

namespace filter {

inline constexpr double kSampleRate = 48000.0;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kPi = 3.141592653589793;

// Angle per sample of a frequency in Hz: 2 pi f / 48000.
inline double AngularFrequency(double hz) { return kTwoPi * hz / kSampleRate; }

}  // namespace filter
