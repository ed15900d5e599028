// The question a new connection asks when edits wait that the unit has not taken (made while
// the link was paused or the unit away, or left unsent when a connection was lost): how many
// there are, and whether they go to the unit. No, the default answer, takes the unit's values.
#pragma once

#include "platform/win_types.h"

#include <string>

struct SendEditsQuestion {
    std::string text;
    UINT type;  // MB_YESNO | MB_DEFBUTTON2
};

// For `unsent` edits (records) still waiting for the unit; `unsent` > 0.
SendEditsQuestion SendEditsQuestionFor(int unsent, int lang);
