#pragma once
// Internal to engine/net: what a request and the network system share.
#include <string>

#include "engine/net/HttpOptions.h"

namespace engine {

struct HttpState {
    std::string method;  // "GET" or "POST"
    std::string url;
    std::string body;
    HttpOptions options;

    bool started = false;
    bool done = false;
    std::string error;
    long status = 0;
    std::string answer;

    // Owned by the network system while the transfer runs.
    void* easy = nullptr;
    void* headers = nullptr;
    char errorBuffer[256] = {};
    bool overCap = false;

    void Finish(std::string errorText);
    // The text with the URL's query and every redacted text replaced, safe for error texts.
    std::string Redact(std::string text) const;
};

}  // namespace engine
