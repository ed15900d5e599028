// The top-bar buttons as the main window creates them: skin, caption and start state.
#pragma once

#include "app/main_layout.h"
#include "text/text_table.h"

#include <string>

struct TopBarButtonSpec {
    UINT skin;
    int caption;            // a TextId, or -1: no caption of the table (set by its own rule)
    signed char checkType;  // check type at creation: 0 push button, 1 toggle off
};

const TopBarButtonSpec& TopBarSpec(int button);

// The order in which a language change re-texts the buttons with captions of the table.
inline constexpr int TOPBAR_RETEXT_ORDER[] = {5, 6, 7, 8, 9, 11, 10, 3, 12, 13, 14, 15};

// Captions with rules of their own.
std::string LockButtonCaption(bool locked, int lang);
std::string DbassCaption(bool on);
