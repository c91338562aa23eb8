#pragma once
// The folder of downloaded promotion media (icons, pictures, videos): where it lies, writing into
// it, existence tests and the trim to a maximum number of videos and pictures. Resolved once per
// run on first use.
//
// Where it lies: the common folder and the app's own cache root are worked out from the kind of
// run and the temporary-cache folder (ResolveFolders), giving the candidates common folder,
// own root + "cacheQuelix/", own root. Only a candidate that is a folder of its own, named
// "cacheQuelix", inside the run's data root, is taken, and it is made private to the user: the
// trim deletes files, so the folder must never be shared with other apps or hold files that are
// not the library's. With no such candidate the cache is off for the run (CachesDir reads "";
// saves fail and media stay in memory).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FileListing.h"

class QuelixCache {
public:
    QuelixCache() = default;

    static constexpr const char* filePathHead = "file:///";
    static constexpr const char* kFolderName = "cacheQuelix/";

    enum class RuntimeKind { Editor, IOS, Android, Other };
    struct Folders {
        std::string common;  // C
        std::string self;    // S, the app's own cache root
    };
    // Pure: C and S for a kind of run and its temporary-cache folder T.
    static Folders ResolveFolders(RuntimeKind kind, const std::string& temporaryCachePath);
    // C, S + "cacheQuelix/", S.
    static std::vector<std::string> Candidates(const Folders& folders);
    // The first candidate that is acceptable and can be created and listed; "" when none is.
    static std::string ChooseFolder(const Folders& folders, const std::string& dataRoot);

    // "" when the cache is off for the run; otherwise the folder, ending in "/".
    static const std::string& CachesDir();
    static std::string SelfCacheDir();
    // "" for a name that is not a plain file name, or while the cache is off.
    static std::string GetCacheFullPath(const std::string& fileName);
    static std::string SaveFileToCachesDir(const std::string& fileName, const std::vector<uint8_t>& data,
                                           bool overrideFile);
    static bool CheckCachesDirFileExit(const std::string& fileName);
    static std::string CheckCachesDirFileExit(const std::string& fileName, bool& result);
    static std::string CheckCachesDirFileExitPath(const std::string& fileName);
    // Keeps the newest maxVideoCount short videos ("4_...") and maxImageCount other files by last
    // write time; 0 or less: no limit.
    static void ClaimCachesDirFiles(int maxVideoCount, int maxImageCount);

    static RuntimeKind CurrentRuntimeKind();
    // A new run resolves the folder again.
    static void ResetForRun();

private:
    static std::string CheckCacheDirAvaille(const std::vector<std::string>& folders, const Folders& names,
                                            const std::string& dataRoot);
    static void ClampFileCount(std::vector<engine::FileEntry>& fileInfos, int maxCount);

    static std::string _CachesDir;
    static std::string _SelfCacheDir;
    static bool resolved_;
};
