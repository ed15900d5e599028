// Value, quantisation, geometry, hit tests and drawing plan of the slider (CEA_Zor2),
// without a window.
#pragma once

#include "controls/control_types.h"

#include <QString>

// The one slider skin style, in design pixels of IDR_SLIDER_PNG (340 x 33).
struct SliderSkinStyle {
    int designW, designH;            // 170 x 33
    RECT track;                      // (10, 24, 159, 25)
    RECT trackSprite;                // (0, 14, 170, 33)
    int splitX;                      // 112: the track is drawn in two pieces
    int toggleRightX;                // 172: right piece with a toggle
    int thumbW, thumbH;              // 18 x 16
    RECT thumbNormal, thumbFocused;  // only left and width are used
    RECT toggle;                     // (153, 16, 168, 31)
    int barHeight;                   // 4
};
extern const SliderSkinStyle g_SliderSkin[1];

enum class SliderPress { None, Drag, Toggle, StepUp, StepDown };

struct SliderState {
    int m_nIndex = 0;
    int m_bFocused = 0;
    int m_bDragging = 0;
    int m_bLevelFill = 1;
    QString m_strText;
    BYTE m_bAltLayout = 0;
    BYTE m_bHasToggle = 0;
    int m_nToggleState = 0;
    int m_nToggleValue = 500;
    RECT m_rcToggle{153, 16, 168, 31};
    ARGB m_crText = 0xFF9D9D9D;
    double m_dMin = 0;
    double m_dValue = 0;
    double m_dMax = 100;
    double m_dTrackStart = 10;
    double m_dTrackEnd = 159;
    double m_dTrackCentreY = 24.5;
    double m_dBarHeight = 4.0;
    int m_nThumbW = 18;
    int m_nThumbH = 16;
    double m_dFineLimit = 0;
    BYTE m_bSkinned = 0;
    int m_nStyle = 0;
    BYTE m_bLayoutDone = 0;
    BYTE m_bComposed = 0;
    double m_dFineStep = 0.1;
    BYTE m_bShow = 1;
    BYTE m_bEnable = 1;

    // Whole numbers (halves away from zero) at or above the fine limit, tenths below it;
    // the result is clamped to the range.
    double Quantize(double x) const;
    void StepUp();
    void StepDown();
    void ClampValue();
    // The toggle state a skin setup starts with.
    void ResetToggle();
    // Scales the geometry to a client of w x h.
    void Resize(int w, int h);

    // Fraction of the range the (clamped) value stands at; 0 for an empty range.
    double Fraction() const;
    // x of the thumb centre as drawn: rounded.
    int ThumbX() const;
    // The rectangle a press must hit to grab the thumb.
    RECT ThumbRect() const;
    // What a press at (x, y) does; the caller notifies for every result but None.
    SliderPress Press(int x, int y);
    // Value the pointer's x selects while dragging (quantised and clamped).
    double ValueAt(double x) const;
    // Opacity of the level bar's colours: 0 at the minimum, 230 at the maximum.
    int BarAlpha() const;
    // The value reported to the parent: the value truncated toward zero.
    int NotifyValue() const;

    // Drawing plan for a client of w x h: the two track pieces, and the thumb when enabled.
    struct Plan {
        SkinPiece trackLeft;
        SkinPiece trackRight;
        bool thumb = false;
        SkinPiece thumbPiece;
        bool bar = false;
        RECT barRect;
        double gradientX0 = 0, gradientX1 = 0;
        int alpha = 0;
    };
    Plan PaintPlan(int w, int h) const;
};
