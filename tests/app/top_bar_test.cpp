#include "app/about_texts.h"
#include "app/commands.h"
#include "app/eq_curves.h"
#include "app/file_commands.h"
#include "app/font_substitutes.h"
#include "app/menus.h"
#include "app/sources.h"
#include "app/top_bar.h"
#include "device/link/link_slots.h"
#include "text/lang_text.h"
#include "text/text_table.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

TEST(Sources, MixSourceClashesWithTheMainSource)
{
    // (main, mix) pairs that clear the mix source, from the rule's table.
    std::set<std::pair<int, int>> cleared = {{1, 1}, {3, 3}, {4, 4}};
    for (int m : {2, 5, 6, 7, 8})
        for (int x : {2, 5, 6, 7})
            cleared.insert({m, x});
    for (int m = 0; m <= 9; ++m)
        for (int x = 0; x <= 8; ++x)
            EXPECT_EQ(MixSourceAfterClash(m, x), cleared.count({m, x}) ? 0 : x) << "main " << m << " mix " << x;
}

TEST(Sources, CommandsCaptionsAndMixerRows)
{
    const int codes[] = {1, 2, 3, 5, 6, 7, 0};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(SourceCommandCode(k), codes[k]);
    EXPECT_EQ(SourceCommandCode(7), -1);
    EXPECT_EQ(SourceCommandCode(-1), -1);

    EXPECT_EQ(MainSourceCaption(2, LANG_EN), "BT");
    EXPECT_EQ(MainSourceCaption(5, LANG_ZH_CN), "OPT");
    EXPECT_EQ(MainSourceCaption(7, LANG_ZH_TW), "USB");
    EXPECT_EQ(MainSourceCaption(6, LANG_EN), "COAX");
    EXPECT_EQ(MainSourceCaption(1, LANG_EN), "Hi Level");  // AUX reads as Hi Level
    EXPECT_EQ(MainSourceCaption(0, LANG_EN), "Hi Level");
    EXPECT_EQ(MainSourceCaption(3, LANG_ZH_CN), Text(TXT_HI_LEVEL, 0, LANG_ZH_CN));
    EXPECT_EQ(MixSourceCaption(0, LANG_ZH_CN), "OFF");
    EXPECT_EQ(MixSourceCaption(2, LANG_EN), "BT");

    for (int m = 0; m <= 9; ++m)
        EXPECT_EQ(MixerRows(m), (m == 0 || m == 3 || m == 9) ? 12 : 2) << m;
}

