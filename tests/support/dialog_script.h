// Helpers of the dialog tests: a modal run driven by a script, message boxes recorded and
// answered from a queue, and screenshots saved as test artefacts.
#pragma once

#include "platform/message_box_host.h"
#include "platform/ui/dialog.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace dlgtest {

// Runs the dialog modally; the script runs once it is shown and must end it.
inline int RunModal(CDialog& dialog, const std::function<void(CDialog&)>& script)
{
    CDialog::SetModalHookForTesting(script);
    const int result = dialog.DoModal();
    CDialog::SetModalHookForTesting(nullptr);
    return result;
}

// Lets the window system show and paint what is pending.
inline void Settle() { ev::Pump(3); }

// Records every box and answers from a queue (IDOK, or IDYES for yes/no boxes, when empty).
class Boxes : public MessageBoxHost {
public:
    Boxes() { SetMessageBoxHost(this); }
    ~Boxes() override { SetMessageBoxHost(nullptr); }

    int Show(const MessageBoxRequest& r) override
    {
        std::function<void()> during;
        std::function<int(const MessageBoxRequest&)> with;
        int answer = 0;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_boxes.push_back(r);
            if (!m_answers.empty()) {
                answer = m_answers.front();
                m_answers.pop_front();
            }
            during = onShow;
            with = answerWith;
        }
        if (during)
            during();
        if (answer)
            return answer;
        if (with)
            return with(r);
        return (r.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    }
    void Answer(int answer)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_answers.push_back(answer);
    }
    std::vector<MessageBoxRequest> All()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_boxes;
    }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> out;
        for (const auto& b : All())
            out.push_back(b.text);
        return out;
    }
    int Count(const std::string& text)
    {
        int n = 0;
        for (const auto& t : Texts())
            n += t == text;
        return n;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_boxes.clear();
    }
    std::function<void()> onShow;  // runs while a box is "open" (on the calling thread)
    // Answers a box the queue has no answer for (set it before boxes come; it runs on the
    // calling thread, without the host's lock held).
    std::function<int(const MessageBoxRequest&)> answerWith;

private:
    std::mutex m_lock;
    std::vector<MessageBoxRequest> m_boxes;
    std::deque<int> m_answers;
};

inline bool SaveShot(QWidget& w, const char* name)
{
    QDir().mkpath(ORVAN_TEST_OUTPUT_DIR);
    return w.grab().toImage().save(QString(ORVAN_TEST_OUTPUT_DIR "/") + name + ".png");
}

}  // namespace dlgtest
