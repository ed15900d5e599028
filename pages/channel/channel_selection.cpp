/*
 * Works on the link-group array, where 0 means no group and a shared positive entry marks the
 * members of one group; both functions scan every entry to find a channel's group.
 */
#include "pages/channel/channel_selection.h"

std::uint32_t PressedChannels(const int (&groups)[OUTPUT_CHANNELS], int channel)
{
    if (channel < 0 || channel >= OUTPUT_CHANNELS)
        return 0;
    const int g = groups[channel];
    if (g < 1)
        return std::uint32_t{1} << channel;
    std::uint32_t pressed = 0;
    for (int j = 0; j < OUTPUT_CHANNELS; ++j)
        if (groups[j] == g)
            pressed |= std::uint32_t{1} << j;
    return pressed;
}

int DissolveGroup(int (&groups)[OUTPUT_CHANNELS], int channel)
{
    if (channel < 0 || channel >= OUTPUT_CHANNELS)
        return -1;
    const int g = groups[channel];
    if (g <= 0)
        return -1;
    for (int& entry : groups)
        if (entry == g)
            entry = 0;
    // An entry of 3, for example, returns head channel 2.
    return g - 1;
}
