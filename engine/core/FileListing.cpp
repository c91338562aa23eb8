/*
 * Walks one folder through the POSIX directory calls and formats time points as UTC text. List
 * takes the names from readdir and asks lstat for the size and times of each, so a link is
 * described itself and not its target. A reason for failure is passed out through Fail, which
 * tolerates a null pointer.
 */
#include "engine/core/FileListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

std::chrono::system_clock::time_point FromTimespec(const timespec& t) {
    using namespace std::chrono;
    // The clock's own unit may be coarser than a nanosecond, and such a narrowing needs an
    // explicit cast.
    return system_clock::time_point(duration_cast<system_clock::duration>(seconds(t.tv_sec) + nanoseconds(t.tv_nsec)));
}

void Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

// Entries are appended: out is not cleared first, so earlier contents stay in front.
bool FileListing::List(const std::string& folder, std::vector<FileEntry>& out, std::string* error) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        Fail(error, "cannot open folder " + folder + ": " + std::strerror(errno));
        return false;
    }
    const std::string base = !folder.empty() && folder.back() == '/' ? folder : folder + "/";
    bool ok = true;
    errno = 0;
    while (dirent* d = readdir(dir)) {
        std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        FileEntry e;
        e.name = name;
        e.path = base + name;
        struct stat st{};
        if (lstat(e.path.c_str(), &st) != 0) continue;  // gone since the folder was read
        if (S_ISDIR(st.st_mode)) continue;
        e.regular = S_ISREG(st.st_mode);
        e.size = static_cast<uint64_t>(st.st_size);
        e.lastWrite = FromTimespec(st.st_mtim);
        e.lastAccess = FromTimespec(st.st_atim);
        out.push_back(std::move(e));
        errno = 0;
    }
    if (errno != 0) {
        Fail(error, "cannot read folder " + folder + ": " + std::strerror(errno));
        ok = false;
    }
    closedir(dir);
    return ok;
}

std::string FileListing::DateTimeText(std::chrono::system_clock::time_point t) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    // gmtime_r fills a local struct instead of the shared one behind gmtime, so calls on several
    // threads do not disturb each other.
    gmtime_r(&seconds, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &utc);
    return buf;
}

}  // namespace engine
