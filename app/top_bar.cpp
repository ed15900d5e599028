#include "app/top_bar.h"

namespace {

constexpr TopBarButtonSpec kButtons[TOPBAR_BUTTON_COUNT] = {
    {156, -1, 0},              // minimise
    {155, -1, 0},              // maximise / restore
    {154, -1, 0},              // close
    {182, TXT_MEM, 1},         // memory label
    {195, -1, 0},              // connection: caption and check type from the link state
    {192, TXT_MEMORY, 0},      // scenes menu
    {192, TXT_OPTION, 0},      // options menu
    {192, TXT_MIXER, 0},       // mixer
    {192, TXT_AUDIO, 0},       // EQ curves
    {192, TXT_TEST_SET, 0},    // test set
    {192, TXT_START_TEST, 0},  // start test
    {192, TXT_STOP_TEST, 0},   // stop test
    {192, TXT_DELAY_LINK, 0},  // delay link
    {192, TXT_VOL_GROUP, 0},   // volume group
    {192, TXT_HILO_GROUP, 0},  // high/low group
    {192, TXT_INPUT_EQ, 0},    // input EQ
    {192, -1, 1},              // lock: "Encrypt" / "Decryption"
    {192, -1, 1},              // Dbass: "DbassOFF" / "DbassON"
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
