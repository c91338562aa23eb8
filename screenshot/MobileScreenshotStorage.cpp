// The manager's files: naming, the folder, saving and listing.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/FileListing.h"
#include "engine/core/LocalClock.h"
#include "screenshot/MobileScreenshotManager.h"

using namespace engine;
namespace fs = std::filesystem;

// Each entry is one character long, and RemoveInvlidFileNameChar deletes these rather than
// replacing them. Both separators are listed, so a cleaned name stays one path component.
const std::vector<std::string> MobileScreenshotManager::invalidCharList = {"\\", "/", ":", "*", "?",
                                                                           "\"", "|", "<", ">"};
// Empty until GetScreenshotFolder has chosen a folder. Later calls return that choice, the
// fallback included, without probing the disk again.
std::string MobileScreenshotManager::targetSaveFolderPath;

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
    // The length is compared first because size() is unsigned: with a shorter s the subtraction
    // would wrap round to a huge offset.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A dot counts only after the last separator of either kind, so "a.b/c" gives an empty result and
// "a/b.png" gives "png". Letter case is kept, and the callers compare with lower-case names.
std::string Extension(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto sep = path.find_last_of("/\\");
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return {};
    return path.substr(dot + 1);
}

}  // namespace

// The separator is judged from the path's own text: one "/" anywhere selects "/", and a path with
// neither kind gets a backslash. An empty path is judged by the persistent data path instead.
std::string MobileScreenshotManager::FolderSeparatedStr(const std::string& path) {
    const std::string& p = path.empty() ? App::persistentDataPath() : path;
    return p.find('/') != std::string::npos ? "/" : "\\";
}

std::string MobileScreenshotManager::RemoveInvlidFileNameChar(const std::string& text) {
    std::string out = text;
    for (const auto& c : invalidCharList) {
        // After an erase the search resumes at the same position, since the next character has
        // moved into it: "a::b" loses both colons.
        for (auto at = out.find(c); at != std::string::npos; at = out.find(c, at)) out.erase(at, c.size());
    }
    return out;
}

