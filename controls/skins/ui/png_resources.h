// The program's pictures by resource id. Every picture is drawn in code at the size its
// manifest entry gives (controls/skin_manifest.h) and kept once drawn.
#pragma once

#include "platform/win_types.h"

#include <QImage>

// The PNG skin of an id; a null image for an id that names no skin.
QImage LoadPngResource(UINT nId);
// The bitmap (background picture) of an id; a null image for an id that names no bitmap.
QImage LoadBitmapResource(UINT nId);

// Replaces the picture of an id (tests put small fixture skins in place of the drawn ones);
// a null image removes the replacement.
void OverridePngResource(UINT nId, const QImage& image);
void ClearPngResourceOverrides();
