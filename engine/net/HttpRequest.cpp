/*
 * Carries a request from creation through Send to Finish, using one HttpState shared by the
 * request, its awaiter and the NetSystem. Post and Get only fill that state; Send hands it over
 * and Abort withdraws it. The started and done flags turn repeated calls into no-ops.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/HttpState.h"
#include "engine/net/NetSystem.h"

namespace engine {
namespace {
// Accessors return references, so a request without state needs a string that outlives the call.
const std::string kEmpty;

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // An empty pattern matches everywhere and would never finish. The search resumes after the
    // inserted text, so a replacement containing the pattern is not replaced again.
    if (what.empty()) return;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}
}  // namespace

void HttpState::Finish(std::string errorText) {
    // The first outcome stands; later calls cannot overwrite it.
    if (done) return;
    done = true;
    error = Redact(std::move(errorText));
}

std::string HttpState::Redact(std::string text) const {
    // The query goes first: once a listed text inside it became "***", the whole query would no
    // longer match.
    if (auto q = url.find('?'); q != std::string::npos) ReplaceAll(text, url.substr(q + 1), "<query>");
    for (const auto& secret : options.redact) ReplaceAll(text, secret, "***");
    return text;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, HttpOptions options) {
    HttpRequest r;
    r.state_ = std::make_shared<HttpState>();
    r.state_->method = "POST";
    r.state_->url = std::move(url);
    r.state_->body = std::move(body);
    r.state_->options = std::move(options);
    return r;
}

HttpRequest HttpRequest::Get(std::string url, HttpOptions options) {
    HttpRequest r;
    r.state_ = std::make_shared<HttpState>();
    r.state_->method = "GET";
    r.state_->url = std::move(url);
    r.state_->options = std::move(options);
    return r;
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // The old transfer is cancelled before its state is let go.
        Abort();
        state_ = std::move(other.state_);
    }
    return *this;
}

HttpRequest::~HttpRequest() { Abort(); }

void HttpRequest::Send() {
    if (!state_ || state_->started) return;
    state_->started = true;
    Engine* engine = Engine::Current();
    NetSystem* net = engine ? engine->GetSystem<NetSystem>() : nullptr;
    if (!net) {
        // Ending at once means a co_await does not suspend.
        state_->Finish("No network system is running");
        return;
    }
    net->Start(state_);
}

void HttpRequest::Abort() {
    if (!state_ || state_->done) return;
    if (state_->started) {
        // The transfer belongs to the running engine's system, if it is still there.
        if (Engine* engine = Engine::Current())
            if (NetSystem* net = engine->GetSystem<NetSystem>()) net->Cancel(*state_);
    }
    state_->Finish("Request aborted");
}

bool HttpRequest::isStarted() const { return state_ && state_->started; }
bool HttpRequest::isDone() const { return state_ && state_->done; }
const std::string& HttpRequest::method() const { return state_ ? state_->method : kEmpty; }
const std::string& HttpRequest::error() const { return state_ ? state_->error : kEmpty; }
long HttpRequest::responseCode() const { return state_ ? state_->status : 0; }
const std::string& HttpRequest::text() const { return state_ ? state_->answer : kEmpty; }

bool HttpRequest::Awaiter::await_ready() const noexcept { return !state || state->done; }

void HttpRequest::Awaiter::await_suspend(Task::Handle h) {
    // The condition holds its own reference to the state, so it stays valid without the request.
    h.promise().wait = Wait{Wait::Kind::Condition, 0, [s = state] { return s->done; }, 0};
}

HttpRequest::Awaiter HttpRequest::operator co_await() {
    // An already sent request is simply waited for.
    Send();
    return Awaiter{state_};
}

}  // namespace engine
