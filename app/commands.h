// Command ids of the main window's menus and the control ids of its frame.
#pragma once

#include "platform/win_types.h"

// Control ids: the message numbers of the frame's controls.
inline constexpr UINT IDC_TOPBAR_BUTTON = 3024;
inline constexpr UINT IDC_PRODUCT_LABEL = 4024;
inline constexpr UINT IDC_SPARE_LABEL = 4025;
inline constexpr UINT IDC_VOLUME_LABEL = 6035;
inline constexpr UINT IDC_VOLUME_SLIDER = 6036;
inline constexpr UINT IDC_SOURCE_BUTTON = 13224;
inline constexpr UINT IDC_SOURCE_LABEL = 13225;
inline constexpr UINT IDC_OPTION_COMBO = 0x3EFC;  // + k, k = 0..2; 0x3EFF is spare
inline constexpr UINT IDC_OPTION_COMBO_LAST = 0x3EFF;
// The channel page's select buttons: as a message to the page, selects channel lParam.
inline constexpr UINT IDC_CHANNEL_SELECT = 3024;

// Menu commands.
inline constexpr int ID_LANG_SIMPLIFIED = 1074;
inline constexpr int ID_LANG_TRADITIONAL = 1075;
inline constexpr int ID_LANG_ENGLISH = 1076;
inline constexpr int ID_NOISE_GATE = 1077;
inline constexpr int ID_FACTORY_RESET = 1078;
inline constexpr int ID_INPUT_VOLUME = 1079;
inline constexpr int ID_BOOT_DEFAULT_SOURCE = 1080;
inline constexpr int ID_MASTER_ATTENUATION = 1081;
inline constexpr int ID_ABOUT = 1082;
inline constexpr int ID_NO_ACTION = 1083;
inline constexpr int ID_LOAD_DEVICE_PRESET = 1084;
inline constexpr int ID_SAVE_DEVICE_PRESET = 1085;
inline constexpr int ID_LOAD_SCENE_FILE = 1086;
inline constexpr int ID_SAVE_SCENE_FILE = 1087;
inline constexpr int ID_LOAD_MACHINE_SCENE = 1088;
inline constexpr int ID_SAVE_MACHINE_SCENE = 1089;
inline constexpr int ID_EQ_CURVE_FIRST = 1090;     // + curve 0..5
inline constexpr int ID_MAIN_SOURCE_FIRST = 1544;  // + k 0..6
inline constexpr int ID_MIX_SOURCE_FIRST = 1648;   // + k 0..6
inline constexpr int SOURCE_COMMANDS = 7;