TEST(Menus, ItemsChecksAndGreys)
{
    const PopupMenu options = OptionsMenu(LANG_ZH_TW);
    ASSERT_EQ(options.size(), 8u);
    EXPECT_EQ(options[0], (PopupItem{ID_LANG_SIMPLIFIED, "简体中文", false, false}));
    EXPECT_EQ(options[1], (PopupItem{ID_LANG_TRADITIONAL, "繁體中文", true, false}));
    EXPECT_EQ(options[2], (PopupItem{ID_LANG_ENGLISH, "English", false, false}));
    EXPECT_EQ(OptionsMenu(LANG_EN)[7], (PopupItem{ID_ABOUT, "About(A)", false, false}));
    EXPECT_EQ(OptionsMenu(LANG_EN)[6].id, ID_MASTER_ATTENUATION);  // no boot-source item
    EXPECT_TRUE(OptionsMenu(LANG_EN)[2].checked);

    const PopupMenu scenes = ScenesMenu(LANG_EN);
    ASSERT_EQ(scenes.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(scenes[i].id, ID_LOAD_DEVICE_PRESET + i);
    EXPECT_EQ(scenes[2].text, "Load the scene file on your computer");

    const PopupMenu main = MainSourceMenu(LANG_EN);
    const PopupMenu expectedMain = {
        {1545, "BT"}, {1546, "Hi Level"}, {1547, "OPT"}, {1548, "COAX"}, {1549, "USB"}};
    EXPECT_EQ(main, expectedMain);

    // Main source BT greys BT, OPT, COAX and USB; Hi Level greys Hi Level; AUX nothing.
    const PopupMenu mixBt = MixSourceMenu(LANG_EN, 2);
    const PopupMenu expectedMixBt = {{1649, "BT", false, true},   {1650, "Hi Level", false, false},
                                     {1651, "OPT", false, true},  {1652, "COAX", false, true},
                                     {1653, "USB", false, true},  {1654, "OFF", false, false}};
    EXPECT_EQ(mixBt, expectedMixBt);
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
    for (const PopupItem& item : EqCurveMenu(LANG_EN, -1))
        EXPECT_FALSE(item.checked);
}

TEST(EqCurves, WritesGainFrequencyAndQOfFourChannels)
{
    for (std::uint16_t v : g_EqCurves[0])
        EXPECT_EQ(v, 500);
    const std::vector<ParamWrite> bass = EqCurveWrites(1);
    ASSERT_EQ(bass.size(), 4u * 31 * 3);
    // Channel 0 band 0: gain 2046, frequency 2045, Q 2047.
    EXPECT_EQ(bass[0], (ParamWrite{2046, 500}));
    EXPECT_EQ(bass[1], (ParamWrite{2045, 20}));
    EXPECT_EQ(bass[2], (ParamWrite{2047, 0x8960}));
    // Channel 0 band 5: 560; channel 3 band 28 (2044 + 372 + 112): 530 at 12500 Hz.
    EXPECT_EQ(bass[3 * 5], (ParamWrite{2066, 560}));
    EXPECT_EQ(bass[3 * (31 * 3 + 28)], (ParamWrite{2530, 530}));
    EXPECT_EQ(bass[3 * (31 * 3 + 28) + 1], (ParamWrite{2529, 12500}));
    EXPECT_EQ(EqCurveWrites(5)[3 * 20], (ParamWrite{2126, 475}));  // ROCK band 20
    EXPECT_TRUE(EqCurveWrites(6).empty());
    EXPECT_TRUE(EqCurveWrites(-1).empty());
}

TEST(FileCommands, DialogsFiltersAndPaths)
{
    const FileCommand* load = FindFileCommand(ID_LOAD_SCENE_FILE);
    ASSERT_TRUE(load);
    EXPECT_TRUE(load->open);
    EXPECT_TRUE(load->appendExtension);
    EXPECT_EQ(load->linkRequest, LINK_REQ_LOAD_SCENE_FILE);
    EXPECT_EQ(FindFileCommand(ID_SAVE_MACHINE_SCENE)->linkRequest, LINK_REQ_SAVE_MACHINE_FILE);
    EXPECT_FALSE(FindFileCommand(ID_SAVE_SCENE_FILE)->open);
    EXPECT_FALSE(FindFileCommand(ID_LOAD_MACHINE_SCENE)->appendExtension);
    EXPECT_EQ(FindFileCommand(1090), nullptr);

    // "All the files" is every file: "*.*" would hide the names without a dot.
    EXPECT_EQ(FileFilterText(LANG_EN, ".kvb"), "The default file(*.kvb)|*.kvb|All the files (*)|*||");
    EXPECT_EQ(FileNameFilters(FileFilterText(LANG_EN, ".kvb")),
              (std::vector<std::string>{"The default file(*.kvb)", "All the files (*)"}));
    EXPECT_EQ(FileNameFilters(FileFilterText(LANG_ZH_CN, ".kvs")),
              (std::vector<std::string>{"默认文件(*.kvs)", "所有文件 (*)"}));
    EXPECT_EQ(FileNameFilters(FileFilterText(LANG_ZH_TW, ".kvs"))[0], "默認文件(*.kvs)");
    EXPECT_EQ(FileNameFilters("Text|*.txt||"), (std::vector<std::string>{"Text (*.txt)"}));

    EXPECT_EQ(WithExtensionIfMissing("/home/u/car", ".kvb"), "/home/u/car.kvb");
    EXPECT_EQ(WithExtensionIfMissing("/home/u/car.kvb", ".kvb"), "/home/u/car.kvb");
    EXPECT_EQ(WithExtensionIfMissing("/home/u/old.kvb.files/car", ".kvb"), "/home/u/old.kvb.files/car");
    EXPECT_EQ(WithExtensionIfMissing("/home/u/car.KVB", ".kvb"), "/home/u/car.KVB.kvb");
}

TEST(TopBar, CaptionsAndTexts)
{
    EXPECT_EQ(TopBarSpec(TB_SCENES).caption, TXT_MEMORY);
    EXPECT_EQ(TopBarSpec(TB_CONNECTION).skin, 195u);
    EXPECT_EQ(TopBarSpec(TB_MEMORY_LABEL).checkType, 1);
    EXPECT_EQ(LockButtonCaption(false, LANG_EN), "Encrypt");
    EXPECT_EQ(LockButtonCaption(true, LANG_EN), "Decryption");
    EXPECT_EQ(DbassCaption(true), "DbassON");
    EXPECT_EQ(DbassCaption(false), "DbassOFF");

    EXPECT_EQ(AboutCaption(LANG_ZH_TW), "關於");
    EXPECT_EQ(AboutDeviceLine(LANG_EN, 0), "Device version TALO XR480-V0");
    EXPECT_EQ(AboutDeviceLine(LANG_ZH_CN, 258), "设备版本 TALO XR480-V258");
    EXPECT_EQ(AboutSoftwareLine(LANG_ZH_TW), "軟件版本 TALO XR480-V3.9391");
    EXPECT_EQ(AboutSoftwareLine(LANG_EN), "Software version TALO XR480-V3.9391");

    // The build line reads the same in every language but its word: the date in numbers.
    EXPECT_EQ(BuildStamp("Mar  5 2024", "14:07:09"), "2024-03-05 14:07:09");
    EXPECT_EQ(BuildStamp("Dec 31 1999", "23:59:59"), "1999-12-31 23:59:59");
    EXPECT_EQ(BuildStamp("Jan 10 2030", "00:00:00"), "2030-01-10 00:00:00");
    EXPECT_EQ(BuildStamp("??? ?? ????", "??:??:??"), "??? ?? ???? ??:??:??");
    EXPECT_EQ(AboutBuildLine(LANG_ZH_CN).rfind("编译日期 ", 0), 0u);
    EXPECT_EQ(AboutBuildLine(LANG_EN).rfind("Build ", 0), 0u);
}

TEST(Fonts, EveryFaceTheWindowsNameHasSubstitutes)
{
    std::set<std::string> faces;
    for (const FontSubstitute& f : FontSubstitutes()) {
        faces.insert(std::string(f.face));
        EXPECT_FALSE(f.substitutes[0].empty()) << f.face;
    }
    for (const char* face : {"微软雅黑", "黑体", "宋体", "MS Shell Dlg", "Arial", "Times New Roman"})
        EXPECT_TRUE(faces.count(face)) << face;
}

}  // namespace
