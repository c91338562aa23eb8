/*
 * Settles on one private folder and does all cache file work inside it. CachesDir makes the choice
 * on its first call and keeps the answer in static fields until ResetForRun, even when the answer
 * is that no folder will do. GetCacheFullPath joins a checked file name to that folder, and saving
 * and existence tests both start from its result. The trim lists the folder afresh on each call
 * and deletes the oldest files of each group. File errors are logged and reported as an empty
 * string or false.
 */
#include "promotion/core/QuelixCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/App.h"
#include "promotion/core/QuelixDebug.h"

namespace fs = std::filesystem;

// These two are meaningful only while resolved_ is true; an empty _CachesDir then means that the
// cache is off.
std::string QuelixCache::_CachesDir;
std::string QuelixCache::_SelfCacheDir;
bool QuelixCache::resolved_ = false;

namespace {

// This is kFolderName without its slash, because it is compared with a path's last part. The two
// must be changed together.
constexpr const char* kFolderLeaf = "cacheQuelix";

// A lone "/" is kept, so the file system root does not turn into an empty path.
std::string WithoutTrailingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// Plain file names only: the cache never writes outside its folder.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    // The length 3 is given so that the NUL byte belongs to the searched set; without it the
    // string would end before the NUL.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Reads errno, so it has to be called right after the system call that failed.
std::system_error SystemError(const std::string& what) { return {errno, std::generic_category(), what}; }

// Why a candidate may not hold the cache, or "" when it may.
std::string RefusalOf(const std::string& candidate, const std::string& dataRoot) {
    if (dataRoot.empty()) return "the run has no data root";
    // Normalising removes ".." from the text before the comparison: with root /data/app, the
    // candidate /data/app/../cacheQuelix becomes /data/cacheQuelix and is then seen to lie
    // outside. The trailing slash goes first, as filename() would otherwise be empty.
    fs::path p = fs::path(WithoutTrailingSlash(candidate)).lexically_normal();
    fs::path root = fs::path(WithoutTrailingSlash(dataRoot)).lexically_normal();
    if (!p.is_absolute() || !root.is_absolute()) return "not an absolute path";
    if (p.filename() != kFolderLeaf) return "not a folder of its own named cacheQuelix";
    auto rel = p.lexically_relative(root);
    // With root /data/app, /data/app/cacheQuelix gives "cacheQuelix" and passes, /data/cacheQuelix
    // gives "../cacheQuelix" and is refused, and the root itself gives ".".
    if (rel.empty() || *rel.begin() == ".." || rel == ".") return "outside the data root " + root.string();
    return "";
}

// Creates the folders from the data root down to the candidate, private to the user; throws
// when any of them is not a plain folder (a file, a link) or cannot be made.
void CreatePrivateFolder(const std::string& candidate, const std::string& dataRoot) {
    // Expects a candidate that RefusalOf has accepted, so rel has at least one part and does not
    // lead out of the root.
    fs::path root = fs::path(WithoutTrailingSlash(dataRoot)).lexically_normal();
    fs::path rel = fs::path(WithoutTrailingSlash(candidate)).lexically_normal().lexically_relative(root);
    fs::create_directories(root);
    fs::path at = root;
    // Goes down one folder at a time with lstat, which looks at a link itself instead of following
    // it, so a link at any level below the root is noticed.
    for (const auto& part : rel) {
        at /= part;
        struct stat st{};
        if (lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT) throw SystemError("cannot inspect " + at.string());
            // EEXIST is tolerated because something else may create the folder between the two
            // calls. The second lstat then fills st and shows what is really there.
            if (mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) throw SystemError("cannot create " + at.string());
            if (lstat(at.c_str(), &st) != 0) throw SystemError("cannot inspect " + at.string());
        }
        if (!S_ISDIR(st.st_mode)) throw std::runtime_error(at.string() + " is not a folder");
    }
    struct stat st{};
    if (lstat(at.c_str(), &st) != 0) throw SystemError("cannot inspect " + at.string());
    if (st.st_uid != geteuid()) throw std::runtime_error(at.string() + " belongs to another user");
    // An existing folder may have wider rights, and mkdir's mode is subject to the umask, so the
    // mode is set explicitly. This applies to the last folder only; existing folders above it keep
    // their rights.
    if ((st.st_mode & 0777) != 0700 && chmod(at.c_str(), 0700) != 0)
        throw SystemError("cannot make " + at.string() + " private");
}

}  // namespace

// ---- where the folder lies ----------------------------------------------------------------------------

