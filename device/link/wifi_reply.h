// Texts the unit's WiFi module answers with.
#pragma once

#include <cstdint>

// Takes the text of a WiFi reply (without its two trailing bytes).
void ParseWifiReply(int length, const std::uint8_t* text);
