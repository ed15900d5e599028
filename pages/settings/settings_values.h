// The values and labels of the small settings dialogs (boot source and attenuation, noise
// gate, input volumes): slider positions and combo items to parameter values and back, and
// the label texts. The noise gate and input volumes use NoiseGateValue and InputVolumeValue.
#pragma once

#include "pages/common/value_encodings.h"

#include <string>

// Master-source attenuation: the slider runs 0..100 and stores its position; it opens at the
// parameter's value modulo 500, clamped to the slider's range.
inline constexpr int ATTENUATION_MAX = 100;
int AttenuationPosition(u16 value);

// Boot default source: combo items 0..4 are AUX, Hi Level, OPT, COAX, USB.
inline constexpr int BOOT_SOURCE_ITEMS = 5;
// The item showing a boot source code; -1 (no selection) for a code no item offers.
int BootSourceItem(u16 value);
// The code of an item; -1 for no item.
int BootSourceCode(int item);

// n right-aligned in three places ("%3d").
std::string Width3(int n);

// Labels, UTF-8, in the language lang. The form when a dialog opens differs from the form of
// every redraw of its slider; the redraw form is what stays on screen.
std::string AttenuationOpenLabel(int lang, int position);  // text ":%3d%%" with the position
std::string AttenuationLabel(int lang, int position);      // text "%3d%%" with 100 - position
std::string NoiseGateOpenLabel(int lang, int position);    // text ":%d"
std::string NoiseGateLabel(int lang, int position);        // text ":%3d"

// The three input-volume sliders in the order OPT/COAX, USB, BT.
inline constexpr int INPUT_VOLUME_SLIDERS = 3;
int InputVolumeParam(int slider);
std::string InputVolumeOpenLabel(int lang, int slider, int position);  // its text "%d"
std::string InputVolumeLabel(int lang, int slider, int position);      // its text "%3d"
