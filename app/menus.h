// The popup menus of the top bar, built in code when their button is clicked: items in
// order with their command id, text in the current language, check mark and grey state.
#pragma once

#include <string>
#include <vector>

struct PopupItem {
    int id = 0;
    std::string text;
    bool checked = false;
    bool greyed = false;
    friend bool operator==(const PopupItem&, const PopupItem&) = default;
};
using PopupMenu = std::vector<PopupItem>;

PopupMenu ScenesMenu(int lang);
// The item of the language in use carries the check mark.
PopupMenu OptionsMenu(int lang);
// The item of the curve in use (0..5; none for other values) carries the check mark.
PopupMenu EqCurveMenu(int lang, int curve);
PopupMenu MainSourceMenu(int lang);
// Items greyed by the main source.
PopupMenu MixSourceMenu(int lang, int mainSource);
