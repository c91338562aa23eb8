/*
 * Maps package URLs to files of the streaming-assets folder and reads them whole, and writes files
 * by way of a temporary neighbour. Url and Read build the same prefix from dataPath, so a URL
 * stays readable only while the assets root is unchanged. What follows the prefix goes through
 * EntryPath before the disk is touched.
 */
#include "engine/core/PackageAssets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/App.h"

namespace fs = std::filesystem;

namespace engine {

std::string PackageAssets::dataPath() {
    std::error_code ec;
    fs::path root = fs::absolute(App::assetsRoot(), ec);
    return (ec ? fs::path(App::assetsRoot()) : root).lexically_normal().generic_string();
}

std::string PackageAssets::Url(const std::string& file) { return kScheme + dataPath() + kEntries + file; }

namespace {
// The entry's path inside the streaming-assets folder, or "" when it would leave it.
std::string EntryPath(const std::string& entry) {
    if (entry.empty() || entry.front() == '/' || entry.find('\\') != std::string::npos ||
        entry.find('\0') != std::string::npos)
        return {};
    // Normalising first folds inner dots: "a/../b.txt" becomes "b.txt" and passes, while
    // "../b.txt" keeps its ".." and is refused.
    fs::path relative = fs::path(entry).lexically_normal();
    for (const auto& part : relative)
        if (part == "..") return {};
    // A trailing slash, as in "a/", names a folder and leaves the file name empty.
    if (relative.filename().empty()) return {};
    return (fs::path(App::streamingAssetsPath()) / relative).string();
}
}  // namespace

bool PackageAssets::Read(const std::string& url, std::string& bytes, std::string& error) {
    const std::string prefix = kScheme + dataPath() + kEntries;
    if (url.compare(0, prefix.size(), prefix) != 0) {
        error = "not a file of this package: " + url;
        return false;
    }
    const std::string path = EntryPath(url.substr(prefix.size()));
    if (path.empty()) {
        error = "not a streaming asset: " + url;
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "no such file in the package: " + url;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets the fail bit on content, not on in, so it still reads successfully as an
    // empty string.
    if (!in && !in.eof()) {
        error = "cannot read " + url;
        return false;
    }
    bytes = content.str();
    return true;
}

bool PackageAssets::WriteWhole(const std::string& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    const fs::path target(path);
    // A failure here is not reported on its own; it surfaces as the failed write below.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Lies in the target's own folder, so the rename stays on one file system and can replace the
    // target in one step.
    const std::string tmp = path + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the check, so that errors in writing buffered bytes show in the stream's
        // state.
        out.flush();
        if (!out) {
            error = "cannot write " + tmp;
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        // The message is built before the clean-up, which overwrites ec.
        error = "cannot replace " + path + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
