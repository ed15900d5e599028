// The link's message boxes: OK boxes on the main window with the window's title.
#pragma once

#include "text/lang_text.h"

#include <string>

void LinkBox(const LangText& text);
void LinkBox(const std::string& text);
// A text that names something ("%s" in every language), in the UI language filled with `name`.
std::string FilledText(const LangText& text, const std::string& name);
void LinkBox(const LangText& text, const std::string& name);
