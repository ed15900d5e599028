// The progress window as the link thread sees it. The window itself belongs to the UI
// thread; its sink marshals every call there, in call order.
#pragma once

#include "text/lang_text.h"

#include <string>

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // Maximum := max, position 0 (drawn with the previous format), show, then the format.
    virtual void Show(int max, const std::string& format) = 0;
    virtual void SetPos(int position) = 0;
    virtual void Hide() = 0;
};

void SetProgressSink(ProgressSink* sink);

// The link's calls; each does nothing once the link is stopping. Hide also posts
// NOTIFY_PROGRESS_HIDDEN to the main window.
void ProgressShow(int max, const std::string& format);
void ProgressShow(int max, const LangText& format, const char* suffix = "");
void ProgressAdvance(int position);
void ProgressHide();

// The progress text: format with its one "%W.Pf" conversion given percent (and "%%" as
// "%"), independent of the process locale. A format without a conversion stays as it is.
std::string FormatProgressText(const std::string& format, double percent);
// Pixels of the bar picture uncovered for a position: 27 when empty, 516 when full.
int ProgressBarWidth(int position, int max);
