// The question before the program ends: while a transfer with the unit runs it says so and
// No is the default answer, since ending now stops the transfer halfway.
#pragma once

#include "platform/win_types.h"

#include <string>

struct ExitQuestion {
    std::string text;
    UINT type;  // MB_YESNO, with MB_DEFBUTTON2 while a transfer runs
};

ExitQuestion ExitQuestionFor(bool transferRunning, int lang);
