// Draws the program's pictures in code: a dark look with flat faces and one accent colour.
#pragma once

#include "controls/skins/skin_manifest.h"

#include <QColor>
#include <QImage>

namespace SkinColours {
inline const QColor Accent{0x1E, 0xA7, 0xE1};
inline const QColor AccentLight{0x6C, 0xCB, 0xF2};
inline const QColor Face{0x2A, 0x2F, 0x37};
inline const QColor FaceBorder{0x44, 0x4B, 0x56};
inline const QColor FaceDisabled{0x20, 0x23, 0x29};
inline const QColor BorderDisabled{0x2E, 0x33, 0x3B};
inline const QColor Groove{0x3A, 0x40, 0x49};
inline const QColor Knob{0xD5, 0xDA, 0xE1};
inline const QColor KnobEdge{0x12, 0x14, 0x18};
inline const QColor GlyphColour{0xDC, 0xE0, 0xE6};
inline const QColor Page{0x1B, 0x1E, 0x23};
}  // namespace SkinColours

// The picture of a manifest entry at exactly its size (transparent where nothing is drawn).
QImage PaintSkin(const SkinEntry& entry);
