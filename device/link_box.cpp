/*
 * Shows an OK message box over the main window, with the program's fixed caption and the language
 * currently chosen.
 */
#include "device/link_box.h"

#include "device/link_state.h"
#include "platform/message_box_host.h"
#include "text/lang_text.h"

void LinkBox(const std::string& text)
{
    MessageBoxRequest r;
    r.owner = g_pMainWnd.load();
    r.text = text;
    r.caption = "TALO XR480";
    r.type = MB_OK;
    r.languageId = CurrentLanguageId();
    ShowMessageBox(r);
}

void LinkBox(const LangText& text) { LinkBox(std::string(text.Get())); }
