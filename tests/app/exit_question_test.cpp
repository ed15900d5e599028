#include "app/exit_question.h"
#include "text/lang_text.h"

#include <gtest/gtest.h>

namespace {

// The exit questions in each language: the plain one with Yes its default, the one during a
// transfer and the one that counts the edits still unsent with No their default.
TEST(ExitQuestion, TextsAndDefaultAnswers)
{
    const struct {
        bool transfer;
        int unsent;  // 0: the first question
        int lang;
        const char* text;
        UINT type;
    } cases[] = {
        {false, 0, LANG_EN, "Whether to exit the program!", MB_YESNO},
        {true, 0, LANG_EN,
         "A transfer with the unit is running: exiting now stops it halfway.\nWhether to exit the program!",
         MB_YESNO | MB_DEFBUTTON2},
        {false, 1, LANG_EN, "1 change has not reached the unit: exiting now loses it.\nWhether to exit the program!",
         MB_YESNO | MB_DEFBUTTON2},
        {false, 12, LANG_EN,
         "12 changes have not reached the unit: exiting now loses them.\nWhether to exit the program!",
         MB_YESNO | MB_DEFBUTTON2},
        {false, 4055, LANG_ZH_CN, "有 4055 项修改尚未送达设备，现在退出将丢失这些修改。\n是否退出程序!",
         MB_YESNO | MB_DEFBUTTON2},
        {false, 2, LANG_ZH_TW, "有 2 項修改尚未送達設備，現在退出將丟失這些修改。\n是否退出程序!",
         MB_YESNO | MB_DEFBUTTON2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ExitQuestion q =
            c.unsent > 0 ? UnsentEditsQuestion(c.unsent, c.lang) : ExitQuestionFor(c.transfer, c.lang);
        EXPECT_EQ(q.text, c.text);
        EXPECT_EQ(q.type, c.type);
    }
}

}  // namespace
