// A dialog stand-in for widget tests: a message window that records every notification
// its controls send or post.
#pragma once

#include "platform/ui/message_window.h"
#include "support/widget_events.h"

#include <QCoreApplication>

#include <vector>

// One message as the parent received it; the defaulted equality lets a test compare a whole
// recorded vector with EXPECT_EQ.
struct Notification {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const Notification&, const Notification&) = default;
};

// Lets gtest print a mismatching Notification readably instead of as raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Notification& n)
{
    return os << "{msg " << n.msg << ", wParam " << n.wParam << ", lParam " << n.lParam << "}";
}

class RecordingParent : public MessageWindow {
public:
    explicit RecordingParent(int w = 400, int h = 300) { resize(w, h); }
    std::vector<Notification> seen;
    // The answer OnMessage gives for every message, so a test can choose what a control gets back.
    LRESULT result = 1;

    std::vector<Notification> Take()
    {
        // The moved-from vector is valid but unspecified, so the clear that follows guarantees
        // seen starts empty.
        auto out = std::move(seen);
        seen.clear();
        return out;
    }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back({msg, wParam, lParam});
        return result;
    }
};
