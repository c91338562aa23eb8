#include "engine/net/NetSystem.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/net/HttpState.h"

namespace engine {

ENGINE_SYSTEM(NetSystem, 10);

namespace {

const char* ReasonPhrase(long code) {
    switch (code) {
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 304:
            return "Not Modified";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "Unknown Error";
    }
}

// libcurl calls this for each piece of the body. The cap is tested before the append: with a cap
// of 100 and 90 bytes held, a piece of 20 is refused whole, while one of 10 still fits.
size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto& s = *static_cast<HttpState*>(user);
    size_t n = size * count;
    if (s.answer.size() + n > s.options.maxAnswerBytes) {
        // The write error alone would not tell why the transfer ended; Complete tests this flag
        // first to report the size.
        s.overCap = true;
        return 0;  // makes libcurl end the transfer with a write error
    }
    s.answer.append(data, n);
    return n;
}

}  // namespace

NetSystem::NetSystem() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

NetSystem::~NetSystem() {
    for (auto& s : transfers_) {
        // Easy handles have to leave the multi handle before curl_multi_cleanup below, and Release
        // needs multi_ for that.
        Release(*s);
        s->Finish("Request aborted");
    }
    transfers_.clear();
    files_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void NetSystem::Start(const std::shared_ptr<HttpState>& state) {
    HttpState& s = *state;
    if (s.url.rfind("file:///", 0) == 0) {
        if (!s.options.allowFileUrls) {
            s.Finish("Protocol \"file\" not allowed for this request");
            return;
        }
        files_.push_back(state);  // read at the next pump, like a network answer
        return;
    }
    if (s.url.rfind("https://", 0) != 0) {
        s.Finish("Protocol not allowed: only https requests are sent");
        return;
    }
    if (!Configure(s)) return;
    transfers_.push_back(state);
}

bool NetSystem::Configure(HttpState& s) {
    CURL* e = curl_easy_init();
    if (!e) {
        s.Finish("Cannot create a network request");
        return false;
    }
    s.easy = e;
    curl_easy_setopt(e, CURLOPT_PRIVATE, &s);
    curl_easy_setopt(e, CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, s.options.maxRedirects > 0 ? 1L : 0L);
    // libcurl reads -1 as no limit, hence the clamp to 0.
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, s.options.maxRedirects)));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!caFile_.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, s.options.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, s.options.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Ends the transfer early when the server announces its size; OnData covers answers whose
    // length is not known up front.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.options.maxAnswerBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s.errorBuffer);
    curl_slist* headers = nullptr;
    // The empty value removes the header, so libcurl does not wait for a 100 Continue before it
    // sends a larger body.
    headers = curl_slist_append(headers, "Expect:");
    if (s.method == "POST") {
        headers = curl_slist_append(headers, "Content-Type: application/json");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // libcurl does not copy the body, so s.body must stay unchanged until Release.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, s.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    // libcurl does not copy the list either; the state keeps it for Release to free.
    s.headers = headers;
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        Release(s);
        s.Finish("Cannot start a network request");
        return false;
    }
    return true;
}

// Can run twice on one state, or on one without a handle, as each pointer is cleared once freed.
// The header list goes after the easy handle that refers to it.
void NetSystem::Release(HttpState& s) {
    if (s.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(s.easy));
        curl_easy_cleanup(static_cast<CURL*>(s.easy));
        s.easy = nullptr;
    }
    if (s.headers) {
        curl_slist_free_all(static_cast<curl_slist*>(s.headers));
        s.headers = nullptr;
    }
}

// Drops a request without calling Finish; a state found in neither list is left alone.
void NetSystem::Cancel(HttpState& state) {
    auto match = [&](const std::shared_ptr<HttpState>& p) { return p.get() == &state; };
    if (auto it = std::find_if(transfers_.begin(), transfers_.end(), match); it != transfers_.end()) {
        Release(state);
        transfers_.erase(it);
    }
    std::erase_if(files_, match);
}

void NetSystem::BeginFrame() {
    ReadFiles();
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpState* s = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &s);
        if (!s) continue;
        // The message is invalid once Release removes the handle, so the result is copied out
        // first.
        int code = msg->data.result;
        // Complete still reads the handle, so Release follows it. Erasing comes last because the
        // list may hold the last reference to the state.
        Complete(*s, code);
        Release(*s);
        std::erase_if(transfers_, [s](const std::shared_ptr<HttpState>& p) { return p.get() == s; });
    }
}

void NetSystem::Complete(HttpState& s, int curlCode) {
    auto* e = static_cast<CURL*>(s.easy);
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    // Set before the checks, so a failed request keeps its code too; it is 0 when no response
    // arrived.
    s.status = status;
    if (s.overCap || curlCode == CURLE_FILESIZE_EXCEEDED) {
        s.answer.clear();
        s.Finish("Answer larger than " + std::to_string(s.options.maxAnswerBytes) + " bytes");
        return;
    }
    if (curlCode != CURLE_OK) {
        std::string text = curl_easy_strerror(static_cast<CURLcode>(curlCode));
        if (s.errorBuffer[0]) text += std::string(": ") + s.errorBuffer;
        s.Finish(text);
        return;
    }
    if (status < 200 || status > 299) {
        s.Finish("HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status));
        return;
    }
    s.Finish("");
}

void NetSystem::ReadFiles() {
    if (files_.empty()) return;
    // The list is taken out first, so a Start made during Finish lands in files_ for the next pump
    // instead of growing the vector being walked.
    auto files = std::move(files_);
    files_.clear();
    namespace fs = std::filesystem;
    for (auto& s : files) {
        fs::path path = s->url.substr(7);  // keeps the leading "/" of the absolute path
        std::error_code ec;
        auto size = fs::file_size(path, ec);
        if (ec || !fs::is_regular_file(path, ec)) {
            s->Finish("Cannot read local file " + path.filename().string());
            continue;
        }
        if (size > s->options.maxAnswerBytes) {
            s->Finish("Answer larger than " + std::to_string(s->options.maxAnswerBytes) + " bytes");
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        s->answer.resize(size);
        // A file that shrank since the size check makes the read fall short; that counts as a
        // failure and the partial bytes are dropped.
        if (!in.read(s->answer.data(), static_cast<std::streamsize>(size))) {
            s->answer.clear();
            s->Finish("Cannot read local file " + path.filename().string());
            continue;
        }
        s->status = 200;
        s->Finish("");
    }
}

}  // namespace engine
