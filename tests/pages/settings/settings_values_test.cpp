// Values and labels of the small settings dialogs, worked out by hand from the tables.
#include "pages/settings/settings_values.h"
#include "text/lang_text.h"

#include <gtest/gtest.h>

// The slider position is the value modulo 500, capped at 100: 530 gives 30, 150 gives 100, 999
// gives 499 and so 100, and 1000 gives 0.
TEST(SettingsValues, AttenuationOpensAtTheValueModulo500WithinTheSlider)
{
    const struct {
        u16 value;
        int position;
    } cases[] = {{0, 0}, {50, 50}, {100, 100}, {150, 100}, {530, 30}, {999, 100}, {1000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AttenuationPosition(c.value), c.position) << c.value;
}

TEST(SettingsValues, BootSourceItemsAndCodes)
{
    const int codes[BOOT_SOURCE_ITEMS] = {1, 3, 5, 6, 7};  // AUX, Hi Level, OPT, COAX, USB
    // Each of the five items round-trips, so BootSourceCode and BootSourceItem are inverses over
    // the table.
    for (int item = 0; item < BOOT_SOURCE_ITEMS; ++item) {
        EXPECT_EQ(BootSourceCode(item), codes[item]);
        EXPECT_EQ(BootSourceItem(static_cast<u16>(codes[item])), item);
    }
    // Codes between or beyond the table's entries, up to 0xFFFF, select no item.
    for (u16 unknown : {0, 2, 4, 8, 9, 0xFFFF})
        EXPECT_EQ(BootSourceItem(unknown), -1) << unknown;
    // Item indices outside 0 to BOOT_SOURCE_ITEMS-1 have no code; 5 is one past the last.
    EXPECT_EQ(BootSourceCode(-1), -1);
    EXPECT_EQ(BootSourceCode(5), -1);
}

TEST(SettingsValues, LabelsOpenInOneFormAndRedrawInAnother)
{
    // The opening label shows the stored value after a colon. The redrawn one shows 100 minus it,
    // padded to three characters: 30 gives " 70", 0 gives "100" with no gap, and 95 gives "  5".
    EXPECT_EQ(AttenuationOpenLabel(LANG_EN, 30), "Master SRC Attenuation ratio: 30%");
    EXPECT_EQ(AttenuationLabel(LANG_EN, 30), "Master SRC Attenuation ratio 70%");
    EXPECT_EQ(AttenuationLabel(LANG_EN, 0), "Master SRC Attenuation ratio100%");
    EXPECT_EQ(AttenuationLabel(LANG_ZH_CN, 95), "主音源衰减-比例  5%");
    // The noise gate opens unpadded and redraws padded to three characters.
    EXPECT_EQ(NoiseGateOpenLabel(LANG_EN, 7), "Noise Gate:7");
    EXPECT_EQ(NoiseGateLabel(LANG_EN, 7), "Noise Gate:  7");
    EXPECT_EQ(NoiseGateLabel(LANG_ZH_TW, 20), "噪聲門: 20");
    EXPECT_EQ(InputVolumeOpenLabel(LANG_EN, 0, 16), "OPT/COAX VOL:16");
    EXPECT_EQ(InputVolumeLabel(LANG_EN, 0, 16), "OPT/COAX VOL: 16");
    EXPECT_EQ(InputVolumeLabel(LANG_EN, 1, 5), "USB_VOL:  5");
    EXPECT_EQ(InputVolumeLabel(LANG_ZH_CN, 2, 50), "BT音量: 50");
    EXPECT_EQ(InputVolumeLabel(LANG_ZH_TW, 0, 0), "光纖/同軸音量:  0");
}

TEST(SettingsValues, InputVolumeSlidersOwnTheirParameters)
{
    // Slider indices 0, 1 and 2 map to descending parameter numbers.
    EXPECT_EQ(InputVolumeParam(0), 1832);  // OPT/COAX
    EXPECT_EQ(InputVolumeParam(1), 1831);  // USB
    EXPECT_EQ(InputVolumeParam(2), 1830);  // BT
}
