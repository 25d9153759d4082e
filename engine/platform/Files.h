#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Reads a whole regular file; false (and `out` empty) for a missing file, a folder or a read failure.
bool ReadFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out);

// While a log is set, every file ReadFileBytes reads is added to it (what a run reads, for measuring); null stops.
void SetFileReadLog(std::vector<std::filesystem::path>* log);
// Adds a file read by other means (the HTTP transport's file:// addresses) to the log, when one is set.
void NoteFileRead(const std::filesystem::path& file);

}  // namespace engine
