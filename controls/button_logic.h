// State, layout, hit tests, click rules and frame choice of the image button (CGDI_Button),
// without a window.
#pragma once

#include "controls/control_types.h"

#include <QString>

// Alignment flags shared by the label and the button.
inline constexpr int ALIGN_CENTER = 0x01;
inline constexpr int ALIGN_RIGHT = 0x02;
inline constexpr int ALIGN_VCENTER = 0x04;
inline constexpr int ALIGN_BOTTOM = 0x08;
inline constexpr int ALIGN_SINGLE_LINE = 0x20;

// Frames of a button strip.
inline constexpr int FRAME_NORMAL = 0;
inline constexpr int FRAME_ON = 1;
inline constexpr int FRAME_HOVER = 2;
inline constexpr int FRAME_DISABLED = 3;

// Check types.
inline constexpr signed char CHECK_PUSH = 0;
inline constexpr signed char CHECK_OFF = 1;
inline constexpr signed char CHECK_ON = 2;

// What a mouse event changed, for the window to act on.
struct ButtonEffect {
    bool notify = false;   // post the click notification
    bool capture = false;  // start hover tracking
    bool release = false;  // end hover tracking
    bool handCursor = false;
    bool arrowCursor = false;
    bool repaint = false;
};

struct ButtonState {
    QString m_strCaption;
    float m_fFontSize = 12.0f;
    int m_nAlign = 0;
    RectF m_rcfText;
    QString m_strFace = QStringLiteral("宋体");
    ARGB m_crCaption = 0xFF000000;
    int m_nFontStyle = 0;
    int m_nTextHint = -1;
    ARGB m_crNormal = 0xFF000000;
    ARGB m_crChecked = 0xFF000000;
    int m_nFrame = 0;
    int m_nHoverFrame = 2;
    int m_nFrameCount = 4;
    RECT m_rcLayout;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    int m_nIndex = 0;
    int m_bHover = 0;
    int m_bPressed = 0;
    int m_bClickable = 1;
    int m_bCaptured = 0;
    BYTE m_bSkinned = 0;
    BYTE m_bLayoutDone = 0;
    BYTE m_bComposed = 0;
    signed char m_nCheck = 0;
    BYTE m_bShow = 1;
    BYTE m_bEnable = 1;

    // What a new strip of imageWidth does on a client of clientW x clientH: records the
    // layout rectangle and, for a positive client width, the frame count (at least one
    // frame, so that a button wider than its strip shows the whole strip).
    void SetImageGeometry(int clientW, int clientH, int imageWidth, bool loaded);
    // Scale factors at layout; without a strip the layout rectangle follows the client.
    void Layout(int clientW, int clientH, int imageW, int imageH, bool hasImage);
    // Caption rectangle before measuring (step 4 of the layout).
    RectF CaptionBox() const;
    // Caption rectangle after measuring the caption in CaptionBox().
    RectF PlaceCaption(RectF box, double measuredW, double measuredH) const;

    void SetCheckType(signed char type);
    void ToggleCheck();
    // Window state changes.
    void OnEnable(bool enable);
    void OnKillFocus();

    RECT HitRect() const;
    RECT HoverRect(int clientW, int clientH) const;

    // Mouse input, only while shown and enabled (checked by the callers of the window).
    ButtonEffect Move(int x, int y, int clientW, int clientH);
    ButtonEffect Press(int x, int y);
    ButtonEffect Release(int x, int y, int clientW, int clientH);

    // Frame to draw (a frame at or above the count is reset to 0) and the hover frame laid
    // over it, -1 for none.
    int FrameToDraw();
    int HoverFrameToDraw() const;
    // Caption colour for the check type (unchanged for other check types).
    ARGB CaptionColour();
    // Source rectangle of a frame in a strip of imageW x imageH.
    RectF FrameSource(int frame, int imageW, int imageH) const;
};
