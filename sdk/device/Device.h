#pragma once
// Stand-in for the operating system's bridge: opening pages by URL. It records what it opens
// instead of starting another app. Only the schemes the game uses are accepted, store links
// ("market://") and web pages ("https://"); anything else is refused with a log line, so that a
// bad link set in a scene can never reach the shell. State lives with the running engine.
#include <set>
#include <string>
#include <vector>

namespace sdk {

class Device {
public:
    // True when the URL was opened.
    static bool OpenURL(const std::string& url);
    static bool IsSupportedUrl(const std::string& url);

    // The package manager's one question: whether an app with this package id can be launched.
    // Answered from a registry of installed package ids that tests and runs fill; the id is only
    // looked up there, never handed to a shell or to the host system. Every question is counted.
    static bool HasLaunchIntentForPackage(const std::string& packageId);
    static void AddInstalledPackage(const std::string& packageId);
    static void RemoveInstalledPackage(const std::string& packageId);
    static const std::set<std::string>& InstalledPackages();
    static int PackageQueryCount();

    // Recording: every URL opened, in order, and the refused ones.
    static const std::vector<std::string>& OpenedUrls();
    static const std::vector<std::string>& RefusedUrls();
};

}  // namespace sdk
