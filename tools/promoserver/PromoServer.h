#pragma once
// A local promotion server over HTTPS for tests and development. It listens on 127.0.0.1 only,
// serves the 14 protocol paths (POST) and media files (GET /media/<name>), checks the appkey and
// signature of every POST, records every request, and answers from per-path scripts.
//
// Answer bodies may hold "{base}", replaced by "https://127.0.0.1:<port>" when sent, and (on the
// protocol paths) "{echo}", "{sign}" and "{timestamp}", replaced by the whole request URL (query
// included) and by the request's signature and time stamp, as some servers echo them in errors.
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
}

namespace promo {

struct Answer {
    int status = 200;
    std::string body;
    int delayMs = 0;  // wait before answering (cut short when the server stops)
    std::string contentType = "application/json";
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string body;
    std::string timestamp, sign, appkey;  // the query values
    int queryCount = 0;                   // number of query parameters
    bool appKeyValid = false;
    bool signValid = false;
};

struct PromoServerOptions {
    std::string certFile, keyFile;
    std::string appKey, secret;  // what the requests must be signed with
    int port = 0;                // 0: a free port
};

class PromoServer {
public:
    explicit PromoServer(PromoServerOptions options);
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    bool Start();
    void Stop();
    int port() const { return port_; }
    std::string base() const { return "https://127.0.0.1:" + std::to_string(port_); }

    // The next answers for a path, in order; once used up the path's default answers again.
    void Script(const std::string& path, Answer answer);
    void SetDefault(const std::string& path, Answer answer);
    void AddMedia(const std::string& name, std::string bytes);
    // A list path answered by the request's page (from 1): pageSize games of the list each,
    // none past the end. Scripted answers still come first.
    void SetPaged(const std::string& path, std::vector<std::string> games, int pageSize);
    static int PageOf(const std::string& body);  // the "page" value of a request body; 1 without

    std::vector<RecordedRequest> Requests() const;
    size_t RequestCount() const;
    // Waits (real time) until at least n requests have arrived.
    bool WaitForRequests(size_t n, int timeoutMs) const;

    static const std::vector<std::string>& Paths();
    static std::string DefaultBody(const std::string& path);

private:
    Answer Next(const std::string& path, const std::string& body = "");
    struct Pages {
        std::vector<std::string> games;
        int pageSize = 4;
    };
    void Delay(int ms);

    PromoServerOptions options_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::map<std::string, std::deque<Answer>> scripts_;
    std::map<std::string, Answer> defaults_;
    std::map<std::string, std::string> media_;
    std::map<std::string, Pages> pages_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace promo
