/*
 * Holds a constant table from Windows face names to three substitute faces in order of preference.
 * The Chinese sans faces and their Latin-spelled names share one list, and the serif faces put a
 * serif face first. The dialog and Latin faces put the Latin face first.
 */
#include "app/font_substitutes.h"

#include <array>

namespace {

constexpr std::string_view kSans = "Noto Sans CJK SC";
constexpr std::string_view kSansTraditional = "Noto Sans CJK TC";
constexpr std::string_view kLatin = "DejaVu Sans";
constexpr std::string_view kSerif = "DejaVu Serif";
constexpr std::string_view kSerifCjk = "Noto Serif CJK SC";

constexpr std::array kFaces = {
    FontSubstitute{"微软雅黑", {kSans, kSansTraditional, kLatin}},
    FontSubstitute{"Microsoft YaHei", {kSans, kSansTraditional, kLatin}},
    FontSubstitute{"黑体", {kSans, kSansTraditional, kLatin}},
    FontSubstitute{"SimHei", {kSans, kSansTraditional, kLatin}},
    FontSubstitute{"宋体", {kSerifCjk, kSans, kLatin}},
    FontSubstitute{"SimSun", {kSerifCjk, kSans, kLatin}},
    FontSubstitute{"MS Shell Dlg", {kLatin, kSans, kSansTraditional}},
    FontSubstitute{"MS Shell Dlg 2", {kLatin, kSans, kSansTraditional}},
    FontSubstitute{"Arial", {kLatin, kSans, kSansTraditional}},
    FontSubstitute{"Times New Roman", {kSerif, kSerifCjk, kSans}},
};

}  // namespace

// The span points at a static table, so it stays valid for the whole run.
std::span<const FontSubstitute> FontSubstitutes() { return kFaces; }
