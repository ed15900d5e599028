// The texts of the About box in a language.
#pragma once

#include <optional>
#include <string>

inline constexpr int PROGRAM_BUILD_NUMBER = 9391;

std::string AboutCaption(int lang);
// "Device version TALO XR480-V<version>" with the version word the unit told; without one
// (no unit connected, or it has not told it) the line says so and shows no number.
std::string AboutDeviceLine(int lang, std::optional<int> deviceVersion);
// "Software version TALO XR480-V3.9391".
std::string AboutSoftwareLine(int lang);
// When the program was built: "Build 2024-03-05 14:07:09" with the word in the language.
std::string AboutBuildLine(int lang);
// The compiler's date ("Mar  5 2024") and time ("14:07:09") as "2024-03-05 14:07:09";
// a date of another form is kept as it is.
std::string BuildStamp(const char* date, const char* time);
