/*
 * Holds the shared link-group table and lock flag, tells whether two output channels share a link
 * group, and converts the six-digit lock password to and from its two stored words.
 */
#include "pages/common/main_state.h"

int g_LinkGroup[OUTPUT_CHANNELS] = {};
int g_Locked = 0;

bool LinkedWith(int channel, int other)
{
    if (channel < 0 || channel >= OUTPUT_CHANNELS || other < 0 || other >= OUTPUT_CHANNELS || other == channel)
        return false;
    // A group of 0 means unlinked, so two unlinked channels are never reported as linked.
    return g_LinkGroup[channel] > 0 && g_LinkGroup[other] == g_LinkGroup[channel];
}

bool PasswordBcd(const std::string& text, PasswordWords* out)
{
    if (text.size() != 6)
        return false;
    int d[6];
    for (int i = 0; i < 6; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        d[i] = text[i] - '0';
    }
    // Each digit takes its own nibble: "123456" gives hi = 1*16 + 2 = 0x12 and lo = 0x3456.
    out->hi = static_cast<std::uint16_t>(d[0] * 16 + d[1]);
    out->lo = static_cast<std::uint16_t>(d[2] * 4096 + d[3] * 256 + d[4] * 16 + d[5]);
    return true;
}

std::string PasswordFromBcd(std::uint16_t hi, std::uint16_t lo)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string s(6, '0');
    s[0] = kHex[(hi >> 4) & 0xF];
    s[1] = kHex[hi & 0xF];
    s[2] = kHex[(lo >> 12) & 0xF];
    s[3] = kHex[(lo >> 8) & 0xF];
    s[4] = kHex[(lo >> 4) & 0xF];
    s[5] = kHex[lo & 0xF];
    return s;
}
