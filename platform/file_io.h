// Whole-file reads with a size cap and atomic whole-file writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class ReadResult { Ok, CannotOpen, TooLarge };

// Reads a regular file of at most maxSize bytes. Anything that is not a regular file
// (folder, device, pipe) cannot be opened; *fd holds the open descriptor while reading and
// is -1 again when the call returns.
ReadResult ReadWholeFile(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>& out, int* fd);

// Writes the bytes to a temporary file in the target's folder, checks every write, flushes
// it to the disk and renames it over the target. On any failure the temporary file is
// removed, the target is left as it was, and the result is false. An existing target keeps
// its permissions.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
