#pragma once
// Runs the HTTP(S) requests of the engine through libcurl's multi interface, on the main thread.
//
// The pump runs in BeginFrame, so a request that completes there resumes its task in the same
// frame's task pass. Each pump does the socket work that is ready without blocking; DNS look-ups
// run on libcurl's resolver threads. Certificate and host checks are always on; the CA file
// setting lets tests (and a developer's local server) trust their own CA.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

struct HttpState;

class NetSystem : public System {
public:
    NetSystem();
    ~NetSystem() override;

    void BeginFrame() override;

    // PEM file of the CAs to trust; empty uses the system's bundle.
    void SetCaFile(std::string path) { caFile_ = std::move(path); }
    const std::string& caFile() const { return caFile_; }
    size_t inFlight() const { return transfers_.size() + files_.size(); }

    // Used by HttpRequest.
    void Start(const std::shared_ptr<HttpState>& state);
    void Cancel(HttpState& state);

private:
    bool Configure(HttpState& s);
    void Release(HttpState& s);
    void Complete(HttpState& s, int curlCode);
    void ReadFiles();

    void* multi_ = nullptr;
    std::string caFile_;
    std::vector<std::shared_ptr<HttpState>> transfers_;
    std::vector<std::shared_ptr<HttpState>> files_;
};

}  // namespace engine