QuelixCache::Folders QuelixCache::ResolveFolders(RuntimeKind kind, const std::string& t) {
    Folders f;
    switch (kind) {
        case RuntimeKind::Editor: {
            f.self = t;
            // Drops the last two parts of the path: "/a/b/c" becomes "/a/b", then "/a/", and the
            // common folder is "/a/cacheQuelix/". A path with too few slashes gives the relative
            // "cacheQuelix/", which RefusalOf turns down.
            std::string c = t.substr(0, t.rfind('/') == std::string::npos ? 0 : t.rfind('/'));
            auto slash = c.rfind('/');
            c = slash == std::string::npos ? "" : c.substr(0, slash + 1);
            f.common = c + kFolderName;
            break;
        }
        case RuntimeKind::Android: {
            f.self = t + "/";
            std::string c = t + "/";
            // Cuts at the first "Android": "/storage/emulated/0/Android/data/x/cache" leads to
            // "/storage/emulated/0/cacheQuelix/". Without that word the common folder lies
            // directly under the temporary folder.
            if (auto at = c.find("Android"); at != std::string::npos) c = c.substr(0, at);
            f.common = c + kFolderName;
            break;
        }
        case RuntimeKind::IOS:
        case RuntimeKind::Other:
            f.common = f.self = t + "/";
            break;
    }
    return f;
}

std::vector<std::string> QuelixCache::Candidates(const Folders& f) {
    // The order is the order of preference, as the first usable one wins. The bare own root can
    // pass only if it is itself named cacheQuelix.
    return {f.common, f.self + kFolderName, f.self};
}

std::string QuelixCache::ChooseFolder(const Folders& folders, const std::string& dataRoot) {
    return CheckCacheDirAvaille(Candidates(folders), folders, dataRoot);
}

std::string QuelixCache::CheckCacheDirAvaille(const std::vector<std::string>& folders, const Folders& names,
                                              const std::string& dataRoot) {
    // Both texts only frame the error messages; they name the common and own folders whichever
    // candidate failed.
    const std::string head = "QuelixCache --> Common CacheFolder:" + names.common;
    const std::string tail = " --> Use Self Cache Folder:" + names.self + "-> ";
    for (const auto& folder : folders) {
        // The path is judged before anything is created, so a refused candidate leaves no trace on
        // disk.
        if (std::string why = RefusalOf(folder, dataRoot); !why.empty()) {
            QuelixDebug::LogWarning("QuelixCache --> refused cache folder " + folder + ": " + why);
            continue;
        }
        try {
            CreatePrivateFolder(folder, dataRoot);
        } catch (const std::exception& e) {
            QuelixDebug::LogError(head + ". CreateDirectory Access Denied!" + tail + e.what());
            continue;
        }
        std::vector<engine::FileEntry> files;
        std::string error;
        // The listing is only a trial that the folder can be read; its contents are not used.
        if (!engine::FileListing::List(folder, files, &error)) {
            QuelixDebug::LogError(head + ". GetFiles Access Denied!" + tail + error);
            continue;
        }
        // Ends in exactly one slash, because GetCacheFullPath appends the file name directly.
        std::string result = WithoutTrailingSlash(folder) + "/";
        return result;
    }
    return "";
}

QuelixCache::RuntimeKind QuelixCache::CurrentRuntimeKind() {
    return engine::App::isEditor() ? RuntimeKind::Editor : RuntimeKind::Android;
}

const std::string& QuelixCache::CachesDir() {
    if (resolved_) return _CachesDir;
    // Set before the search, so that a search that finds nothing is not repeated, with all its log
    // lines, on each later call.
    resolved_ = true;
    Folders f = ResolveFolders(CurrentRuntimeKind(), engine::App::temporaryCachePath());
    _SelfCacheDir = f.self;
    _CachesDir = ChooseFolder(f, engine::App::dataRoot());
    if (_CachesDir.empty())
        QuelixDebug::LogError("QuelixCache --> no usable cache folder: downloaded media are kept in memory only");
    else
        QuelixDebug::LogWarning("QuelixCache.CachesDir:" + _CachesDir);
    return _CachesDir;
}

// Calling CachesDir first is what fills _SelfCacheDir. When the cache is off the result is empty,
// even though the own root was worked out.
std::string QuelixCache::SelfCacheDir() { return CachesDir().empty() ? "" : _SelfCacheDir; }

// Forgets the choice of folder only; the files on disk stay.
void QuelixCache::ResetForRun() {
    resolved_ = false;
    _CachesDir.clear();
    _SelfCacheDir.clear();
}

// ---- files ----------------------------------------------------------------------------------------------

std::string QuelixCache::GetCacheFullPath(const std::string& fileName) {
    const std::string& dir = CachesDir();
    if (dir.empty() || !IsPlainFileName(fileName)) return "";
    return dir + fileName;
}

