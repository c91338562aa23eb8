/*
 * Fills the promotion settings from a JSON file laid over the built-in defaults. Load tries the
 * persistent-data folder and then the streaming-assets folder; the first file that parses wins,
 * and its key and secret are registered for hiding in logs before the settings are handed out.
 * Badly shaped keys or an empty host are reported in the log but do not stop the load.
 */
#include "promotion/core/QuelixServerSettings.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "promotion/core/QuelixDebug.h"

namespace {
bool IsKeyShaped(const std::string& s) {
    // The length test comes first, so an empty string fails here. Upper-case digits fail below.
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

bool QuelixServerSettings::LoadFile(const std::string& path, QuelixServerSettings& out) {
    namespace fs = std::filesystem;
    std::ifstream in(path);
    if (!in) return false;
    try {
        auto j = nlohmann::json::parse(in);
        // Each value falls back to what out already holds: a file with just "host" keeps port
        // 8090. A value of the wrong type throws and is treated as unreadable JSON.
        out.host = j.value("host", out.host);
        out.port = j.value("port", out.port);
        out.appKey = j.value("appKey", out.appKey);
        out.signingSecret = j.value("signingSecret", out.signingSecret);
        out.caFile = j.value("caFile", out.caFile);
        out.connectTimeoutMs = j.value("connectTimeoutMs", out.connectTimeoutMs);
        out.totalTimeoutMs = j.value("totalTimeoutMs", out.totalTimeoutMs);
        out.maxAnswerBytes = j.value("maxAnswerBytes", out.maxAnswerBytes);
    } catch (const std::exception&) {
        // The parser's message may quote the file, so only the place is logged.
        QuelixDebug::LogError("Promotion settings in " + path + " are not readable JSON");
        return false;
    }
    // Resolved against the settings file, not the working directory: "ca.pem" named in
    // "/data/promotion.json" becomes "/data/ca.pem".
    if (!out.caFile.empty() && fs::path(out.caFile).is_relative())
        out.caFile = (fs::path(path).parent_path() / out.caFile).string();
    if (!IsKeyShaped(out.appKey)) QuelixDebug::LogWarning("Promotion settings: appKey is not 32 lower-case hex digits");
    if (!IsKeyShaped(out.signingSecret))
        QuelixDebug::LogWarning("Promotion settings: signingSecret is not 32 lower-case hex digits");
    if (out.host.empty()) QuelixDebug::LogWarning("Promotion settings: no host");
    return true;
}

QuelixServerSettings QuelixServerSettings::Load() {
    namespace fs = std::filesystem;
    QuelixServerSettings s;
    for (const std::string& folder : {engine::App::persistentDataPath(), engine::App::streamingAssetsPath()}) {
        auto path = (fs::path(folder) / kFileName).string();
        // With an error code, exists reports trouble as false instead of throwing, and the next
        // folder is tried.
        std::error_code ec;
        if (fs::exists(path, ec) && LoadFile(path, s)) {
            QuelixDebug::HideInLogs(s.appKey);
            QuelixDebug::HideInLogs(s.signingSecret);
            return s;
        }
    }
    QuelixDebug::LogWarning(std::string("Promotion settings: no ") + kFileName +
                            " in the persistent-data or streaming-assets folder");
    return s;
}
