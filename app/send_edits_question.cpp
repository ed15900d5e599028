/*
 * Builds the message-box text and buttons for a count of unsent edits, using the singular text for
 * exactly one.
 */
#include "app/send_edits_question.h"

#include "text/lang_text.h"

#include <string>

namespace {

// "%s" is the number of edits.
constexpr LangText TXT_SEND_EDITS{
    "有 %s 项修改尚未送达设备。\n是否将这些修改发送到设备？（否：以设备的数值替换这些修改。）",
    "有 %s 項修改尚未送達設備。\n是否將這些修改發送到設備？（否：以設備的數值替換這些修改。）",
    "%s changes have not reached the unit.\nSend them to the unit? (No: the unit's values replace them.)",
};
constexpr LangText TXT_SEND_EDIT{
    "有 1 项修改尚未送达设备。\n是否将该修改发送到设备？（否：以设备的数值替换该修改。）",
    "有 1 項修改尚未送達設備。\n是否將該修改發送到設備？（否：以設備的數值替換該修改。）",
    "1 change has not reached the unit.\nSend it to the unit? (No: the unit's value replaces it.)",
};

}  // namespace

SendEditsQuestion SendEditsQuestionFor(int unsent, int lang)
{
    // lang indexes the text directly. Any count other than 1 fills the first "%s" of the plural
    // text; for example, 3 gives "3 changes have not reached the unit...".
    std::string said = TXT_SEND_EDIT[lang];
    if (unsent != 1) {
        said = TXT_SEND_EDITS[lang];
        said.replace(said.find("%s"), 2, std::to_string(unsent));
    }
    return {said, MB_YESNO | MB_DEFBUTTON2};
}
