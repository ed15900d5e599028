// The file list's scene files: current folder, data folder, per-user folder, in that order.
#include "pages/presets/saved_scene_list.h"
#include "support/temp_folders.h"

#include <gtest/gtest.h>

class SavedSceneList : public TempFolders {};

TEST_F(SavedSceneList, ListsSceneFilesOfTheThreeFoldersInOrder)
{
    WriteText("b.kvb", "x");
    WriteText("a.KVB", "x");
    WriteText("notes.txt", "x");
    WriteText("machine.kvs", "x");
    std::filesystem::create_directories("folder.kvb");
    WriteText(Data() + "data.kvb", "x");
    WriteText(User() + "user.kvb", "x");
    // The extension match ignores case (a.KVB is kept), while notes.txt, machine.kvs and the
    // folder.kvb directory are left out; the current folder's files come sorted (b.kvb was written
    // first), then the data folder's, then the user folder's.
    const std::vector<std::string> expected = {"a.KVB", "b.kvb", "data.kvb", "user.kvb"};
    EXPECT_EQ(ListSavedSceneFiles(".kvb"), expected);
}

// With none of the three folders present, the list is simply empty.
TEST_F(SavedSceneList, MissingFoldersListNothing) { EXPECT_TRUE(ListSavedSceneFiles(".kvb").empty()); }
