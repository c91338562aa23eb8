#pragma once
// Stand-in for the operating system's bridge: opening pages by URL. It records what it opens
// instead of starting another app. Only the schemes the game uses are accepted, store links
// ("market://") and web pages ("https://"); anything else is refused with a log line, so that a
// bad link set in a scene can never reach the shell. State lives with the running engine.
#include <string>
#include <vector>

namespace sdk {

class Device {
public:
    // True when the URL was opened.
    static bool OpenURL(const std::string& url);
    static bool IsSupportedUrl(const std::string& url);

    // Recording: every URL opened, in order, and the refused ones.
    static const std::vector<std::string>& OpenedUrls();
    static const std::vector<std::string>& RefusedUrls();
};

}  // namespace sdk
