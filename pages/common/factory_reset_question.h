// The question before the unit's data is erased: the menu's factory reset and the unlock
// prompt's reset ask the same.
#pragma once

// "This operation will restore factory Settings" in the UI language, No the default answer.
// True only for Yes.
bool AskFactoryReset();
