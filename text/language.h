// Which language the program speaks: chosen at start from the language ini, else from the
// system locale, and switched at run time by the language commands.
#pragma once

#include "platform/win_types.h"

#include <string>
#include <string_view>

// The Windows locale id of a locale name such as "zh_TW.UTF-8" or "zh-HK" (language and
// territory; codeset and modifier ignored). A language without a known territory gives its
// neutral id; an unknown language, "C" and "POSIX" give 0.
int LocaleIdFromName(std::string_view name);
// The locale the program runs in: LC_ALL, else LC_MESSAGES, else LANG.
std::string SystemLocaleName();
int SystemLocaleId();

// 0x0804 gives simplified Chinese; 0x0404 and 0x0C04 traditional; every other id English.
int LanguageFromLocaleId(int localeId);
// The ini value when it is 0, 1 or 2; otherwise the locale decides.
int ChooseStartLanguage(int iniValue, int localeId);

// Sets g_Language from the language ini and the system locale. Writes nothing.
void SetStartLanguage();

// The language commands: set g_Language, store it in the language ini for the next start
// and post WM_REFRESH_TEXT (0, 0) to the main window. Other values than 0, 1, 2 are ignored.
void SwitchLanguage(int lang, HWND mainWnd);
