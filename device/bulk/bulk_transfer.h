// Moving the whole parameter image, or all seven preset slots, between the unit, the PC's
// table and the preset files. Everything here runs on the link thread.
#pragma once

#include <string>

// Reads all 4055 parameters. 1 = ran to its end with the connection up (or refused because
// the current preset is locked); 0 = failed.
int ReadAllParams();
// ReadAllParams, then, when it did not fail, ShowReadParams.
void SyncAllParams();
// The display refresh after a full read: one NOTIFY_PARAM for every received parameter (its
// changed flag cleared), NOTIFY_OP_DONE and NOTIFY_SYNC_DONE (lParam: the request whose
// sequence read, RunningRequest; 0 for the read of a new connection).
void ShowReadParams();

// The request slots' file operations, on the file chosen for the request (RequestedFilePath).
void SaveDeviceToSceneFile(const std::string& path);
void LoadSceneFileToDevice(const std::string& path);
void LoadSceneFileSubsetToDevice(const std::string& path);
void SaveDeviceToMachineFile(const std::string& path);
void LoadMachineFileToDevice(const std::string& path);

// The parameters LoadSceneFileSubsetToDevice applies; nothing in the program fills it.
void SetSceneSubset(const int* numbers, int count);
