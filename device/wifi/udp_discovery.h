// Finding the unit's WiFi module: "Get_IP:" texts to the broadcast address and to every host
// of the PC's /24 network, then, with a unit known, its queued module texts and the question
// which host holds it. Runs on a thread of its own until it is stopped.
#pragma once

// Stops a running discovery (waiting until it has ended) and starts a new one, so exactly
// one runs afterwards. False when the system refused its thread: then none runs.
bool StartUdpDiscovery();
// Stops the discovery and waits until it has ended.
void StopUdpDiscovery();
bool IsUdpDiscoveryRunning();
