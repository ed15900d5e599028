/*
 * Builds the About box's lines in the language `lang`. Each line is a prefix from a three-language
 * table joined with the product name and a number. The build line turns the compiler's date into
 * year-month-day form through BuildStamp.
 */
#include "app/about_texts.h"

#include "text/lang_text.h"

#include <charconv>
#include <string_view>

namespace {

constexpr char kProduct[] = "TALO XR480";
constexpr LangText kCaption{"关于", "關於", "About"};
constexpr LangText kDevice{"设备版本 ", "設備版本 ", "Device version "};
constexpr LangText kDeviceNotTold{"(设备未报告)", "(設備未報告)", "(not reported by a unit)"};
constexpr LangText kSoftware{"软件版本 ", "軟件版本 ", "Software version "};
constexpr LangText kBuild{"编译日期 ", "編譯日期 ", "Build "};

// Formats the number without locale or terminator: to_chars writes at most 11 characters for an
// int, and the string takes the range up to r.ptr.
std::string Number(int n)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof(buf), n);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string AboutCaption(int lang) { return kCaption[lang]; }

std::string AboutDeviceLine(int lang, std::optional<int> deviceVersion)
{
    if (!deviceVersion)
        return std::string(kDevice[lang]) + kDeviceNotTold[lang];
    return std::string(kDevice[lang]) + kProduct + "-V" + Number(*deviceVersion);
}

std::string AboutSoftwareLine(int lang)
{
    return std::string(kSoftware[lang]) + kProduct + "-V3." + Number(PROGRAM_BUILD_NUMBER);
}

std::string BuildStamp(const char* date, const char* time)
{
    static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const std::string_view d(date);
    // Only an 11-character date such as "Mar  5 2024" is parsed, and at % 3 rejects a match that
    // straddles two month names, such as "arA". Worked: "Mar  5 2024" gives at 6, so month 3, and
    // the day " 5" is padded to "05", giving "2024-03-05".
    const std::size_t at = d.size() == 11 ? kMonths.find(d.substr(0, 3)) : std::string_view::npos;
    if (at == std::string_view::npos || at % 3 != 0)
        return std::string(d) + " " + time;
    std::string out(d.substr(7, 4));
    out += '-';
    const int month = static_cast<int>(at / 3) + 1;
    out += static_cast<char>('0' + month / 10);
    out += static_cast<char>('0' + month % 10);
    out += '-';
    out += d[4] == ' ' ? '0' : d[4];
    out += d[5];
    return out + " " + time;
}

std::string AboutBuildLine(int lang) { return std::string(kBuild[lang]) + BuildStamp(__DATE__, __TIME__); }
