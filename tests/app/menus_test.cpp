/*
 * Checks the popup menus the window builds for each language: their item ids, captions, check
 * marks and grey states. The options menu's language items carry the check for the language passed
 * in. The mix-source menu greys items according to the main-source code it is given. The EQ-curve
 * menu checks only the curve whose index matches.
 */
#include "app/commands.h"
#include "app/menus.h"
#include "text/lang_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Menus, ItemsChecksAndGreys)
{
    const PopupMenu options = OptionsMenu(LANG_ZH_TW);
    // Eight options items with no boot-source entry, so About sits at index 7.
    ASSERT_EQ(options.size(), 8u);
    EXPECT_EQ(options[0], (PopupItem{ID_LANG_SIMPLIFIED, "简体中文", false, false}));
    // Only the item for the menu's own language, here traditional Chinese, is checked.
    EXPECT_EQ(options[1], (PopupItem{ID_LANG_TRADITIONAL, "繁體中文", true, false}));
    EXPECT_EQ(options[2], (PopupItem{ID_LANG_ENGLISH, "English", false, false}));
    EXPECT_EQ(OptionsMenu(LANG_EN)[7], (PopupItem{ID_ABOUT, "About(A)", false, false}));
    EXPECT_EQ(OptionsMenu(LANG_EN)[6].id, ID_MASTER_ATTENUATION);  // no boot-source item
    EXPECT_TRUE(OptionsMenu(LANG_EN)[2].checked);

    const PopupMenu scenes = ScenesMenu(LANG_EN);
    ASSERT_EQ(scenes.size(), 6u);
    // The six scene items take consecutive ids starting at ID_LOAD_DEVICE_PRESET.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(scenes[i].id, ID_LOAD_DEVICE_PRESET + i);
    EXPECT_EQ(scenes[2].text, "Load the scene file on your computer");

    const PopupMenu main = MainSourceMenu(LANG_EN);
    const PopupMenu expectedMain = {{1545, "BT"}, {1546, "Hi Level"}, {1547, "OPT"}, {1548, "COAX"}, {1549, "USB"}};
    EXPECT_EQ(main, expectedMain);

    // Main source BT greys BT, OPT, COAX and USB; Hi Level greys Hi Level; AUX nothing.
    const PopupMenu mixBt = MixSourceMenu(LANG_EN, 2);
    // The third field is the check mark and the fourth the grey state; OFF is never greyed.
    const PopupMenu expectedMixBt = {{1649, "BT", false, true},  {1650, "Hi Level", false, false},
                                     {1651, "OPT", false, true}, {1652, "COAX", false, true},
                                     {1653, "USB", false, true}, {1654, "OFF", false, false}};
    EXPECT_EQ(mixBt, expectedMixBt);
    // Main source 3 greys only the Hi Level item, id 1650.
    for (const PopupItem& item : MixSourceMenu(LANG_EN, 3))
        EXPECT_EQ(item.greyed, item.id == 1650) << item.text;
    for (const PopupItem& item : MixSourceMenu(LANG_EN, 1))
        EXPECT_FALSE(item.greyed) << item.text;

    const PopupMenu curves = EqCurveMenu(LANG_EN, 3);
    ASSERT_EQ(curves.size(), 6u);
    EXPECT_EQ(curves[0].text, "NORM");
    EXPECT_EQ(curves[5].text, "ROCK");
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(curves[n].checked, n == 3);
    // An index of -1 matches no curve, so nothing is checked.
    for (const PopupItem& item : EqCurveMenu(LANG_EN, -1))
        EXPECT_FALSE(item.checked);
}

}  // namespace
