#include "app/lock_rules.h"

#include "app/commands.h"
#include "app/main_layout.h"
#include "app/param_routes.h"
#include "pages/channel/channel_items.h"

WhileLocked TopBarButtonWhileLocked(int button)
{
    switch (button) {
    case TB_MINIMISE:
    case TB_MAXIMISE:
    case TB_CLOSE:
    case TB_CONNECTION:
    case TB_SCENES:   // each command of the menu has its own place below
    case TB_OPTIONS:  // the same
    case TB_LOCK:
        return WhileLocked::Open;
    case TB_MEMORY_LABEL:
    case TB_TEST_SET:
    case TB_START_TEST:
    case TB_STOP_TEST:
    case TB_INPUT_EQ:
        return WhileLocked::Open;  // no action: nothing to refuse
    case TB_MIXER:
    case TB_EQ_CURVES:
    case TB_DELAY_LINK:
    case TB_VOL_GROUP:
    case TB_HILO_GROUP:
    case TB_DBASS:
    default:
        return WhileLocked::Refused;
    }
}

WhileLocked CommandWhileLocked(int id)
{
    switch (id) {
    case ID_LANG_SIMPLIFIED:
    case ID_LANG_TRADITIONAL:
    case ID_LANG_ENGLISH:
    case ID_FACTORY_RESET:
    case ID_BOOT_DEFAULT_SOURCE:  // a source: which one plays at power-on
    case ID_ABOUT:
    case ID_NO_ACTION:
    case ID_LOAD_DEVICE_PRESET:  // the preset manager: recall stays open, it refuses the rest itself
    case ID_SAVE_DEVICE_PRESET:
        return WhileLocked::Open;
    case ID_NOISE_GATE:
    case ID_INPUT_VOLUME:
    case ID_MASTER_ATTENUATION:
    case ID_LOAD_SCENE_FILE:  // a load changes the tuning; a save would take it off the unit
    case ID_SAVE_SCENE_FILE:
    case ID_LOAD_MACHINE_SCENE:
    case ID_SAVE_MACHINE_SCENE:
        return WhileLocked::Refused;
    default:
        break;
    }
    if ((id >= ID_MAIN_SOURCE_FIRST && id < ID_MAIN_SOURCE_FIRST + SOURCE_COMMANDS) ||
        (id >= ID_MIX_SOURCE_FIRST && id < ID_MIX_SOURCE_FIRST + SOURCE_COMMANDS))
        return WhileLocked::Open;
    return WhileLocked::Refused;  // the EQ curves among them
}

WhileLocked VolumeSliderWhileLocked(int index) { return index == 0 ? WhileLocked::Open : WhileLocked::Refused; }

WhileLocked PageItemWhileLocked(int page, int item)
{
    const bool strip =
        page == PAGE_VALUE_CHANNEL_PAGE && (item == CHAN_ITEM_MASTER_VOLUME || item == CHAN_ITEM_MASTER_MUTE);
    return strip ? WhileLocked::Open : WhileLocked::Refused;
}

WhileLocked AutoLinkWhileLocked() { return WhileLocked::Refused; }