// The order matters: removing listed or control characters can push two dots together (".:."
// becomes ".."), so the ".." pass comes after both. For example " My: Game. " ends as "My Game",
// and a name with nothing left becomes "Screenshots".
std::string MobileScreenshotManager::SafeFolderName(const std::string& productName) {
    std::string out = RemoveInvlidFileNameChar(productName);
    // The cast keeps UTF-8 bytes of 0x80 and above: where char is signed they are negative and
    // would count as control characters.
    std::erase_if(out, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    // ".." would climb out of the pictures folder; removed until none is left.
    for (auto at = out.find(".."); at != std::string::npos; at = out.find("..")) out.erase(at, 2);
    while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    return out.empty() || out == "." ? std::string("Screenshots") : out;
}

// The zero-padded fields run from year down to second, so sorting names as text also sorts them by
// time; LoadScreenshotPaths relies on that. The extension chosen here later selects the encoder in
// TextureToFile.
std::string MobileScreenshotManager::GetFullFileName(const std::string& format) {
    const DateTime now = LocalClock::Now();
    const char* ext = (format.empty() || format == "jpg") ? "jpg" : "png";
    char name[64];
    std::snprintf(name, sizeof name, "%04d%02d%02d%02d%02d%02d.%s", now.year, now.month, now.day, now.hour,
                  now.minute, now.second, ext);
    return GetScreenshotFolder() + name;
}

// On Android the path is cut before "Android" to reach shared storage:
// "/storage/emulated/0/Android/data/x/files" leads to
// "/storage/emulated/0/Pictures/Screenshots/<product>/". The result ends in a separator because
// callers append bare file names to it.
std::string MobileScreenshotManager::GetScreenshotFolder() {
    if (!targetSaveFolderPath.empty()) return targetSaveFolderPath;
    const std::string p = App::persistentDataPath();
    std::string f = p;
    if (App::platform() == RuntimePlatform::Android) {
        const auto at = p.find("Android");
        if (at != std::string::npos) {
            const std::string s = p.substr(0, at);
            f = s + "Pictures" + FolderSeparatedStr(s) + "Screenshots";
        }
    }
    if (!EndsWith(f, FolderSeparatedStr(f))) f += FolderSeparatedStr(f);
    std::string folder = f + SafeFolderName(App::productName()) + FolderSeparatedStr(f);
    std::error_code ec;
    bool usable = fs::is_directory(folder, ec) || fs::create_directories(folder, ec);
    if (usable) {
        // Existing is not enough, as access to a folder can still be denied; a trial listing
        // decides whether it is used.
        std::vector<FileEntry> entries;
        usable = FileListing::List(folder, entries);
    }
    if (!usable) {
        Log::Error("ScreenShot --> Save Folder:" + folder + " Access Denied! --> Use Self persistentDataPath Folder:" + p);
        folder = p + FolderSeparatedStr(p);
    }
    Log::Info("ScreenShot Folder: " + folder);
    targetSaveFolderPath = folder;
    return folder;
}

// Failures caught here end in a record with an empty path, not a null pointer, so callers test it
// with ScreenshotData::IsNullOrEmpty.
ScreenshotDataPtr MobileScreenshotManager::TextureToFile(const TexturePtr& texture, const std::string& path) {
    auto record = std::make_shared<ScreenshotData>();
    if (path.empty()) {
        Log::Info("invalid file path");
        return record;
    }
    try {
        if (!texture) throw std::runtime_error("no texture to save");
        // Encoding comes before Compress, so the file is made from the pixels as they were
        // captured. The caller's texture is then changed even if writing fails afterwards.
        const std::vector<uint8_t> bytes = Extension(path) == "png" ? texture->EncodeToPNG() : texture->EncodeToJPG(100);
        if (bytes.empty()) throw std::runtime_error("the picture could not be encoded");
        texture->Compress(false);
        texture->Apply();
        const auto sep = path.rfind(FolderSeparatedStr(path));
        if (sep != std::string::npos) {
            const std::string dir = path.substr(0, sep);
            std::error_code ec;
            if (!dir.empty() && !fs::is_directory(dir, ec) && !fs::create_directories(dir, ec))
                throw std::runtime_error("cannot create " + dir + ": " + ec.message());
        }
        // The old file goes only when the new one is complete.
        const std::string part = path + ".part";
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // Closing flushes the buffer, so an error that shows up only then, such as a full
            // disk, is still seen by the check below.
            out.close();
            if (!out) {
                std::error_code ec;
                fs::remove(part, ec);
                throw std::runtime_error("cannot write " + part);
            }
        }
        std::error_code ec;
        fs::rename(part, path, ec);
        if (ec) {
            fs::remove(part, ec);
            throw std::runtime_error("cannot replace " + path + ": " + ec.message());
        }
        Log::Info("Save Screenshot " + path);
        // The record is filled in after the rename, so a path in it means the file is in place.
        // Sharing the texture spares a decode when the picture is first shown.
        record->path = path;
        record->tex = texture;
    } catch (const std::exception& e) {
        Log::Error(std::string("Save Screenshot Error : ") + e.what());
        return std::make_shared<ScreenshotData>();
    }
    return record;
}

std::vector<std::string> MobileScreenshotManager::LoadScreenshotPaths() {
    std::vector<std::string> paths;
    const std::string folder = GetScreenshotFolder();
    std::error_code ec;
    // The folder name may come from the cache, and the folder may have been deleted since then.
    if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
    std::vector<FileEntry> entries;
    std::string error;
    const bool ok = FileListing::List(folder, entries, &error);
    // Entries are used even when the listing reported an error, so a partial list is still
    // returned. A leftover "x.jpg.part" has the extension "part" and is skipped.
    for (const auto& e : entries) {
        const std::string ext = Extension(e.name);
        if (e.regular && (ext == "jpg" || ext == "png")) paths.push_back(folder + e.name);
    }
    if (!ok) Log::Error("Search screenshots path error :" + error);
    // Descending order puts the newest first, thanks to the time-ordered names from
    // GetFullFileName.
    std::sort(paths.begin(), paths.end(), std::greater<>());
    return paths;
}
