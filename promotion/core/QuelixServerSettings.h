#pragma once
// Where the promotion server is and how requests are signed. Read from "promotion.json" in the
// persistent-data folder (a developer's override) or else the streaming-assets folder. The key
// and the secret are never written to a log; the secret never leaves the device.
#include <cstddef>
#include <string>

struct QuelixServerSettings {
    static constexpr const char* kFileName = "promotion.json";

    std::string host;  // the promotion server's host name
    int port = 8090;
    std::string appKey;         // 32 lower-case hex digits; sent as "appkey" and signed
    std::string signingSecret;  // 32 lower-case hex digits; only signed
    std::string caFile;         // extra CA to trust (a local server's); relative to the file
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxAnswerBytes = 8u << 20;

    // "https://<host>:<port>", no trailing slash.
    std::string Endpoint() const { return "https://" + host + ":" + std::to_string(port); }

    // The file's values over the defaults; a missing or broken file is logged and gives them.
    static QuelixServerSettings Load();
    static bool LoadFile(const std::string& path, QuelixServerSettings& out);
};
