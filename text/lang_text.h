// One user text in the three languages of the program, and the language in use.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr int LANG_ZH_CN = 0;  // simplified Chinese
inline constexpr int LANG_ZH_TW = 1;  // traditional Chinese
inline constexpr int LANG_EN = 2;     // English
inline constexpr int LANG_COUNT = 3;

// The three strings of one text, UTF-8, indexed by LANG_*. An aggregate, so a window keeps
// its own texts as  constexpr LangText kTitle{"简", "繁", "English"};
struct LangText {
    const char* text[LANG_COUNT];

    // The string of a language; a value outside 0..2 picks English.
    constexpr const char* operator[](int lang) const { return text[(lang >= 0 && lang < LANG_COUNT) ? lang : LANG_EN]; }
    // The string of the current language (g_Language at the moment of the call).
    const char* Get() const;
};

// The UI language, LANG_ZH_CN, LANG_ZH_TW or LANG_EN. Written by the UI thread (at start and by
// the language commands), read by any thread.
extern std::atomic<std::int8_t> g_Language;

// g_Language as an index that is always 0..2.
int CurrentLanguage();
// The language id of message boxes and file dialogs for a language: 0x0804, 0x0404, else 0x0409.
int LanguageIdOf(int lang);
int CurrentLanguageId();
