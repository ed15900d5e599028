/*
 * Forwards the link thread's progress calls to a sink the UI installs, dropping them once the link
 * stops running. It also formats the progress text and computes the bar width. FormatProgressText
 * copies the format and replaces each "%W.Pf" with the percent, using to_chars so that the process
 * locale has no effect.
 */
#include "device/link/progress.h"

#include "device/link/link_messages.h"
#include "device/link/link_notify.h"
#include "device/link/link_state.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>

namespace {
std::atomic<ProgressSink*> g_sink{nullptr};
}

void SetProgressSink(ProgressSink* sink) { g_sink.store(sink); }

void ProgressShow(int max, const std::string& format)
{
    ProgressSink* sink = g_sink.load();
    // No sink until SetProgressSink is called; a stopping link leaves the window alone.
    if (sink && g_LinkRunning)
        sink->Show(max, format);
}

void ProgressShow(int max, const LangText& format, const char* suffix)
{
    ProgressShow(max, std::string(format.Get()) + suffix);
}

void ProgressAdvance(int position)
{
    ProgressSink* sink = g_sink.load();
    if (sink && g_LinkRunning)
        sink->SetPos(position);
}

void ProgressHide()
{
    if (!g_LinkRunning)
        return;
    if (ProgressSink* sink = g_sink.load())
        sink->Hide();
    // The main window is told only when the hide happened while the link ran.
    PostLinkNotify(NOTIFY_PROGRESS_HIDDEN, 0);
}

std::string FormatProgressText(const std::string& format, double percent)
{
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        // "%%" becomes a single "%" and both characters are consumed.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[width][.precision]f
        std::size_t j = i + 1;
        int width = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9')
            width = width * 10 + (format[j++] - '0');
        // Default precision 6, as in printf; a bare "." gives precision 0.
        int precision = 6;
        if (j < format.size() && format[j] == '.') {
            precision = 0;
            ++j;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9')
                precision = precision * 10 + (format[j++] - '0');
        }
        // Anything that is not a complete conversion keeps its "%" literally, and scanning resumes
        // right after it.
        if (j >= format.size() || format[j] != 'f') {
            out += format[i];
            continue;
        }
        char buf[64];
        // Precision is capped at 20, which keeps the output within buf.
        const auto r = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::fixed, std::min(precision, 20));
        std::string number(buf, r.ptr);
        // Width pads on the left with spaces, e.g. "%5.1f" with 7.5 gives " 7.5".
        if (static_cast<int>(number.size()) < width)
            number.insert(0, static_cast<std::size_t>(width) - number.size(), ' ');
        out += number;
        // The loop's ++i then steps past the 'f'.
        i = j;
    }
    return out;
}

int ProgressBarWidth(int position, int max)
{
    if (max <= 0)
        return 27;
    const int clamped = std::clamp(position, 0, max);
    // Spans 27 to 516 pixels; e.g. position 50 of 100 gives 50*489/100+27 = 271.5, truncated to
    // 271.
    return static_cast<int>(clamped * 489.0 / max + 27);
}
