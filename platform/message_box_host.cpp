#include "platform/message_box_host.h"

#include <atomic>

namespace {
std::atomic<MessageBoxHost*> g_host{nullptr};
}

void SetMessageBoxHost(MessageBoxHost* host) { g_host.store(host, std::memory_order_release); }

int ShowMessageBox(const MessageBoxRequest& request)
{
    MessageBoxHost* host = g_host.load(std::memory_order_acquire);
    if (host)
        return host->Show(request);
    switch (request.type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    default:
        return IDOK;
    }
}
