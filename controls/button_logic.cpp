/*
 * Keeps the image button's state and turns layout, mouse and enable events into field changes plus
 * a ButtonEffect that the window acts on. SetImageGeometry and Layout fix the frame count, layout
 * rectangle and scale factors that the hit tests, caption box and frame source all read. Move,
 * Press and Release share the pressed and captured flags, so a press followed by a release toggles
 * the check and updates hover. Every change that alters the look clears m_bComposed so the next
 * paint composes again.
 */
#include "controls/button_logic.h"

void ButtonState::SetImageGeometry(int clientW, int clientH, int imageWidth, bool loaded)
{
    m_rcLayout = RECT{0, 0, clientW, clientH};
    if (loaded && clientW > 0) {
        // A 320-wide strip on an 80-wide client gives 4 frames; a 60-wide strip gives 0, raised to
        // 1.
        m_nFrameCount = imageWidth / clientW;
        if (m_nFrameCount < 1)
            m_nFrameCount = 1;
    }
    m_bSkinned = 1;
    m_bComposed = 0;
}

void ButtonState::Layout(int clientW, int clientH, int imageW, int imageH, bool hasImage)
{
    if (hasImage && imageW > 0 && imageH > 0) {
        // Scales one frame's width to the client: 4 frames, client 100, strip 320 gives 4 * 100 /
        // 320 = 1.25.
        m_fScaleX = static_cast<float>(m_nFrameCount) * clientW / static_cast<float>(imageW);
        m_fScaleY = static_cast<float>(clientH) / static_cast<float>(imageH);
    } else {
        m_fScaleX = 1.0f;
        m_fScaleY = 1.0f;
        m_rcLayout = RECT{0, 0, clientW, clientH};
    }
    m_bLayoutDone = 1;
}

RectF ButtonState::CaptionBox() const
{
    RectF r;
    r.x = m_rcLayout.left * static_cast<double>(m_fScaleX);
    // One pixel comes off the width and height, so a 80 x 20 layout at scale 1 gives a 79 x 19
    // box.
    r.w = RectWidth(m_rcLayout) * static_cast<double>(m_fScaleX) - 1;
    r.y = m_rcLayout.top * static_cast<double>(m_fScaleY);
    r.h = RectHeight(m_rcLayout) * static_cast<double>(m_fScaleY) - 1;
    return r;
}

RectF ButtonState::PlaceCaption(RectF r, double measuredW, double measuredH) const
{
    if (m_nAlign & ALIGN_SINGLE_LINE) {
        if (m_nAlign & ALIGN_VCENTER) {
            // Vertical placement counts from the box height, not from r.y: height 20 and measured
            // 12 give y 4. It applies only to single-line captions.
            r.y = (r.h - measuredH) / 2;
            r.h = measuredH;
        }
        if (m_nAlign & ALIGN_BOTTOM) {
            r.y = r.h - measuredH;
            r.h = measuredH;
        }
    }
    if (m_nAlign & ALIGN_CENTER) {
        r.x = (r.w - measuredW) / 2;
        r.w = measuredW;
    }
    return r;
}

void ButtonState::SetCheckType(signed char type)
{
    m_nCheck = type;
    m_nFrame = (type == CHECK_ON) ? FRAME_ON : FRAME_NORMAL;
    m_bComposed = 0;
    m_bPressed = 0;
}

void ButtonState::ToggleCheck()
{
    if (m_nCheck == CHECK_OFF) {
        m_nCheck = CHECK_ON;
        m_nFrame = FRAME_ON;
    } else if (m_nCheck == CHECK_ON) {
        m_nCheck = CHECK_OFF;
        m_nFrame = FRAME_NORMAL;
    }
    m_bComposed = 0;
    m_bPressed = 0;
}

void ButtonState::OnEnable(bool enable)
{
    m_bEnable = enable ? 1 : 0;
    m_nFrame = !enable ? FRAME_DISABLED : (m_nCheck == CHECK_ON ? FRAME_ON : FRAME_NORMAL);
    if (m_bSkinned) {
        m_bHover = 0;
        m_bPressed = 0;
        m_bComposed = 0;
    }
}

void ButtonState::OnKillFocus()
{
    m_bHover = 0;
    m_bComposed = 0;
}

