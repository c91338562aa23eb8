#include "tools/promoserver/PromoServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "tools/promoserver/PromoSignature.h"

namespace promo {

namespace {
// The search resumes behind the inserted text, so a replacement that itself holds the searched
// text is not expanded again. The searched text must not be empty: an empty one is found at every
// position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

// Shared by the active and the inactive list. "{base}" stays in the text until the POST handler
// fills it in, because the port is known only once the server is bound. The icon answers 404 until
// a test adds icon.png with AddMedia.
const char* kGame = R"({"name":"Road Builder","game_id":"g100","gtoken":"50","gtoken_desc":"coins","price":"",)"
                    R"("url":"https://play.example/store/apps/details?id=com.example.road","interstitial":true,)"
                    R"("install":"1,000 - 5,000","rating_value":4.5,"rating_count":"120",)"
                    R"("resources":[{"resource_id":"11","resource_type":0,"name":"icon.png","size":"4",)"
                    R"("md5":"","url":"{base}/media/icon.png"}],"tags":[{"tag_id":"t1","name":"cars"}]})";
}  // namespace

const std::vector<std::string>& PromoServer::Paths() {
    // Start registers one POST handler for each entry. A POST to a path not listed here reaches no
    // handler, so it is not recorded either.
    static const std::vector<std::string> paths = {"/game/promote/enable",
                                                   "/game/promote/active/list",
                                                   "/game/promote/inactive/list",
                                                   "/game/resource/list",
                                                   "/game/broadcast",
                                                   "/statistic/resource/show",
                                                   "/statistic/resource/click",
                                                   "/statistic/game/start",
                                                   "/statistic/game/install",
                                                   "/statistic/game/innerinstall",
                                                   "/statistic/game/innerfirstclick",
                                                   "/statistic/game/inneratclick",
                                                   "/statistic/game/broadcast/show",
                                                   "/statistic/game/favorite"};
    return paths;
}

std::string PromoServer::DefaultBody(const std::string& path) {
    if (path == "/game/promote/enable")
        return R"({"code":"0000","msg":"success","enable_promote_other":true,"enable_cash_ad_banner":"1",)"
               R"("enable_cash_ad_interstitial":"1","enable_cash_ad_rewardedvideo":"1","enable_offerwall":"0",)"
               R"("enable_moregame_interstitial":"1","enable_interstitial_pos":"1,2,3,4,5,6","account_id":"a1",)"
               R"("game_id":"g1","account_url":"https://play.example/store/apps/dev?id=1",)"
               R"("game_url":"https://play.example/store/apps/details?id=com.example.self"})";
    if (path == "/game/promote/active/list")
        return std::string(R"({"code":"0000","msg":"success","special_games":[],"inner_games":[)") + kGame +
               R"(],"ext_games":[]})";
    if (path == "/game/promote/inactive/list")
        return std::string(R"({"code":"0000","msg":"success","games":[)") + kGame + "]}";
    if (path == "/game/resource/list")
        return R"({"code":"0000","msg":"success","results":[{"game_id":"g100","resources":[]}]})";
    if (path == "/game/broadcast")
        return R"({"code":"0000","msg":"success","result":[{"id":"b1","content":"News","image":"",)"
               R"("video":"","link":"","sort":1,"type":"0","game":null}]})";
    // The statistic paths end here, as does an unknown path: a bare success without data.
    return R"({"code":"0000","msg":"success"})";
}

PromoServer::PromoServer(PromoServerOptions options) : options_(std::move(options)) {}

PromoServer::~PromoServer() { Stop(); }

bool PromoServer::Start() {
    // The constructor loads the certificate and the key; if either cannot be used, is_valid
    // reports it and Start fails before a port is taken.
    server_ = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
    if (!server_->is_valid()) return false;
    // One request per connection, then the server closes it: no idle connection holds up Stop,
    // and a client slow to send its request after the handshake (a busy one) is still answered.
    server_->set_keep_alive_max_count(1);

    for (const auto& path : Paths()) {
        server_->Post(path, [this, path](const httplib::Request& req, httplib::Response& res) {
            RecordedRequest r;
            r.method = req.method;
            r.path = req.path;
            r.body = req.body;
            r.queryCount = static_cast<int>(req.params.size());
            // A missing parameter reads as an empty string, so a request without a sign fails the
            // comparison with the 40 hex digits below.
            r.timestamp = req.get_param_value("timestamp");
            r.sign = req.get_param_value("sign");
            r.appkey = req.get_param_value("appkey");
            r.appKeyValid = r.appkey == options_.appKey;
            r.signValid = r.sign == ExpectedSignature(req.body, r.timestamp, options_.secret, options_.appKey);
            {
                // Recorded before the checks and the delay: rejected requests count too, and
                // WaitForRequests can return while the client is still waiting for its answer.
                std::lock_guard lock(mutex_);
                requests_.push_back(r);
            }
            changed_.notify_all();
            Answer a;
            // The appkey is checked first, so a request with both values wrong gets 1002.
            // Rejections keep HTTP status 200 and do not call Next, so they leave the scripted
            // answers for the next valid request.
            if (!r.appKeyValid)
                a.body = R"({"code":"1002","msg":"invalid appkey"})";
            else if (!r.signValid)
                a.body = R"({"code":"1001","msg":"invalid sign"})";
            else
                a = Next(path, req.body);
            Delay(a.delayMs);
            // These work on this request's copy, so a default answer keeps its placeholders for
            // the next request.
            ReplaceAll(a.body, "{base}", base());
            ReplaceAll(a.body, "{echo}", base() + req.target);
            ReplaceAll(a.body, "{sign}", r.sign);
            ReplaceAll(a.body, "{timestamp}", r.timestamp);
            res.status = a.status;
            res.set_content(a.body, a.contentType.c_str());
        });
    }
    // The pattern allows a single path segment without slashes, and the name is looked up in
    // media_ only, not on disk.
    server_->Get(R"(/media/([A-Za-z0-9._-]+))", [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r;
        r.method = req.method;
        r.path = req.path;
        std::string bytes;
        bool found = false;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(r);
            auto it = media_.find(req.matches[1]);
            if (it != media_.end()) {
                bytes = it->second;
                found = true;
            }
        }
        changed_.notify_all();
        // Next locks mutex_ itself and the mutex is not recursive, so this call has to stay
        // outside the block above.
        Answer a = Next(req.path);
        Delay(a.delayMs);
        // An answer with a body replaces the stored file, for example to script an error. An empty
        // body means the file itself: it goes out with status 200 whatever status was scripted,
        // though after the scripted delay, or as 404 if no such name was added.
        if (!a.body.empty() || !found) {
            res.status = a.body.empty() ? 404 : a.status;
            res.set_content(a.body.empty() ? "not found" : a.body, a.contentType.c_str());
            return;
        }
        res.status = 200;
        res.set_content(bytes, "application/octet-stream");
    });

