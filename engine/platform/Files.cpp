#include "engine/platform/Files.h"

#include <fstream>

namespace engine {
namespace {

std::vector<std::filesystem::path>* g_readLog = nullptr;

}  // namespace

bool ReadFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out) {
    out.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // One read of the whole size; a file that grows or shrinks meanwhile reads as far as it goes.
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    if (in.bad()) {
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(in.gcount()));
    if (g_readLog) g_readLog->push_back(file);
    return true;
}

void SetFileReadLog(std::vector<std::filesystem::path>* log) { g_readLog = log; }

void NoteFileRead(const std::filesystem::path& file) {
    if (g_readLog) g_readLog->push_back(file);
}

}  // namespace engine
