// A drag of a control is one edit, however many steps it reports: every parameter it writes,
// the edited one and those of the channels linked with it, keeps the value it held before the
// drag. A control dragged back to where it began gives them all back, so that a drag that
// ends where it began changes nothing on the unit, here or on a linked channel. A channel
// that follows by the difference (the link letters) takes the drag's net change from what it
// held before the drag, clamped once, not the sum of the steps each clamped on its own.
//
// The page that handles a control's report enters the drag (EditGestureScope) around the
// stores it leads to; the writers (the main window's store and copy to linked channels, the
// link letters) note each parameter before they first write it. Outside a drag nothing is
// noted: every step of the wheel or a key, every commit of a box, is an edit of its own.
//
// UI thread only.
#pragma once

#include "platform/win_types.h"

#include <cstdint>
#include <vector>

class EditGesture {
public:
    // Enters a drag: `control` and its `press` (a count the control raises with every press)
    // name it, and a drag other than the one noted last starts with nothing noted. `back`:
    // the control shows again the value it had at the press.
    void EnterDrag(const void* control, int press, bool back);
    // Leaves it: what follows is no part of the drag until it is entered again.
    void Leave();
    bool InDrag() const { return m_bActive; }
    // The control is back at its press (only inside a drag).
    bool Back() const { return m_bActive && m_bBack; }

    // Inside a drag, notes what parameter `param` holds now, unless it was noted before in
    // this drag; `source` is the edited parameter whose change it follows (param itself for
    // the edited one). Nothing outside a drag or for a number outside the table.
    void Note(int param, int source);
    // What the parameter held before the drag first wrote it; false when not noted (or
    // outside a drag).
    bool Before(int param, std::uint16_t* value) const;
    // True inside a drag when the edited parameter holds again what it held before the drag.
    bool SourceBack(int source) const;
    // Gives every parameter that followed `source` in this drag the value it held before,
    // marked for sending and reported to `notify` (NOTIFY_PARAM) when it differs now.
    // Returns the parameters that followed it.
    std::vector<int> RestoreFollowers(int source, HWND notify);

private:
    struct Held {
        int param;
        int source;
        std::uint16_t before;
    };
    const Held* Find(int param) const;

    bool m_bActive = false;
    bool m_bBack = false;
    const void* m_control = nullptr;
    int m_nPress = 0;
    std::vector<Held> m_held;
};

// The one gesture of the program's windows.
EditGesture& TheEditGesture();

// Enters a drag for the stores of one report of a control and leaves it at the end of the
// scope; `dragging` false (a step, a commit) enters nothing.
class EditGestureScope {
public:
    EditGestureScope(bool dragging, const void* control, int press, bool back)
    {
        if (dragging)
            TheEditGesture().EnterDrag(control, press, back);
    }
    // A control that counts its presses itself (a fader, knob or slider).
    template <class Control>
    explicit EditGestureScope(const Control& control)
        : EditGestureScope(control.Dragging(), &control, control.PressCount(), control.BackAtPress())
    {
    }
    ~EditGestureScope() { TheEditGesture().Leave(); }
    EditGestureScope(const EditGestureScope&) = delete;
    EditGestureScope& operator=(const EditGestureScope&) = delete;
};

// The value to store for parameter `param` whose control gives `value`: inside a drag whose
// control is back at its press, what the parameter held before the drag (the control may not
// show that value exactly); otherwise `value`.
std::uint16_t GestureValue(int param, std::uint16_t value);
