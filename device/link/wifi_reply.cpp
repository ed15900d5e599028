#include "device/link/wifi_reply.h"

// The WiFi transport is never selected in this program and queues no module command, so
// its replies change nothing.
void ParseWifiReply(int, const std::uint8_t*) {}
