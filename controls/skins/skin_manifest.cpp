/*
 * Holds every skin picture in one constexpr table and finds entries by id with a binary search. A
 * compile-time check rejects any table whose ids are not strictly ascending, which both guarantees
 * one entry per id and makes the std::lower_bound in FindSkin valid. SkinManifest exposes the
 * whole table as a read-only span.
 */
#include "controls/skins/skin_manifest.h"

#include <algorithm>
#include <array>

namespace {

using K = SkinKind;

// For the button and combo rows, width equals frameWidth times frames: the mute strip is 168 = 42
// x 4. The bitmap rows have one frame as wide as the whole picture, and the fader and slider rows
// are wider than one frame because their sprites sit beside the track.
constexpr std::array kSkins = {
    SkinEntry{IDB_PROGRESS_BACK, 541, 161, 541, 1, K::Bitmap, BITMAP_PROGRESS_BACK},
    SkinEntry{IDB_PROGRESS_BAR, 541, 161, 541, 1, K::Bitmap, BITMAP_PROGRESS_BAR},
    SkinEntry{IDB_MAIN_BACKGROUND, 1279, 728, 1279, 1, K::Bitmap, BITMAP_MAIN_BACKGROUND},
    SkinEntry{IDR_EQ_BYPASS_PNG, 56, 14, 14, 4, K::ButtonStrip, 0},
    SkinEntry{IDR_SPEAKER_CENTRE_PNG, 132, 23, 33, 4, K::ButtonSpeaker, 0},
    SkinEntry{IDR_SPEAKER_LEFT_PNG, 92, 33, 23, 4, K::ButtonSpeaker, 0},
    SkinEntry{IDR_SPEAKER_RIGHT_PNG, 92, 33, 23, 4, K::ButtonSpeaker, 0},
    SkinEntry{IDR_SPEAKER_REAR_CENTRE_PNG, 132, 23, 33, 4, K::ButtonSpeaker, 0},
    SkinEntry{IDR_CHAN_SELECT_PNG, 90, 24, 45, 2, K::ButtonStrip, 0},
    SkinEntry{IDR_UNIT_BUTTON_PNG, 64, 16, 16, 4, K::ButtonStrip, 0},
    SkinEntry{IDR_SPEAKER_TYPE_PNG, 192, 24, 96, 2, K::ButtonStrip, 0},
    SkinEntry{IDR_EQ_MODE_PNG, 256, 26, 64, 4, K::ButtonStrip, 0},
    SkinEntry{IDR_EQ_FADER_PNG, 22, 171, 11, 2, K::FaderVertical, 0},
    SkinEntry{IDR_SMALL_BUTTON_PNG, 64, 16, 16, 4, K::ButtonStrip, 0},
    SkinEntry{IDR_MUTE_PNG, 168, 20, 42, 4, K::ButtonMute, 0},
    SkinEntry{IDR_PHASE_PNG, 168, 20, 42, 4, K::ButtonStrip, 0},
    SkinEntry{IDR_CLOSE_PNG, 88, 22, 22, 4, K::ButtonClose, 0},
    SkinEntry{IDR_MAXIMISE_PNG, 88, 22, 22, 4, K::ButtonMaximise, 0},
    SkinEntry{IDR_MINIMISE_PNG, 88, 22, 22, 4, K::ButtonMinimise, 0},
    SkinEntry{IDR_MIX_SWITCH_PNG, 136, 17, 34, 4, K::ButtonSwitch, 0},
    SkinEntry{IDR_MIX_FADER_PNG, 145, 56, 86, 1, K::FaderHorizontal, 17},
    SkinEntry{IDB_MIX_CELL, 86, 56, 86, 1, K::Bitmap, BITMAP_MIX_CELL},
    SkinEntry{IDB_MIX_COLUMN_PLATE, 11, 20, 11, 1, K::Bitmap, BITMAP_MIX_COLUMN_PLATE},
    SkinEntry{IDB_MIX_ROW_PLATE, 22, 48, 22, 1, K::Bitmap, BITMAP_MIX_ROW_PLATE},
    SkinEntry{IDR_MEMORY_LABEL_PNG, 288, 24, 72, 4, K::ButtonStrip, 0},
    SkinEntry{IDR_EQ_COMBO_PNG, 150, 19, 75, 2, K::ComboFace, 4},
    SkinEntry{IDR_SMALL_COMBO_PNG, 122, 18, 61, 2, K::ComboFace, SMALL_COMBO_STYLE},
    SkinEntry{IDR_SLIDER_PNG, 340, 33, 170, 1, K::Slider, 0},
    SkinEntry{IDR_MENU_BUTTON_PNG, 152, 20, 76, 2, K::ButtonStrip, 0},
    SkinEntry{IDR_CHAN_FADER_PNG, 267, 22, 202, 1, K::FaderHorizontal, 15},
    SkinEntry{IDR_CONNECT_PNG, 200, 24, 100, 2, K::ButtonStrip, 0},
    SkinEntry{IDR_SPEAKER_LEFT_TWEETER_PNG, 92, 33, 23, 4, K::ButtonSpeaker, 0},
    SkinEntry{IDR_SPEAKER_RIGHT_TWEETER_PNG, 92, 33, 23, 4, K::ButtonSpeaker, 0},
    SkinEntry{IDR_SPEAKER_CENTRE_TWEETER_PNG, 132, 23, 33, 4, K::ButtonSpeaker, 0},
    SkinEntry{IDR_LARGE_BUTTON_PNG, 360, 26, 90, 4, K::ButtonStrip, 0},
    SkinEntry{IDR_GATE_SWITCH_PNG, 108, 26, 54, 2, K::ButtonStrip, 0},
    SkinEntry{IDB_LINK_BACKGROUND, 878, 688, 878, 1, K::Bitmap, BITMAP_LINK_WINDOW},
    SkinEntry{IDR_LINK_LETTER_PNG, 40, 19, 20, 2, K::ButtonStrip, 0},
    SkinEntry{IDR_STRIP_FADER_PNG, 190, 28, 150, 1, K::FaderHorizontal, 16},
    SkinEntry{IDR_LINK_PHASE_PNG, 76, 23, 38, 2, K::ButtonStrip, 0},
};

// Evaluated at compile time by the static_assert below, so a repeated id or a row out of order
// stops the build.
constexpr bool SortedById()
{
    for (std::size_t i = 1; i < kSkins.size(); ++i)
        if (kSkins[i - 1].id >= kSkins[i].id)
            return false;
    return true;
}
static_assert(SortedById(), "skin manifest must be ordered by id without repeats");

}  // namespace

// The span views the static array itself, so it stays valid for the whole run of the program.
std::span<const SkinEntry> SkinManifest() { return kSkins; }

const SkinEntry* FindSkin(UINT id)
{
    // lower_bound gives the first entry whose id is not below the one asked for, and only an exact
    // match is returned: id 140 lands on 141 and yields null, and ids above 205 reach end.
    auto it =
        std::lower_bound(kSkins.begin(), kSkins.end(), id, [](const SkinEntry& e, UINT value) { return e.id < value; });
    return (it != kSkins.end() && it->id == id) ? &*it : nullptr;
}
