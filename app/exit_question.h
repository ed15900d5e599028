// The questions before the program ends: while a transfer with the unit runs the first says
// so and No is the default answer, since ending now stops the transfer halfway. Edits the link
// could not write before it stops are counted in a second question, No its default answer.
#pragma once

#include "platform/win_types.h"

#include <string>

struct ExitQuestion {
    std::string text;
    UINT type;  // MB_YESNO, with MB_DEFBUTTON2 while a transfer runs
};

ExitQuestion ExitQuestionFor(bool transferRunning, int lang);
// For `unsent` edits (records) still waiting for the unit; `unsent` > 0.
ExitQuestion UnsentEditsQuestion(int unsent, int lang);
