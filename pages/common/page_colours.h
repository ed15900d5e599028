// The colours the pages and the main window share: the same role in the same colour
// wherever it appears.
#pragma once

#include "controls/control_types.h"

inline constexpr ARGB PAGE_LABEL_GREY = 0xFFBAC2D0;       // labels beside the controls
inline constexpr ARGB PAGE_CAPTION_WHITE = 0xFFFAFAFA;    // button captions and bright labels
inline constexpr ARGB PAGE_CAPTION_CHECKED = 0xC8000000;  // caption of a checked button
inline constexpr ARGB PAGE_BUTTON_WHITE = 0xFFFFFFFF;     // captions of channel and link-window buttons
inline constexpr COLORREF PAGE_BOX_TEXT = 0xFAFAFF;       // text of the value boxes
inline constexpr COLORREF PAGE_COMBO_TEXT = 0xFAFAFA;     // text on a combo's face
