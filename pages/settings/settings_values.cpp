/*
 * Converts between stored parameter codes and the settings dialogs' slider positions or combo
 * items, and builds their UTF-8 labels from the text table plus a number. The number is either
 * padded to three places or printed bare.
 */
#include "pages/settings/settings_values.h"

#include "device/params/param_map.h"
#include "pages/common/speaker_types.h"
#include "text/text_table.h"

#include <charconv>

namespace {

// BootSourceItem scans this table in order and takes the first match, so if a code appeared twice
// the lower item would be returned.
constexpr int kBootSourceCodes[BOOT_SOURCE_ITEMS] = {SOURCE_AUX, SOURCE_HI_LEVEL, SOURCE_OPT, SOURCE_COAX, SOURCE_USB};

// Rows are indexed by slider and columns by language; the language index is not clamped, so it
// must be 0, 1 or 2.
constexpr LangText kVolumeLabels[INPUT_VOLUME_SLIDERS] = {
    {"光纤/同轴音量:", "光纖/同軸音量:", "OPT/COAX VOL:"},
    {"USB音量:", "USB音量:", "USB_VOL:"},
    {"BT音量:", "BT音量:", "BT_VOL:"},
};
constexpr int kVolumeParams[INPUT_VOLUME_SLIDERS] = {PARAM_VOL_OPT_COAX, PARAM_VOL_USB, PARAM_VOL_BT};

// An int takes at most 11 characters, so the 16-byte buffer always holds it and r.ptr marks its
// end.
std::string Decimal(int n)
{
    char text[16];
    const auto r = std::to_chars(text, text + sizeof text, n);
    return std::string(text, r.ptr);
}

// Out-of-range indices go to the nearest end: -1 gives 0, and 5 gives 2.
int ClampSlider(int slider)
{
    return slider < 0 ? 0 : slider >= INPUT_VOLUME_SLIDERS ? INPUT_VOLUME_SLIDERS - 1 : slider;
}

}  // namespace

int AttenuationPosition(u16 value)
{
    // 530 gives 30, and 450 gives 450 clamped to 100.
    const int position = value % 500;
    return position > ATTENUATION_MAX ? ATTENUATION_MAX : position;
}

int BootSourceItem(u16 value)
{
    for (int i = 0; i < BOOT_SOURCE_ITEMS; ++i)
        if (kBootSourceCodes[i] == value)
            return i;
    return -1;
}

int BootSourceCode(int item) { return item >= 0 && item < BOOT_SOURCE_ITEMS ? kBootSourceCodes[item] : -1; }

std::string Width3(int n)
{
    std::string s = Decimal(n);
    // Pads on the left only: 7 becomes "  7", and 1234 stays four characters wide.
    if (s.size() < 3)
        s.insert(0, 3 - s.size(), ' ');
    return s;
}

std::string AttenuationOpenLabel(int lang, int position)
{
    return std::string(Text(TXT_MASTER_SRC_ATTENUATION, 0, lang)) + ":" + Width3(position) + "%";
}

std::string AttenuationLabel(int lang, int position)
{
    // Shows the complement of the position: 30 reads 70%.
    return std::string(Text(TXT_MASTER_SRC_ATTENUATION, 0, lang)) + Width3(ATTENUATION_MAX - position) + "%";
}

std::string NoiseGateOpenLabel(int lang, int position)
{
    return std::string(Text(TXT_NOISE_GATE, 0, lang)) + ":" + Decimal(position);
}

std::string NoiseGateLabel(int lang, int position)
{
    return std::string(Text(TXT_NOISE_GATE, 0, lang)) + ":" + Width3(position);
}

int InputVolumeParam(int slider) { return kVolumeParams[ClampSlider(slider)]; }

std::string InputVolumeOpenLabel(int lang, int slider, int position)
{
    return std::string(kVolumeLabels[ClampSlider(slider)][lang]) + Decimal(position);
}

std::string InputVolumeLabel(int lang, int slider, int position)
{
    return std::string(kVolumeLabels[ClampSlider(slider)][lang]) + Width3(position);
}
