#include "app/about_texts.h"

#include "text/lang_text.h"

#include <charconv>

namespace {

constexpr char kProduct[] = "TALO XR480";
constexpr LangText kCaption{"关于", "關於", "About"};
constexpr LangText kDevice{"设备版本 ", "設備版本 ", "Device version "};
constexpr LangText kSoftware{"软件版本 ", "軟件版本 ", "Software version "};

std::string Number(int n)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof(buf), n);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string AboutCaption(int lang) { return kCaption[lang]; }

std::string AboutDeviceLine(int lang, int deviceVersion)
{
    return std::string(kDevice[lang]) + kProduct + "-V" + Number(deviceVersion);
}

std::string AboutSoftwareLine(int lang)
{
    return std::string(kSoftware[lang]) + kProduct + "-V3." + Number(PROGRAM_BUILD_NUMBER);
}

std::string AboutBuildLine() { return "Build " __DATE__ " " __TIME__; }
