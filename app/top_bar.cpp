#include "app/top_bar.h"

#include "controls/skins/skin_manifest.h"

namespace {

constexpr TopBarButtonSpec kButtons[TOPBAR_BUTTON_COUNT] = {
    {IDR_MINIMISE_PNG, -1, 0},                 // minimise
    {IDR_MAXIMISE_PNG, -1, 0},                 // maximise / restore
    {IDR_CLOSE_PNG, -1, 0},                    // close
    {IDR_MEMORY_LABEL_PNG, TXT_MEM, 1},        // memory label
    {IDR_CONNECT_PNG, -1, 0},                  // connection: caption and check type from the link state
    {IDR_MENU_BUTTON_PNG, TXT_MEMORY, 0},      // scenes menu
    {IDR_MENU_BUTTON_PNG, TXT_OPTION, 0},      // options menu
    {IDR_MENU_BUTTON_PNG, TXT_MIXER, 0},       // mixer
    {IDR_MENU_BUTTON_PNG, TXT_AUDIO, 0},       // EQ curves
    {IDR_MENU_BUTTON_PNG, TXT_TEST_SET, 0},    // test set
    {IDR_MENU_BUTTON_PNG, TXT_START_TEST, 0},  // start test
    {IDR_MENU_BUTTON_PNG, TXT_STOP_TEST, 0},   // stop test
    {IDR_MENU_BUTTON_PNG, TXT_DELAY_LINK, 0},  // delay link
    {IDR_MENU_BUTTON_PNG, TXT_VOL_GROUP, 0},   // volume group
    {IDR_MENU_BUTTON_PNG, TXT_HILO_GROUP, 0},  // high/low group
    {IDR_MENU_BUTTON_PNG, TXT_INPUT_EQ, 0},    // input EQ
    {IDR_MENU_BUTTON_PNG, -1, 1},              // lock: "Encrypt" / "Decryption"
    {IDR_MENU_BUTTON_PNG, -1, 1},              // Dbass: "DbassOFF" / "DbassON"
};

}  // namespace

const TopBarButtonSpec& TopBarSpec(int button)
{
    if (button < 0 || button >= TOPBAR_BUTTON_COUNT)
        button = 0;
    return kButtons[button];
}

std::string LockButtonCaption(bool locked, int lang) { return Text(locked ? TXT_DECRYPTION : TXT_ENCRYPT, 0, lang); }

std::string DbassCaption(bool on) { return on ? "DbassON" : "DbassOFF"; }
