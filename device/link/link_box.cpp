/*
 * Shows the link's messages as OK boxes. A LangText is taken in the UI language. FilledText puts
 * `name` in place of the first "%s" and leaves a text without one unchanged.
 */
#include "device/link/link_box.h"

#include "text/message_boxes.h"

void LinkBox(const std::string& text) { ShowMessage(MB_OK, text); }

void LinkBox(const LangText& text) { LinkBox(std::string(text.Get())); }

std::string FilledText(const LangText& text, const std::string& name)
{
    std::string filled = text.Get();
    if (const auto at = filled.find("%s"); at != std::string::npos)
        filled.replace(at, 2, name);
    return filled;
}

void LinkBox(const LangText& text, const std::string& name) { LinkBox(FilledText(text, name)); }
