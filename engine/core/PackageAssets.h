#pragma once
// Files shipped inside the application package, reached the way a phone reaches them: by the
// URL "jar:file://" + dataPath() + "!/assets/" + file. The package is the assets folder and its
// "assets/" entries are the files of its streaming-assets folder.
#include <string>

namespace engine {

class PackageAssets {
public:
    static constexpr const char* kScheme = "jar:file://";
    static constexpr const char* kEntries = "!/assets/";

    static std::string dataPath();                       // the package: the assets root, absolute
    static std::string Url(const std::string& file);     // the package URL of a streaming asset
    // The whole file the URL names. False, with the reason, when the URL is not one of this
    // package, leaves the streaming-assets folder, or the file cannot be read; `bytes` is then
    // left as it was.
    static bool Read(const std::string& url, std::string& bytes, std::string& error);
    // Writes bytes whole to path: the earlier file is replaced only once the new one is complete.
    static bool WriteWhole(const std::string& path, const std::string& bytes, std::string& error);
};

}  // namespace engine
