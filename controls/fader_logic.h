// Value, geometry, stepping and drawing plan of the fader (CEQ_G_1), without a window.
#pragma once

#include "controls/control_types.h"

#include <vector>

// Geometry of one fader style, in design pixels. Track positions run along the style's own
// axis (y for a vertical fader, x for a horizontal one).
struct FaderSkinStyle {
    int trackMin;    // position of the minimum
    int trackCross;  // centre across the track
    int trackMax;    // position of the maximum
    int designW, designH;
    int thumbW, thumbH;
    RECT thumbNormal, thumbFocused, thumbDisabled;  // sprites in the skin
};

inline constexpr int FADER_STYLE_COUNT = 18;
extern const FaderSkinStyle g_FaderSkin[FADER_STYLE_COUNT];

// The fader's state and the rules on it (the fader window keeps it; dialogs use its setters).
struct FaderState {
    int m_nIndex = 0;
    int m_bFocused = 0;
    int m_bDragging = 0;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    BYTE m_bVertical = 1;
    int m_nMin = 0;
    int m_nValue = 50;
    int m_nMax = 100;
    int m_nScale = 10;
    double m_dTrackStart = 125;
    double m_dTrackEnd = 5;
    double m_dTrackCross = 5;
    int m_nThumbW = 11;
    int m_nThumbH = 11;
    int m_nCoarseFrom = 30000;
    BYTE m_bSkinned = 0;
    int m_nStyle = 0;
    BYTE m_bLayoutDone = 0;
    BYTE m_bComposed = 0;
    double m_dStep = 1.0;
    BYTE m_bShow = 1;
    BYTE m_bEnable = 1;

    // The style row in use (a style outside the table reads row 0).
    const FaderSkinStyle& Style() const;
    // Takes a style's track (in design pixels until the next resize) and thumb size.
    void ApplyStyle(int style);
    // Scales the style's geometry to a client of w x h.
    void Resize(int w, int h);

    void ClampValue();
    // m_nValue = m_nScale * x, truncated toward zero.
    void SetPos(double x);
    void StepUp();
    void StepDown();

    // Position of the thumb centre along the track for the current (unclamped) value.
    double ThumbCentre() const;
    // The value the pointer coordinate c (along the track axis) selects, not clamped.
    int ValueAt(double c) const;
    // The rectangle a press must hit to grab the thumb.
    RECT ThumbRect() const;

    // What the paint draws from the skin for a client of w x h (after clamping the value):
    // track pieces first, then the thumb.
    std::vector<SkinPiece> PaintPlan(int w, int h) const;
};
