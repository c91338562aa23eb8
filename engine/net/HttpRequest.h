#pragma once
// One HTTP(S) request, run by the NetSystem on the main thread and awaitable from tasks:
//
//   engine::Task Fetch() {
//       auto request = engine::HttpRequest::Get("https://cdn.example/icon.png");
//       co_await request;                          // sends it, resumes once it has ended
//       if (request.error().empty()) Use(request.text());
//   }
//
// A request that is destroyed (or whose task is stopped) while in flight is cancelled.
// error() is "" on success, else a transport error or "HTTP/1.1 <code> <reason>" for a status
// outside 200..299; it never holds the URL's query or any text listed in options.redact.
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/net/HttpOptions.h"

namespace engine {

struct HttpState;

class HttpRequest {
public:
    HttpRequest() = default;
    static HttpRequest Post(std::string url, std::string body, HttpOptions options = HttpOptions::Api());
    static HttpRequest Get(std::string url, HttpOptions options = HttpOptions::Media());

    HttpRequest(HttpRequest&&) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    // Hands the request to the network system; it starts moving at the next frame's pump.
    // Sending twice does nothing.
    void Send();
    // Cancels a request in flight; it ends at once with the error "Request aborted".
    void Abort();

    bool valid() const { return static_cast<bool>(state_); }
    bool isStarted() const;
    bool isDone() const;
    const std::string& method() const;
    const std::string& error() const;  // "" while running and on success
    long responseCode() const;         // 0 until an answer arrived
    const std::string& text() const;   // the answer's body as received
    bool hasError() const { return isDone() && !error().empty(); }

    struct Awaiter {
        std::shared_ptr<HttpState> state;
        bool await_ready() const noexcept;
        void await_suspend(Task::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await();

private:
    std::shared_ptr<HttpState> state_;
};

}  // namespace engine
