/*
 * Serves pictures by id. An override set for an id answers first. Otherwise the manifest entry
 * must exist and match the loader's kind (PNG or bitmap). The picture is then painted on first
 * request and cached in Drawn for every later call.
 */
#include "controls/skins/ui/png_resources.h"

#include "controls/skins/skin_manifest.h"
#include "controls/skins/ui/skin_painter.h"

#include <map>

namespace {

// Touched on the UI thread only, like the controls that load from them.
std::map<UINT, QImage>& Drawn()
{
    static std::map<UINT, QImage> images;
    return images;
}

std::map<UINT, QImage>& Overrides()
{
    static std::map<UINT, QImage> images;
    return images;
}

QImage Load(UINT nId, bool bitmap)
{
    // Overrides are checked before the kind test, so an override answers both loaders for its id.
    auto over = Overrides().find(nId);
    if (over != Overrides().end())
        return over->second;
    const SkinEntry* entry = FindSkin(nId);
    if (!entry || (entry->kind == SkinKind::Bitmap) != bitmap)
        return QImage();
    auto it = Drawn().find(nId);
    if (it == Drawn().end())
        it = Drawn().emplace(nId, PaintSkin(*entry)).first;
    return it->second;
}

}  // namespace

QImage LoadPngResource(UINT nId) { return Load(nId, false); }

QImage LoadBitmapResource(UINT nId) { return Load(nId, true); }

void OverridePngResource(UINT nId, const QImage& image)
{
    if (image.isNull())
        Overrides().erase(nId);
    else
        Overrides()[nId] = image;
}

void ClearPngResourceOverrides() { Overrides().clear(); }
