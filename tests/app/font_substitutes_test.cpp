/*
 * Checks that every listed face has a first substitute and that the common Windows faces are all
 * listed.
 */
#include "app/font_substitutes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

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
