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

// The path with its symbolic links followed to the entry they end at (which need not exist);
// empty for a loop of links or one that cannot be read.
std::string ResolveLinks(const std::string& path);

// Whether WriteFileAtomically may replace the file: its folder (after following links) can
// take a new entry, and an existing target is a regular file that this account may write
// and that is not read-only (no write permission bit at all, which holds even for root).
bool CanReplaceFile(const std::string& path);

// Writes the bytes to a temporary file in the target's folder, checks every write, flushes
// it to the disk and renames it over the target. A symbolic link is followed: its target is
// written and the link stays. A file CanReplaceFile refuses is not touched. On any failure,
// a write beyond the process's file-size limit included (SIGXFSZ is then ignored, so the
// write fails instead of ending the program), the temporary file is removed, the target is
// left as it was, and the result is false. An existing target keeps its permissions.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
