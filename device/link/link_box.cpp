#include "device/link/link_box.h"

#include "text/message_boxes.h"

void LinkBox(const std::string& text) { ShowMessage(MB_OK, text); }

void LinkBox(const LangText& text) { LinkBox(std::string(text.Get())); }
