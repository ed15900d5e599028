/*
 * Checks the file-command lookup by menu id, the filter text built per language and its split into
 * dialog name filters, and the extension rule for chosen paths.
 */
#include "app/commands.h"
#include "app/file_commands.h"
#include "device/link/link_slots.h"
#include "text/lang_text.h"

#include <gtest/gtest.h>

namespace {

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
    // An id without a file command gives nullptr.
    EXPECT_EQ(FindFileCommand(1090), nullptr);

    // "All the files" is every file: "*.*" would hide the names without a dot.
    EXPECT_EQ(FileFilterText(LANG_EN, ".kvb"), "The default file(*.kvb)|*.kvb|All the files (*)|*||");
    EXPECT_EQ(FileNameFilters(FileFilterText(LANG_EN, ".kvb")),
              (std::vector<std::string>{"The default file(*.kvb)", "All the files (*)"}));
    EXPECT_EQ(FileNameFilters(FileFilterText(LANG_ZH_CN, ".kvs")),
              (std::vector<std::string>{"默认文件(*.kvs)", "所有文件 (*)"}));
    EXPECT_EQ(FileNameFilters(FileFilterText(LANG_ZH_TW, ".kvs"))[0], "默認文件(*.kvs)");
    // A description that already shows its pattern is kept alone; otherwise the pattern is
    // appended in parentheses.
    EXPECT_EQ(FileNameFilters("Text|*.txt||"), (std::vector<std::string>{"Text (*.txt)"}));

    // The extension is added only when the last name lacks it: a folder named with it does not
    // count, and the test is case-sensitive.
    EXPECT_EQ(WithExtensionIfMissing("/home/u/car", ".kvb"), "/home/u/car.kvb");
    EXPECT_EQ(WithExtensionIfMissing("/home/u/car.kvb", ".kvb"), "/home/u/car.kvb");
    EXPECT_EQ(WithExtensionIfMissing("/home/u/old.kvb.files/car", ".kvb"), "/home/u/old.kvb.files/car");
    EXPECT_EQ(WithExtensionIfMissing("/home/u/car.KVB", ".kvb"), "/home/u/car.KVB.kvb");
}

}  // namespace
