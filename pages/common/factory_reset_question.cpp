/*
 * Asks the factory-reset question in a main-window message box; only a Yes answer returns true.
 */
#include "pages/common/factory_reset_question.h"

#include "text/message_boxes.h"
#include "text/text_table.h"

bool AskFactoryReset()
{
    return MainWndMessageBox(Text(TXT_ASK_FACTORY_RESET), Text(TXT_WARNING), MB_YESNO | MB_DEFBUTTON2) == IDYES;
}