    if (options_.port > 0) {
        if (!server_->bind_to_port("127.0.0.1", options_.port)) return false;
        port_ = options_.port;
    } else {
        // The system picks a free port here. Either way port_ is set before the thread starts, so
        // handlers can rely on base().
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop() before the accept loop runs would be lost, so wait for it.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void PromoServer::Stop() {
    {
        // Set under the mutex so that a Delay just about to wait cannot miss it. Waking the delays
        // comes before the join, which would otherwise last until the longest of them had run out.
        // A second call finds no server and no joinable thread and does nothing more.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

void PromoServer::Delay(int ms) {
    if (ms <= 0) return;
    std::unique_lock lock(mutex_);
    // Waiting releases the mutex, so other requests go on meanwhile. Each new request also signals
    // changed_; the predicate sends the wait back to sleep unless the server is stopping.
    changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

// Sources in order of precedence: scripted answers, pages, the default set for the path, then the
// built-in one. A path given both SetPaged and SetDefault therefore answers with its pages.
Answer PromoServer::Next(const std::string& path, const std::string& body) {
    std::lock_guard lock(mutex_);
    if (auto it = scripts_.find(path); it != scripts_.end() && !it->second.empty()) {
        Answer a = it->second.front();
        it->second.pop_front();
        return a;
    }
    if (auto it = pages_.find(path); it != pages_.end()) {
        // Pages count from 1; past the last one the list answers empty.
        const std::vector<std::string>& games = it->second.games;
        // A page size or page number below 1 counts as 1. With 5 games and size 2, page 3 starts
        // at index 4 and holds one game; page 4 starts at index 6 and yields an empty list.
        const size_t size = static_cast<size_t>(std::max(it->second.pageSize, 1));
        const int page = std::max(PageOf(body), 1);
        std::string list;
        for (size_t i = (static_cast<size_t>(page) - 1) * size; i < games.size() && i < static_cast<size_t>(page) * size;
             ++i)
            list += (list.empty() ? "" : ",") + games[i];
        return Answer{200, R"({"code":"0000","msg":"success","games":[)" + list + "]}"};
    }
    if (auto it = defaults_.find(path); it != defaults_.end()) return it->second;
    // The empty body tells the media handler to send the stored bytes.
    if (path.rfind("/media/", 0) == 0) return Answer{200, "", 0, "application/octet-stream"};
    return Answer{200, DefaultBody(path)};
}

void PromoServer::Script(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    scripts_[path].push_back(std::move(answer));
}

void PromoServer::SetDefault(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    defaults_[path] = std::move(answer);
}

void PromoServer::SetPaged(const std::string& path, std::vector<std::string> games, int pageSize) {
    std::lock_guard lock(mutex_);
    pages_[path] = Pages{std::move(games), pageSize};
}

int PromoServer::PageOf(const std::string& body) {
    // The first "page": N (or "N") in the body; a page that is not given is page 1.
    const std::string key = "\"page\"";
    // A text scan, not a JSON parse. An occurrence without a colon and digits after it is skipped:
    // in "type":"page","page":"3" the first match is followed by a comma, the second gives 3. A
    // negative number has no digit at that place and is skipped too.
    for (size_t at = body.find(key); at != std::string::npos; at = body.find(key, at + 1)) {
        size_t i = at + key.size();
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        if (i >= body.size() || body[i] != ':') continue;
        ++i;
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        if (i < body.size() && body[i] == '"') ++i;
        const size_t digits = i;
        while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) ++i;
        if (i == digits) continue;
        try {
            return std::stoi(body.substr(digits, i - digits));
        } catch (const std::exception&) {
            // Only digits get here, so the failure is a number too large for int.
            return 1;
        }
    }
    return 1;
}

void PromoServer::AddMedia(const std::string& name, std::string bytes) {
    std::lock_guard lock(mutex_);
    media_[name] = std::move(bytes);
}

std::vector<RecordedRequest> PromoServer::Requests() const {
    // The copy is made under the lock, so the caller can walk through it while further requests
    // arrive.
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t PromoServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

bool PromoServer::WaitForRequests(size_t n, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    // The count covers the server's whole life, media requests included, as requests_ is not
    // cleared. Returns false if the time runs out first.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= n; });
}

}  // namespace promo
