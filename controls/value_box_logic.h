// Display types, formatting, parsing and clamping of the value box (CMy_Edit_0), without a
// window.
#pragma once

#include "controls/control_types.h"

#include <QString>

// Display types; 0, 6, 11 and every number not listed show the plain value.
inline constexpr int DISPLAY_PLAIN = 0;
inline constexpr int DISPLAY_BALANCE = 1;
inline constexpr int DISPLAY_TIME_STEPS = 2;
inline constexpr int DISPLAY_FREQ_GRID = 3;
inline constexpr int DISPLAY_FREQ_OFF = 4;
inline constexpr int DISPLAY_Q_GRID = 5;
inline constexpr int DISPLAY_OFF_AT_MIN = 7;
inline constexpr int DISPLAY_SAMPLES_MS = 8;
inline constexpr int DISPLAY_SAMPLES_CM = 9;
inline constexpr int DISPLAY_SAMPLES_INCH = 10;
inline constexpr int DISPLAY_FINE_TIME = 12;

// Child id of the embedded edit.
inline constexpr UINT VALUE_BOX_EDIT_ID = 1124;

struct ValueBoxState {
    int m_nIndex = 0;
    BYTE m_bLayoutDone = 0;
    BYTE m_bComposed = 0;
    int m_bEditable = 1;
    int m_nValue = 50;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nDivisor = 1;
    COLORREF m_crText = 0xFFFFFF;
    COLORREF m_crBack[2] = {0x3D3633, 0x000000};
    COLORREF m_crBorder = 0x79726F;
    int m_bFocused = 0;
    int m_nFontHeight = 14;
    QString m_strFormat = QStringLiteral("%0.0fdB");
    int m_nDisplayType = 0;
    RECT m_rcEdit;

    // Raw value to text.
    QString FormatValue(int raw) const;
    // A shown value x (typed as text) to a raw value, clamped to the range.
    int DisplayToRaw(double x, const QString& text) const;
    // The current value as a number for the dialogs (milliseconds for the delay types).
    double GetValue() const;
    // Keeps the digits, '.' and '-' of a typed text, reads them as a number (0 when there
    // is none) and converts it with the whole text.
    int ParseTyped(const QString& text) const;

    int Clamp(int raw) const;
    void ClampValue() { m_nValue = Clamp(m_nValue); }
    // The text the box shows: empty while the format is empty, else the clamped value's text.
    QString ShownText() const;
    // The divisor the conversions use: a divisor of 0 counts as 1.
    int Divisor() const { return m_nDivisor != 0 ? m_nDivisor : 1; }

    // Edit rectangle after a resize (client inset by one pixel) and after a text style
    // (full width less one pixel each side, nHeight tall, centred vertically).
    static RECT EditRectForSize(int w, int h);
    static RECT EditRectForFont(int w, int h, int nHeight);
};
