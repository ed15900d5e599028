#include "platform/ui/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

std::thread& WarmUpThread()
{
    static std::thread thread;
    return thread;
}

}  // namespace

void StartFontWarmUp()
{
    std::thread& thread = WarmUpThread();
    if (thread.joinable())
        return;
    // FcInit is safe to race with the toolkit's own call: the first configuration to be
    // loaded is the one kept.
    thread = std::thread([] { FcInit(); });
}

void FinishFontWarmUp()
{
    std::thread& thread = WarmUpThread();
    if (thread.joinable())
        thread.join();
}
