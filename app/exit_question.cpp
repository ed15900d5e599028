#include "app/exit_question.h"

#include "text/lang_text.h"
#include "text/text_table.h"

namespace {

constexpr LangText TXT_TRANSFER_RUNNING{
    "正在与设备传输数据，现在退出会使传输中途中断。",
    "正在與設備傳輸數據，現在退出會使傳輸中途中斷。",
    "A transfer with the unit is running: exiting now stops it halfway.",
};

}  // namespace

ExitQuestion ExitQuestionFor(bool transferRunning, int lang)
{
    const std::string ask = Text(TXT_ASK_EXIT, 0, lang);
    if (!transferRunning)
        return {ask, MB_YESNO};
    return {std::string(TXT_TRANSFER_RUNNING[lang]) + "\n" + ask, MB_YESNO | MB_DEFBUTTON2};
}
