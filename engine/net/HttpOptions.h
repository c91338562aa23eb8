#pragma once
// Per-request limits of an HTTP request. Certificate and host checks are not options: they are
// always on. Only https travels over the network; local files (file:///) are read when allowed.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct HttpOptions {
    long connectTimeoutMs = 10000;     // TCP and TLS set-up, real time
    long totalTimeoutMs = 30000;       // the whole request, real time
    size_t maxAnswerBytes = 8u << 20;  // a longer answer fails the request and is dropped
    int maxRedirects = 0;              // 0: a redirect answer is a failure status
    bool allowFileUrls = false;        // file:///<absolute path> reads a local file
    std::vector<std::string> redact;   // texts never shown in error texts (keys, signatures)

    // Calls of a server API: no redirects, answers of a few megabytes at most.
    static HttpOptions Api() { return {}; }
    // Media downloads: bigger answers, a few https-only redirects, cached copies as file URLs.
    static HttpOptions Media() {
        HttpOptions o;
        o.totalTimeoutMs = 120000;
        o.maxAnswerBytes = 64u << 20;
        o.maxRedirects = 3;
        o.allowFileUrls = true;
        return o;
    }
};

}  // namespace engine
