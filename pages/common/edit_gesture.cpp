/*
 * Records, for one drag of a control, the value each parameter held before the drag first wrote
 * it. EnterDrag and Leave bracket each report. Note keeps a parameter's first value.
 * RestoreFollowers and GestureValue hand those values back when the control returns to its press.
 * All of this state sits in one function-local instance.
 */
#include "pages/common/edit_gesture.h"

#include "device/link/link_messages.h"
#include "device/params/param_store.h"
#include "platform/messages.h"

namespace {

bool InTable(int param) { return param >= 0 && param < PARAM_TABLE_SIZE; }

std::uint16_t Value(int param) { return g_Param[param].value.load(std::memory_order_relaxed); }

}  // namespace

void EditGesture::EnterDrag(const void* control, int press, bool back)
{
    // The same control and press resume the drag with its notes kept; another control or a new
    // press starts with an empty list.
    if (control != m_control || press != m_nPress) {
        m_control = control;
        m_nPress = press;
        m_held.clear();
    }
    m_bActive = true;
    m_bBack = back;
}

void EditGesture::Leave()
{
    m_bActive = false;
    m_bBack = false;
}

const EditGesture::Held* EditGesture::Find(int param) const
{
    for (const Held& h : m_held)
        if (h.param == param)
            return &h;
    return nullptr;
}

void EditGesture::Note(int param, int source)
{
    // Only a parameter's first note counts, so its value from before the drag survives every later
    // step.
    if (!m_bActive || !InTable(param) || Find(param))
        return;
    m_held.push_back(Held{param, source, Value(param)});
}

bool EditGesture::Before(int param, std::uint16_t* value) const
{
    if (!m_bActive)
        return false;
    const Held* h = Find(param);
    if (!h)
        return false;
    *value = h->before;
    return true;
}

bool EditGesture::SourceBack(int source) const
{
    std::uint16_t before = 0;
    return InTable(source) && Before(source, &before) && Value(source) == before;
}

std::vector<int> EditGesture::RestoreFollowers(int source, HWND notify)
{
    std::vector<int> followers;
    if (!m_bActive)
        return followers;
    for (const Held& h : m_held) {
        // Only parameters that followed source count, not source itself. Followers already back at
        // their old value are listed but neither written nor reported.
        if (h.source != source || h.param == source)
            continue;
        followers.push_back(h.param);
        if (Value(h.param) == h.before)
            continue;
        MarkAndStore(h.param, h.before);
        PostMessage(notify, WM_PARAM_NOTIFY, NOTIFY_PARAM, h.param);
    }
    return followers;
}

EditGesture& TheEditGesture()
{
    static EditGesture gesture;
    return gesture;
}

std::uint16_t GestureValue(int param, std::uint16_t value)
{
    const EditGesture& g = TheEditGesture();
    std::uint16_t before = 0;
    // Outside a drag, or when the control is not back at its press, the control's own value
    // stands.
    if (g.Back() && g.Before(param, &before))
        return before;
    return value;
}
