/*
 * Keeps the UI language in g_Language and turns it into a text's string or a dialog language id,
 * treating any stored value outside 0..2 as English.
 */
#include "text/lang_text.h"

#include "platform/win_types.h"

std::atomic<std::int8_t> g_Language{LANG_EN};

const char* LangText::Get() const { return (*this)[CurrentLanguage()]; }

int CurrentLanguage()
{
    const int lang = g_Language.load(std::memory_order_relaxed);
    return (lang >= 0 && lang < LANG_COUNT) ? lang : LANG_EN;
}

int LanguageIdOf(int lang)
{
    switch (lang) {
    case LANG_ZH_CN:
        return LANGID_ZH_CN;
    case LANG_ZH_TW:
        return LANGID_ZH_TW;
    default:
        return LANGID_EN_US;
    }
}

int CurrentLanguageId() { return LanguageIdOf(CurrentLanguage()); }
