// Skin styles, layout and shown item of the combo box (CZor_ComboBox), without a window.
#pragma once

#include "controls/control_types.h"

#include <QString>

struct ComboSkinStyle {
    int designW, designH;  // also the size of one skin frame
    RECT text;             // text rectangle in design pixels
};

inline constexpr int COMBO_STYLE_COUNT = 6;
extern const ComboSkinStyle g_ComboSkin[COMBO_STYLE_COUNT];

struct ComboState {
    double m_dScale = 1.0;
    int m_nCurSel = 0;
    int m_bFocused = 0;
    int m_nIndex = 0;
    BYTE m_bSkinned = 0;
    BYTE m_bLayoutDone = 0;
    BYTE m_bComposed = 0;
    QString m_strItem;
    int m_nFontHeight = 14;
    RECT m_rcText;
    COLORREF m_crText = 0x525252;
    COLORREF m_crListText = 0x525252;
    int m_nStyle = 0;
    BYTE m_bShow = 1;
    BYTE m_bEnable = 1;
    QString m_strFace = QStringLiteral("Arial Bold");
    // Height of the face and its open list together, in pixels, as the dialogs give it: the
    // window is as high as the face and the list takes the rest. 0: no limit of its own.
    int m_nDropHeight = 0;
    // No item shown (ShowNothing): the box shows no text and its selection reads -1 until
    // SetCurSel or the user picks an item.
    BYTE m_bNothing = 0;

    // Rows the open list shows: as many as fit the drop height under a face of faceHeight
    // pixels, at least one; `fallback` without a drop height or row height.
    int ListRows(int faceHeight, int rowHeight, int fallback) const;

    // The style row in use (a style outside the table reads row 0).
    const ComboSkinStyle& Style() const;
    // Scale and text rectangle for a client of the given width.
    void Layout(int clientW);
    // Index shown for a list of count items: 0 for a negative or too large selection; -1
    // while nothing is shown.
    int ShownIndex(int count);
    // SetCurSel: an index not below the item count becomes 0.
    void SetCurSel(int index, int count);
    // A selection change of the list: a negative selection becomes 0.
    void OnSelChange(int listSelection);
    // No item shown, for a value the list has no item for.
    void ShowNothing();
    // The selection the dialogs read: -1 while nothing is shown.
    int Selection() const { return m_bNothing ? -1 : m_nCurSel; }
    // Skin frame source (normal, or focused beside it) and its destination.
    RectF FrameSource() const;
    RectF FrameDest() const;
    // Mouse presses reach the list only while shown and enabled.
    bool AcceptsClicks() const { return m_bShow && m_bEnable; }
};
