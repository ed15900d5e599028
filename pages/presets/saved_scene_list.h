// The scene files the preset manager's file list shows: the files with the scene extension
// in the current folder, then in the data folder beside the program, then in the per-user
// folder when it exists; names only, each folder's in name order.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> ListSavedSceneFiles(const std::string& extension);
