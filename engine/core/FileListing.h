#pragma once
// The files directly inside one folder, with their sizes and last write and last access times
// (std::filesystem gives no access time, so both come from the file system's own record).
// Symbolic links are listed as what they are and never followed.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct FileEntry {
    std::string path;  // folder joined with name
    std::string name;
    uint64_t size = 0;
    bool regular = false;  // a plain file (not a link, folder, device or pipe)
    std::chrono::system_clock::time_point lastWrite, lastAccess;
};

class FileListing {
public:
    // Every entry that is not a folder, in no fixed order. False (and the reason in error) when
    // the folder cannot be read; the list then holds what was read before the failure.
    static bool List(const std::string& folder, std::vector<FileEntry>& out, std::string* error = nullptr);
    // "2026-12-27 20:14:54" in UTC, for log lines.
    static std::string DateTimeText(std::chrono::system_clock::time_point t);
};

}  // namespace engine