std::string QuelixCache::SaveFileToCachesDir(const std::string& fileName, const std::vector<uint8_t>& data,
                                             bool overrideFile) {
    std::string path = GetCacheFullPath(fileName);
    if (path.empty()) {
        QuelixDebug::LogError("SaveFileToCachesDir " + fileName +
                              " ExceptionType std::invalid_argument --> Error:no cache folder or not a plain file name");
        return "";
    }
    try {
        struct stat st{};
        // lstat reports a link as an existing entry even if its target is gone. When overriding is
        // off, an existing entry counts as success: its path is returned and data is not written.
        if (lstat(path.c_str(), &st) == 0) {
            if (!overrideFile) return path;
        } else if (errno != ENOENT) {
            throw SystemError("cannot inspect the file");
        }
    } catch (const std::system_error& e) {
        QuelixDebug::LogError("SaveFileToCachesDir " + path + " ExceptionType std::system_error --> Error:" + e.what());
        return "";
    }
    try {
        // Never through a link, and readable by the user only.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) throw SystemError("cannot open the file");
        size_t done = 0;
        // One write may take only part of the data: if 6 of 10 bytes are taken, the next call
        // starts at byte 6 and asks for 4. Empty data skips the loop and leaves an empty file.
        while (done < data.size()) {
            ssize_t n = write(fd, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // close may change errno, so the write's own error is kept for the message.
                int saved = errno;
                close(fd);
                errno = saved;
                throw SystemError("cannot write the file");
            }
            done += static_cast<size_t>(n);
        }
        // Some write errors show up only on closing, so the save counts as done only after this
        // succeeds.
        if (close(fd) != 0) throw SystemError("cannot close the file");
    } catch (const std::system_error& e) {
        QuelixDebug::LogError("SaveFileToCachesDir WriteAllBytes :" + path + "-> bytes:" + std::to_string(data.size()) +
                              " ExceptionType std::system_error --> Error:" + e.what());
        return "";
    }
    return path;
}

std::string QuelixCache::CheckCachesDirFileExit(const std::string& fileName, bool& result) {
    result = false;
    std::string path = GetCacheFullPath(fileName);
    if (path.empty()) return "";
    std::error_code ec;
    // symlink_status does not follow links, so a link with a plain name counts as absent, as does
    // a folder.
    result = fs::is_regular_file(fs::symlink_status(path, ec));
    // A missing file is an ordinary answer and is not logged; other errors are, and they too give
    // false.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        QuelixDebug::LogError("CheckCachesDirFileExit Error:" + ec.message());
        result = false;
    }
    return result ? path : "";
}

bool QuelixCache::CheckCachesDirFileExit(const std::string& fileName) {
    bool result = false;
    CheckCachesDirFileExit(fileName, result);
    return result;
}

std::string QuelixCache::CheckCachesDirFileExitPath(const std::string& fileName) {
    bool result = false;
    return CheckCachesDirFileExit(fileName, result);
}

// ---- trim -------------------------------------------------------------------------------------------------

void QuelixCache::ClaimCachesDirFiles(int maxVideoCount, int maxImageCount) {
    const std::string& dir = CachesDir();
    if (dir.empty()) return;
    std::vector<engine::FileEntry> all;
    std::string error;
    if (!engine::FileListing::List(dir, all, &error)) {
        QuelixDebug::LogError("ClaimCachesDirFiles " + error);
        return;
    }
    std::vector<engine::FileEntry> videos, images;
    for (auto& f : all) {
        // Folders, links and other special entries are neither counted nor deleted.
        if (!f.regular) continue;
        (f.name.rfind("4_", 0) == 0 ? videos : images).push_back(std::move(f));
    }
    QuelixDebug::PrintMessage("Video Count:" + std::to_string(videos.size()) +
                              " maxVideoCount:" + std::to_string(maxVideoCount));
    ClampFileCount(videos, maxVideoCount);
    QuelixDebug::PrintMessage("Image Count:" + std::to_string(images.size()) +
                              " maxImageCount:" + std::to_string(maxImageCount));
    ClampFileCount(images, maxImageCount);
}

void QuelixCache::ClampFileCount(std::vector<engine::FileEntry>& fileInfos, int maxCount) {
    // Without the first test a limit of 0 would delete all the files instead of meaning no limit.
    if (maxCount <= 0 || fileInfos.size() <= static_cast<size_t>(maxCount)) return;
    // Newest first, so the files beyond the limit sit at the end.
    std::sort(fileInfos.begin(), fileInfos.end(),
              [](const engine::FileEntry& a, const engine::FileEntry& b) { return a.lastWrite > b.lastWrite; });
    // Counts down from the end: with 5 files and a limit of 3 it deletes index 4, then 3, and
    // stops. Going backwards means each erase takes the last element and shifts nothing.
    for (size_t i = fileInfos.size(); i-- > static_cast<size_t>(maxCount);) {
        const auto& f = fileInfos[i];
        QuelixDebug::PrintMessage("Delete Cache File" + f.name + " -> " +
                                  engine::FileListing::DateTimeText(f.lastAccess));
        std::error_code ec;
        fs::remove(f.path, ec);
        // A file that cannot be deleted is logged and the loop goes on; it is counted again at the
        // next trim.
        if (ec) QuelixDebug::LogError("Delete Cache File" + f.name + " Error:" + ec.message());
        // Must come last in the loop, because f refers to the element removed here.
        fileInfos.erase(fileInfos.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
