/*
 * Checks the question asked on a new connection about edits that have not reached the unit. The
 * text depends on both the count and the language, and the message-box flags stay the same
 * throughout.
 */
#include "app/send_edits_question.h"
#include "text/lang_text.h"

#include <gtest/gtest.h>

namespace {

// The question of a new connection in each language, for one edit and for several, with No
// its default answer.
TEST(SendEditsQuestion, TextsAndDefaultAnswer)
{
    // Each case pairs an unsent count and a language with the exact text expected, so 1 takes the
    // singular wording and any larger count the plural.
    const struct {
        int unsent;
        int lang;
        const char* text;
    } cases[] = {
        {1, LANG_EN, "1 change has not reached the unit.\nSend it to the unit? (No: the unit's value replaces it.)"},
        {36, LANG_EN,
         "36 changes have not reached the unit.\nSend them to the unit? (No: the unit's values replace them.)"},
        {1, LANG_ZH_CN, "有 1 项修改尚未送达设备。\n是否将该修改发送到设备？（否：以设备的数值替换该修改。）"},
        {4055, LANG_ZH_CN,
         "有 4055 项修改尚未送达设备。\n是否将这些修改发送到设备？（否：以设备的数值替换这些修改。）"},
        {1, LANG_ZH_TW, "有 1 項修改尚未送達設備。\n是否將該修改發送到設備？（否：以設備的數值替換該修改。）"},
        {2, LANG_ZH_TW, "有 2 項修改尚未送達設備。\n是否將這些修改發送到設備？（否：以設備的數值替換這些修改。）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SendEditsQuestion q = SendEditsQuestionFor(c.unsent, c.lang);
        EXPECT_EQ(q.text, c.text);
        // Every language and count gets the same Yes/No flags.
        EXPECT_EQ(q.type, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));
    }
}

}  // namespace
