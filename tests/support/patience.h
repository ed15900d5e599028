// How long the tests wait for what they expect before they give up.
//
// A wait ends as soon as its condition holds, so its limit costs nothing when the test
// passes. The limit a test names is what its scenario may take on an idle machine; every
// wait gives up only after kPatience times that, so that a loaded machine (a second suite
// beside this one, a busy build host), where the windows and the link run many times slower,
// does not fail a test that would pass.
#pragma once

#include <chrono>

namespace testsupport {

inline constexpr int kPatience = 5;

inline std::chrono::milliseconds Patient(std::chrono::milliseconds limit) { return limit * kPatience; }

}  // namespace testsupport
