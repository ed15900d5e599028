// The preset manager's rules for the unit's six presets: which rows exist, when a name slot
// counts as blank, how a slot is trimmed, how names pass between the unit's Chinese code
// page (GBK) and the text on screen, and what the number column says.
#pragma once

#include "device/link/link_state.h"

#include <QString>

#include <cstdint>
#include <optional>

// Rows 0..5 of the list are presets 1..6 and name slots 0..5; nothing else is a preset row.
inline constexpr int PRESET_ROWS = 6;
inline constexpr bool IsPresetRow(int row) { return row >= 0 && row < PRESET_ROWS; }

// The PARAM_CUR_PRESET value the list last showed; kept for the life of the program.
extern std::uint16_t g_LastShownPreset;

// The slot with trailing blanks and control bytes cleared: bytes 19 down to 1 while they are
// 0x20 or below; byte 0 and bytes 20..24 stay as they are.
PresetName TrimmedPresetName(PresetName name);
// Blank: the text (the bytes before the first zero) is empty, or one byte whose value taken
// as a signed byte is at most 32.
bool IsBlankPresetName(const PresetName& name);

// The text of a slot: its bytes up to the first zero, decoded from GBK.
QString DecodePresetName(const PresetName& name);

// A typed name for the unit: `local` holds the GBK bytes cut after at most 25 bytes, never
// inside a character, the rest filled with blanks; `toStore` is the same name as the unit
// keeps it (its first 20 bytes), with a double-byte character that the 20-byte limit would
// cut in half left out. A character GBK has no code for becomes '?'.
struct EncodedPresetName {
    PresetName local{};
    PresetName toStore{};
};
EncodedPresetName EncodePresetName(const QString& text);

// The bytes a text takes in the unit's code page (a character without a code there: one).
int PresetNameBytes(const QString& text);

// What the name box keeps of an edit, so that it never holds more than the PRESET_NAME_SENT
// bytes the unit keeps. `after` is the box's text after the edit, `cursor` the cursor there.
// A text that fits is kept as it is. Text typed or pasted that makes it too long is cut to the
// whole characters that still fit, the cursor behind them; when none fits, or the edit was no
// insertion, the edit is refused (none).
struct FittedPresetName {
    QString text;
    int cursor = 0;
};
std::optional<FittedPresetName> FitTypedPresetName(const QString& before, const QString& after, int cursor);

// The number column of row `row`: "n-" and the "Current" text when the unit runs that
// preset and its name is not empty, else the plain number.
QString PresetNumberCell(int row, int currentPreset, bool nameEmpty, int lang);

// Which preset-menu commands a slot enables.
struct PresetMenuState {
    bool load = false;
    bool save = false;
    bool modifyName = false;
    bool newScene = false;
    bool remove = false;
};
PresetMenuState PresetMenuFor(const PresetName& name);
