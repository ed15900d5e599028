/*
 * Turns a locale name such as "zh_TW.UTF-8" into a Windows locale id by splitting off the language
 * and territory and matching both against a fixed table, then maps that id to one of the three UI
 * languages. At start, a valid ini value wins over the locale. At run time SwitchLanguage stores
 * the new language, persists it and announces it to the main window. Until SetStartLanguage runs,
 * g_Language keeps its initial English.
 */
#include "text/language.h"

#include "platform/ini_settings.h"
#include "platform/messages.h"
#include "text/lang_text.h"
#include "text/text_messages.h"

#include <cstdlib>

namespace {

// One table row. A row with an empty territory is the fallback for its language when no territory
// row matches.
struct LocaleEntry {
    const char* language;
    const char* territory;  // empty: the neutral id of the language
    int id;
};

// Locale ids as Windows gives them.
constexpr LocaleEntry kLocales[] = {
    {"zh", "CN", 0x0804}, {"zh", "TW", 0x0404}, {"zh", "HK", 0x0C04}, {"zh", "SG", 0x1004}, {"zh", "MO", 0x1404},
    {"zh", "", 0x0004},

    {"en", "US", 0x0409}, {"en", "GB", 0x0809}, {"en", "AU", 0x0C09}, {"en", "CA", 0x1009}, {"en", "NZ", 0x1409},
    {"en", "IE", 0x1809}, {"en", "ZA", 0x1C09}, {"en", "IN", 0x4009}, {"en", "SG", 0x4809}, {"en", "HK", 0x3C09},
    {"en", "", 0x0009},

    {"ja", "JP", 0x0411}, {"ja", "", 0x0011},   {"ko", "KR", 0x0412}, {"ko", "", 0x0012},   {"de", "DE", 0x0407},
    {"de", "CH", 0x0807}, {"de", "AT", 0x0C07}, {"de", "", 0x0007},   {"fr", "FR", 0x040C}, {"fr", "BE", 0x080C},
    {"fr", "CA", 0x0C0C}, {"fr", "CH", 0x100C}, {"fr", "", 0x000C},   {"es", "ES", 0x0C0A}, {"es", "MX", 0x080A},
    {"es", "", 0x000A},   {"it", "IT", 0x0410}, {"it", "", 0x0010},   {"pt", "BR", 0x0416}, {"pt", "PT", 0x0816},
    {"pt", "", 0x0016},   {"ru", "RU", 0x0419}, {"ru", "", 0x0019},   {"nl", "NL", 0x0413}, {"nl", "", 0x0013},
    {"pl", "PL", 0x0415}, {"tr", "TR", 0x041F}, {"sv", "SE", 0x041D}, {"da", "DK", 0x0406}, {"fi", "FI", 0x040B},
    {"nb", "NO", 0x0414}, {"cs", "CZ", 0x0405}, {"hu", "HU", 0x040E}, {"el", "GR", 0x0408}, {"uk", "UA", 0x0422},
    {"ar", "SA", 0x0401}, {"he", "IL", 0x040D}, {"th", "TH", 0x041E}, {"vi", "VN", 0x042A}, {"id", "ID", 0x0421},
    {"ms", "MY", 0x043E},
};

// ASCII-only case folding that does not depend on the C locale, so lower-case languages and
// upper-case territories compare byte for byte with the table.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

int LocaleIdFromName(std::string_view name)
{
    // language[_territory][.codeset][@modifier]; '-' also separates.
    const std::size_t cut = name.find_first_of(".@");
    // Codeset and modifier go first, so "zh_TW.UTF-8@x" becomes "zh_TW".
    if (cut != std::string_view::npos)
        name = name.substr(0, cut);
    std::string language, territory;
    // With no separator, sep is npos and the whole name becomes the language.
    const std::size_t sep = name.find_first_of("_-");
    for (char c : name.substr(0, sep))
        language += Lower(c);
    if (sep != std::string_view::npos) {
        std::string_view rest = name.substr(sep + 1);
        // A script ("zh_Hant_TW") is skipped: the territory is the last part.
        const std::size_t last = rest.find_last_of("_-");
        if (last != std::string_view::npos)
            rest = rest.substr(last + 1);
        for (char c : rest)
            territory += Upper(c);
    }
    // Stays 0 when the language is absent or has no neutral row. For example, "C" folds to "c" and
    // matches nothing, and "pl_DE" finds "pl" but not the territory "DE".
    int neutral = 0;
    // Trace for "en_XX": no territory matches, the {"en", ""} row is remembered, and 0x0009 is
    // returned. A bare "zh" has an empty territory, which equals the neutral row's territory, so
    // it returns 0x0004 at once.
    for (const LocaleEntry& e : kLocales) {
        if (language != e.language)
            continue;
        if (territory == e.territory)
            return e.id;
        if (*e.territory == '\0')
            neutral = e.id;
    }
    return neutral;
}

std::string SystemLocaleName()
{
    // The first non-empty variable wins, and a variable set to an empty string counts as unset.
    // With none set, the empty result makes LocaleIdFromName return 0, which means English.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return v;
    }
    return {};
}

int SystemLocaleId() { return LocaleIdFromName(SystemLocaleName()); }

// Only these three ids pick Chinese. The other zh rows in kLocales (0x1004, 0x1404, 0x0004) and
// every unknown id, including 0, give English.
int LanguageFromLocaleId(int localeId)
{
    switch (localeId) {
    case 0x0804:
        return LANG_ZH_CN;
    case 0x0404:
    case 0x0C04:
        return LANG_ZH_TW;
    default:
        return LANG_EN;
    }
}

// For example, ini -1 with locale 0x0404 gives LANG_ZH_TW, while ini 2 gives English whatever the
// locale.
int ChooseStartLanguage(int iniValue, int localeId)
{
    if (iniValue >= 0 && iniValue < LANG_COUNT)
        return iniValue;
    return LanguageFromLocaleId(localeId);
}

void SetStartLanguage()
{
    const int lang = ChooseStartLanguage(ReadLanguageIni(), SystemLocaleId());
    g_Language.store(static_cast<std::int8_t>(lang), std::memory_order_relaxed);
}

void SwitchLanguage(int lang, HWND mainWnd)
{
    // A value out of range returns before anything is stored, written or posted.
    if (lang < 0 || lang >= LANG_COUNT)
        return;
    g_Language.store(static_cast<std::int8_t>(lang), std::memory_order_relaxed);
    // A failed write leaves the language switched for this run only.
    WriteLanguageIni(lang);
    // Posted rather than sent, so this returns before any window has changed its texts. The
    // refresh runs when the main window's queue reaches the message.
    PostMessage(mainWnd, WM_REFRESH_TEXT, 0, 0);
}
