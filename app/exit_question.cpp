/*
 * Composes the exit prompts from fixed three-language texts plus the shared exit question, and
 * returns the text together with the message-box style.
 */
#include "app/exit_question.h"

#include "text/lang_text.h"
#include "text/text_table.h"

#include <string>

namespace {

constexpr LangText TXT_TRANSFER_RUNNING{
    "正在与设备传输数据，现在退出会使传输中途中断。",
    "正在與設備傳輸數據，現在退出會使傳輸中途中斷。",
    "A transfer with the unit is running: exiting now stops it halfway.",
};

// "%s" is the number of edits.
constexpr LangText TXT_EDITS_UNSENT{
    "有 %s 项修改尚未送达设备，现在退出将丢失这些修改。",
    "有 %s 項修改尚未送達設備，現在退出將丟失這些修改。",
    "%s changes have not reached the unit: exiting now loses them.",
};
constexpr LangText TXT_EDIT_UNSENT{
    "有 1 项修改尚未送达设备，现在退出将丢失该修改。",
    "有 1 項修改尚未送達設備，現在退出將丟失該修改。",
    "1 change has not reached the unit: exiting now loses it.",
};

}  // namespace

ExitQuestion ExitQuestionFor(bool transferRunning, int lang)
{
    const std::string ask = Text(TXT_ASK_EXIT, 0, lang);
    // Without a transfer the plain question keeps Yes as the default button.
    if (!transferRunning)
        return {ask, MB_YESNO};
    return {std::string(TXT_TRANSFER_RUNNING[lang]) + "\n" + ask, MB_YESNO | MB_DEFBUTTON2};
}

ExitQuestion UnsentEditsQuestion(int unsent, int lang)
{
    std::string said = TXT_EDIT_UNSENT[lang];
    // Exactly one edit takes the singular text. Any other count fills the first "%s", so 3 gives
    // "3 changes have not reached the unit: exiting now loses them."
    if (unsent != 1) {
        said = TXT_EDITS_UNSENT[lang];
        said.replace(said.find("%s"), 2, std::to_string(unsent));
    }
    return {said + "\n" + Text(TXT_ASK_EXIT, 0, lang), MB_YESNO | MB_DEFBUTTON2};
}