RECT ButtonState::HitRect() const
{
    return RECT{TruncToInt(m_rcLayout.left * m_fScaleX), TruncToInt(m_rcLayout.top * m_fScaleY),
                TruncToInt(m_rcLayout.right * m_fScaleX), TruncToInt(m_rcLayout.bottom * m_fScaleY)};
}

RECT ButtonState::HoverRect(int clientW, int clientH) const
{
    RECT r = HitRect();
    // Keeps the hover rectangle one pixel inside the client, so a 0,0,80,20 hit rectangle on an 80
    // x 20 client becomes 1,1,79,19 and the outermost pixels count as outside.
    if (r.left <= 0)
        r.left = 1;
    if (r.top <= 0)
        r.top = 1;
    if (r.right >= clientW)
        r.right = clientW - 1;
    if (r.bottom >= clientH)
        r.bottom = clientH - 1;
    return r;
}

ButtonEffect ButtonState::Move(int x, int y, int clientW, int clientH)
{
    ButtonEffect e;
    // While pressed, hover and capture stay as they are until Release.
    if (m_bPressed)
        return e;
    if (PtInRect(HoverRect(clientW, clientH), x, y)) {
        // Capture and repaint happen only on entry; later moves inside only ask for the hand
        // cursor.
        if (!m_bCaptured) {
            m_bHover = 1;
            e.capture = true;
            m_bComposed = 0;
            e.repaint = true;
            m_bCaptured = 1;
        }
        e.handCursor = true;
    } else if (m_bCaptured) {
        m_bHover = 0;
        e.release = true;
        m_bComposed = 0;
        e.repaint = true;
        m_bCaptured = 0;
        e.arrowCursor = true;
    }
    return e;
}

ButtonEffect ButtonState::Press(int x, int y)
{
    ButtonEffect e;
    if (!m_bClickable)
        return e;
    m_bComposed = 0;
    // The press registers only inside the hit rectangle, yet a repaint is asked for either way.
    if (PtInRect(HitRect(), x, y)) {
        e.handCursor = true;
        m_bPressed = 1;
    }
    e.repaint = true;
    return e;
}

ButtonEffect ButtonState::Release(int x, int y, int clientW, int clientH)
{
    ButtonEffect e;
    if (!m_bClickable)
        return e;
    if (m_bPressed) {
        // A press inside counts wherever the pointer is released.
        ToggleCheck();
        m_bHover = 0;
        e.notify = true;
    }
    // Hover and capture follow the release point through Move, which now runs since m_bPressed was
    // cleared by ToggleCheck.
    const ButtonEffect moved = Move(x, y, clientW, clientH);
    e.capture = moved.capture;
    e.release = moved.release;
    e.handCursor = moved.handCursor;
    e.arrowCursor = moved.arrowCursor;
    e.repaint = e.repaint || moved.repaint || e.notify;
    // Push buttons keep their current caption colour and frame here.
    if (m_nCheck == CHECK_OFF) {
        m_crCaption = m_crNormal;
        m_nFrame = FRAME_NORMAL;
    } else if (m_nCheck == CHECK_ON) {
        m_crCaption = m_crChecked;
        m_nFrame = FRAME_ON;
    }
    m_bPressed = 0;
    return e;
}

int ButtonState::FrameToDraw()
{
    // An out-of-range frame is reset in place, e.g. FRAME_DISABLED (3) on a two-frame strip
    // becomes 0.
    if (m_nFrame >= m_nFrameCount || m_nFrame < 0)
        m_nFrame = 0;
    return m_nFrame;
}

int ButtonState::HoverFrameToDraw() const
{
    if (m_bEnable && m_bHover && m_nHoverFrame < m_nFrameCount && m_nHoverFrame >= 0)
        return m_nHoverFrame;
    return -1;
}

ARGB ButtonState::CaptionColour()
{
    if (m_nCheck == CHECK_PUSH || m_nCheck == CHECK_OFF)
        m_crCaption = m_crNormal;
    else if (m_nCheck == CHECK_ON)
        m_crCaption = m_crChecked;
    return m_crCaption;
}

RectF ButtonState::FrameSource(int frame, int imageW, int imageH) const
{
    const int count = m_nFrameCount > 0 ? m_nFrameCount : 1;
    const int frameW = imageW / count;
    // Frames sit side by side: frame 2 in a 320-wide strip of 4 gives x 160, width 80.
    return RectF{static_cast<double>(frame * frameW), 0, static_cast<double>(frameW), static_cast<double>(imageH)};
}
