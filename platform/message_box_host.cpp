#include "platform/message_box_host.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<MessageBoxHost*> g_host{nullptr};

struct SafeAnswer {
    int id;
    const char* name;
};

// The button that changes nothing: No or Cancel where the box has one, Abort for the one box
// that has neither, else OK.
SafeAnswer SafeAnswerFor(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
        return {IDNO, "No"};
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
    case MB_CANCELTRYCONTINUE:
        return {IDCANCEL, "Cancel"};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, "Abort"};
    default:
        return {IDOK, "OK"};
    }
}

// The box's words on one line: line breaks become spaces.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}
}  // namespace

void SetMessageBoxHost(MessageBoxHost* host) { g_host.store(host, std::memory_order_release); }

int ShowMessageBox(const MessageBoxRequest& request)
{
    MessageBoxHost* host = g_host.load(std::memory_order_acquire);
    if (host)
        return host->Show(request);
    const SafeAnswer answer = SafeAnswerFor(request.type);
    const std::string line = "Orvan: no message box can be shown; answered " + std::string(answer.name) + " to \"" +
                             OneLine(request.caption) + ": " + OneLine(request.text) + "\"\n";
    std::fputs(line.c_str(), stderr);
    return answer.id;
}
