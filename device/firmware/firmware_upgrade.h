// Sending a firmware package to the unit: a start request, the firmware in blocks of 256
// bytes grouped in chunks, a finish request. Runs on the link thread as the sequence of the
// upgrade request slots; every outcome is a box.
#pragma once

#include <string>

// The package file of each type 1..5 (nothing in the program chooses one).
void SetUpgradeFilePath(int type, const std::string& path);
std::string GetUpgradeFilePath(int type);

// Sends the package of this type (1..5).
void UpgradeFirmware(int type);
// The package type an upgrade request slot asks for: slots 6, 7, 8, 9, 10 ask for types
// 1 (DSP1), 2 (panel), 4 (DSP4), 5 (DSP5), 3 (communication); 0 for any other slot.
int UpgradePackageType(int slot);

// Tries of the start and finish requests, and errors a chunk may take before the upgrade
// fails.
inline constexpr int FW_REQUEST_TRIES = 12;
inline constexpr int FW_CHUNK_MAX_ERRORS = 10;
// The block address that no acknowledgement carries: still waiting for one.
inline constexpr int FW_NO_ACK = 0xFFFF;
