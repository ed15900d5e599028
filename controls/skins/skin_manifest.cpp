#include "controls/skins/skin_manifest.h"

#include <algorithm>
#include <array>

namespace {

using K = SkinKind;

constexpr std::array kSkins = {
    SkinEntry{IDB_PROGRESS_BACK, 541, 161, 541, 1, K::Bitmap, BITMAP_PROGRESS_BACK},
    SkinEntry{IDB_PROGRESS_BAR, 541, 161, 541, 1, K::Bitmap, BITMAP_PROGRESS_BAR},
    SkinEntry{IDB_MAIN_BACKGROUND, 1279, 728, 1279, 1, K::Bitmap, BITMAP_MAIN_BACKGROUND},
    SkinEntry{135, 56, 14, 14, 4, K::ButtonStrip, 0},     // EQ band bypass toggles
    SkinEntry{136, 132, 23, 33, 4, K::ButtonSpeaker, 0},  // channel page pictures
    SkinEntry{137, 92, 33, 23, 4, K::ButtonSpeaker, 0},
    SkinEntry{138, 92, 33, 23, 4, K::ButtonSpeaker, 0},
    SkinEntry{139, 132, 23, 33, 4, K::ButtonSpeaker, 0},
    SkinEntry{141, 90, 24, 45, 2, K::ButtonStrip, 0},   // channel select buttons
    SkinEntry{143, 64, 16, 16, 4, K::ButtonStrip, 0},   // small function buttons
    SkinEntry{144, 192, 24, 96, 2, K::ButtonStrip, 0},  // speaker-type buttons
    SkinEntry{145, 256, 26, 64, 4, K::ButtonStrip, 0},  // EQ mode buttons
    SkinEntry{IDR_EQ_FADER_PNG, 22, 171, 11, 2, K::FaderVertical, 0},
    SkinEntry{150, 64, 16, 16, 4, K::ButtonStrip, 0},     // small function buttons
    SkinEntry{151, 168, 20, 42, 4, K::ButtonMute, 0},     // mute buttons
    SkinEntry{152, 168, 20, 42, 4, K::ButtonStrip, 0},    // phase buttons
    SkinEntry{154, 88, 22, 22, 4, K::ButtonClose, 0},     // top bar: close
    SkinEntry{155, 88, 22, 22, 4, K::ButtonMaximise, 0},  // top bar: maximise / restore
    SkinEntry{156, 88, 22, 22, 4, K::ButtonMinimise, 0},  // top bar: minimise
    SkinEntry{172, 136, 17, 34, 4, K::ButtonSwitch, 0},   // mixer on/off toggles
    SkinEntry{IDR_MIX_FADER_PNG, 145, 56, 86, 1, K::FaderHorizontal, 17},
    SkinEntry{IDB_MIX_CELL, 86, 56, 86, 1, K::Bitmap, BITMAP_MIX_CELL},
    SkinEntry{IDB_MIX_COLUMN_PLATE, 11, 20, 11, 1, K::Bitmap, BITMAP_MIX_COLUMN_PLATE},
    SkinEntry{IDB_MIX_ROW_PLATE, 22, 48, 22, 1, K::Bitmap, BITMAP_MIX_ROW_PLATE},
    SkinEntry{182, 288, 24, 72, 4, K::ButtonStrip, 0},  // memory label
    SkinEntry{IDR_EQ_COMBO_PNG, 150, 19, 75, 2, K::ComboFace, 4},
    SkinEntry{187, 122, 18, 61, 2, K::ComboFace, 5},  // combo style 5 and source buttons
    SkinEntry{IDR_SLIDER_PNG, 340, 33, 170, 1, K::Slider, 0},
    SkinEntry{192, 152, 20, 76, 2, K::ButtonStrip, 0},  // menu and page buttons
    SkinEntry{IDR_CHAN_FADER_PNG, 267, 22, 202, 1, K::FaderHorizontal, 15},
    SkinEntry{195, 200, 24, 100, 2, K::ButtonStrip, 0},  // connection button
    SkinEntry{196, 92, 33, 23, 4, K::ButtonSpeaker, 0},
    SkinEntry{197, 92, 33, 23, 4, K::ButtonSpeaker, 0},
    SkinEntry{198, 132, 23, 33, 4, K::ButtonSpeaker, 0},
    SkinEntry{199, 360, 26, 90, 4, K::ButtonStrip, 0},  // large function buttons
    SkinEntry{201, 108, 26, 54, 2, K::ButtonStrip, 0},  // noise-gate switch
    SkinEntry{IDB_LINK_BACKGROUND, 878, 688, 878, 1, K::Bitmap, BITMAP_LINK_WINDOW},
    SkinEntry{203, 40, 19, 20, 2, K::ButtonStrip, 0},  // link letters
    SkinEntry{IDR_STRIP_FADER_PNG, 190, 28, 150, 1, K::FaderHorizontal, 16},
    SkinEntry{205, 76, 23, 38, 2, K::ButtonStrip, 0},  // link-group phase button
};

constexpr bool SortedById()
{
    for (std::size_t i = 1; i < kSkins.size(); ++i)
        if (kSkins[i - 1].id >= kSkins[i].id)
            return false;
    return true;
}
static_assert(SortedById(), "skin manifest must be ordered by id without repeats");

}  // namespace

std::span<const SkinEntry> SkinManifest() { return kSkins; }

const SkinEntry* FindSkin(UINT id)
{
    auto it =
        std::lower_bound(kSkins.begin(), kSkins.end(), id, [](const SkinEntry& e, UINT value) { return e.id < value; });
    return (it != kSkins.end() && it->id == id) ? &*it : nullptr;
}
