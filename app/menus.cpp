/*
 * Builds each top-bar popup as a plain vector of items, so the order of the initialisers and
 * pushes is the order on screen. Each call builds its list afresh from the language and the
 * current selection, keeping nothing between calls.
 */
#include "app/menus.h"

#include "app/commands.h"
#include "app/sources.h"
#include "text/lang_text.h"
#include "text/text_table.h"

PopupMenu ScenesMenu(int lang)
{
    return {
        {ID_LOAD_DEVICE_PRESET, Text(TXT_LOAD_MACHINE_PRESETS, 0, lang)},
        {ID_SAVE_DEVICE_PRESET, Text(TXT_SAVE_MACHINE_PRESETS, 0, lang)},
        {ID_LOAD_SCENE_FILE, Text(TXT_LOAD_SCENE_FILE, 0, lang)},
        {ID_SAVE_SCENE_FILE, Text(TXT_SAVE_SCENE_FILE, 0, lang)},
        {ID_LOAD_MACHINE_SCENE, Text(TXT_LOAD_MACHINE_FILE, 0, lang)},
        {ID_SAVE_MACHINE_SCENE, Text(TXT_SAVE_MACHINE_FILE, 0, lang)},
    };
}

PopupMenu OptionsMenu(int lang)
{
    return {
        {ID_LANG_SIMPLIFIED, "简体中文", lang == LANG_ZH_CN},
        {ID_LANG_TRADITIONAL, "繁體中文", lang == LANG_ZH_TW},
        {ID_LANG_ENGLISH, "English", lang == LANG_EN},
        {ID_NOISE_GATE, Text(TXT_NOISE_GATE, 0, lang)},
        {ID_FACTORY_RESET, Text(TXT_RESET, 0, lang)},
        {ID_INPUT_VOLUME, Text(TXT_INPUT_VOL, 0, lang)},
        {ID_MASTER_ATTENUATION, Text(TXT_MASTER_SRC_ATTENUATION, 0, lang)},
        {ID_ABOUT, Text(TXT_ABOUT, 0, lang)},
    };
}

PopupMenu EqCurveMenu(int lang, int curve)
{
    PopupMenu menu;
    // Ids run from ID_EQ_CURVE_FIRST in row order, and a curve outside the rows, such as -1,
    // checks no item.
    for (int n = 0; n < EQ_CURVE_ROWS; ++n)
        menu.push_back({ID_EQ_CURVE_FIRST + n, Text(TXT_EQ_CURVE, n, lang), n == curve});
    return menu;
}

PopupMenu MainSourceMenu(int lang)
{
    PopupMenu menu;
    // k starts at 1 and stops at 5, so codes 1 (k = 0) and 0 (k = 6) never appear here; for
    // example, k = 3 gives code 5, caption "OPT".
    for (int k = 1; k <= 5; ++k)
        menu.push_back({ID_MAIN_SOURCE_FIRST + k, MainSourceCaption(SourceCommandCode(k), lang)});
    return menu;
}

PopupMenu MixSourceMenu(int lang, int mainSource)
{
    PopupMenu menu;
    // k = 6 adds the OFF item (code 0), which is never greyed; with main source BT (2), the BT,
    // OPT, COAX and USB items are greyed.
    for (int k = 1; k <= 6; ++k) {
        const int code = SourceCommandCode(k);
        menu.push_back(
            {ID_MIX_SOURCE_FIRST + k, MixSourceCaption(code, lang), false, MixSourceGreyed(mainSource, code)});
    }
    return menu;
}
