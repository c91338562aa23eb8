/*
 * Sends the promotion requests and statistics events to one configured server as signed JSON
 * posts, and hands the parsed record to a success callback or a text to a fail callback. The
 * public operations pick a path, a body type and whether the request is guarded, while Connect
 * does the work: build the URL, sign, send, await, parse, call back. Settings, clock and guard
 * flag are process-wide statics, so they carry over from one request to the next until
 * ResetForRun. Connect passes answer texts through Redact before they reach its log lines or the
 * fail callback.
 */
#include "promotion/core/ServerConnector.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Utf.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/NetSystem.h"

// Shared by the guarded requests, so it tells that one is under way, not which one.
bool ServerConnector::inActioning = false;

namespace {

bool settingsLoaded = false;
QuelixServerSettings settings;
// Empty means the system clock; GetTimeStamp tests for this, as calling an empty std::function
// throws.
std::function<std::chrono::system_clock::time_point()> utcClock;

// Puts the configured limits over the engine's API defaults. The URL must already be signed,
// because the signature to redact is read out of it.
engine::HttpOptions ApiOptions(const std::string& url) {
    const auto& s = ServerConnector::Settings();
    engine::HttpOptions o = engine::HttpOptions::Api();
    o.connectTimeoutMs = s.connectTimeoutMs;
    o.totalTimeoutMs = s.totalTimeoutMs;
    o.maxAnswerBytes = s.maxAnswerBytes;
    o.redact = {s.appKey, s.signingSecret};
    // Skips the 5 characters of "sign=" and takes 40, the length of a SHA-1 digest in hex.
    if (auto q = url.find("sign="); q != std::string::npos) o.redact.push_back(url.substr(q + 5, 40));
    return o;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // An empty text is found at every position, so the loop would insert without end. Unset
    // settings such as an empty caFile end here.
    if (what.empty()) return;
    // The search resumes behind the inserted text, so a replacement containing the searched text
    // is not replaced again. Turning "a" into "aa" in "bab" matches at 1, goes on at 3 and ends
    // with "baab".
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

// The value of one query parameter of a signed URL, or "".
std::string QueryValue(const std::string& url, const std::string& key) {
    auto q = url.find('?');
    if (q == std::string::npos) return "";
    // Goes from parameter to parameter, so the key must match at the start of one. For
    // "u?design=x&sign=y" and "sign", the compare at 2 sees "desig", then at moves to 11 and the
    // result is "y".
    for (size_t at = q + 1; at < url.size();) {
        size_t end = url.find('&', at);
        if (end == std::string::npos) end = url.size();
        if (url.compare(at, key.size() + 1, key + "=") == 0)
            return url.substr(at + key.size() + 1, end - at - key.size() - 1);
        at = end + 1;
    }
    return "";
}

void ApplyCaFile() {
    const auto& s = ServerConnector::Settings();
    // An empty setting leaves the net system's file as it is.
    if (s.caFile.empty()) return;
    if (auto* e = engine::Engine::Current())
        if (auto* net = e->GetSystem<engine::NetSystem>(); net && net->caFile() != s.caFile) net->SetCaFile(s.caFile);
}

}  // namespace

// ---- settings, time stamp and signature ---------------------------------------------------------------

const QuelixServerSettings& ServerConnector::Settings() {
    // Loads on first use. SetSettings and ResetForRun assign to this same object, so a reference
    // held across them shows the new values.
    if (!settingsLoaded) {
        settings = QuelixServerSettings::Load();
        settingsLoaded = true;
    }
    return settings;
}

void ServerConnector::SetSettings(QuelixServerSettings s) {
    // The argument is moved from here, so the two secrets below must be read from settings, not
    // from s. The flag keeps a later Settings() from loading over these values.
    settings = std::move(s);
    settingsLoaded = true;
    QuelixDebug::HideInLogs(settings.appKey);
    QuelixDebug::HideInLogs(settings.signingSecret);
}

void ServerConnector::SetClock(std::function<std::chrono::system_clock::time_point()> c) { utcClock = std::move(c); }

// Puts the statics back to their first state: the next run in the same process loads its settings
// anew, uses the system clock and is not told to wait because of a leftover mark.
void ServerConnector::ResetForRun() {
    inActioning = false;
    settingsLoaded = false;
    settings = {};
    utcClock = nullptr;
}

std::string ServerConnector::GetTimeStamp() {
    auto now = utcClock ? utcClock() : std::chrono::system_clock::now();
    // Rounds down to whole milliseconds since the Unix epoch: 1.2349 seconds after it gives
    // "1234".
    auto ms = std::chrono::floor<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return std::to_string(ms);
}

// GetSHA1 sorts the characters, so the order of the four parts does not matter. The timestamp must
// be the very text sent with the request, or the server cannot arrive at the same value. If
// hashing fails, the result is "".
std::string ServerConnector::GetSign(const std::string& json, const std::string& timestamp) {
    const auto& s = Settings();
    return GetSHA1(json + timestamp + s.signingSecret + s.appKey);
}

std::string ServerConnector::GetSHA1(const std::string& text) {
    try {
        // The hash is taken over a normal form of the text: the spaces are dropped, other white
        // space stays, and the UTF-16 units are sorted, so "b a1" becomes "1ab". Any change to
        // these steps changes the signature.
        std::u16string units = engine::utf::Utf8ToUtf16(text);
        std::erase(units, u' ');
        std::sort(units.begin(), units.end());
        std::string bytes = engine::utf::Utf16ToUtf8(units);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // EVP_Digest returns 1 on success. The length check also protects the buffer below, which
        // has room for 20 bytes as hex and a terminator.
        if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr) != 1 || length != 20)
            throw std::runtime_error("the SHA-1 digest failed");
        char hex[41];
        // Each call writes two digits and a terminator that the next call overwrites. The padding
        // turns 0x0a into "0a", which keeps the length at 40.
        for (unsigned int i = 0; i < length; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
        return std::string(hex, 40);
    } catch (const std::exception& e) {
        QuelixDebug::LogError(std::string("SHA1 Error:") + e.what());
        return "";
    }
}

std::string ServerConnector::Redact(std::string text, const std::string& signedUrl) {
    const auto& s = Settings();
    const std::string port = std::to_string(s.port);
    // Longest first, so that a part of a longer text is not replaced before the whole.
    if (auto q = signedUrl.find('?'); q != std::string::npos) ReplaceAll(text, signedUrl.substr(q + 1), "<query>");
    ReplaceAll(text, s.Endpoint(), "***");
    ReplaceAll(text, s.host + ":" + port, "***");
    // An error or answer text may quote one of these values by itself, outside the query replaced
    // above. Empty ones are skipped by ReplaceAll.
    for (const auto& secret : {QueryValue(signedUrl, "sign"), QueryValue(signedUrl, "timestamp"), s.appKey,
                               s.signingSecret, s.caFile, s.host})
        ReplaceAll(text, secret, "***");
    // The port is masked just behind "port " or a colon, since a bare number such as 443 may also
    // be a count or an id in the text.
    ReplaceAll(text, "port " + port, "port ***");
    ReplaceAll(text, ":" + port, ":***");
    return QuelixDebug::Mask(std::move(text));
}

std::string ServerConnector::CullURLAddress(const std::string& url) {
    std::string path = url.substr(0, url.find('?'));
    std::string endpoint = Settings().Endpoint();
    if (path.rfind(endpoint, 0) == 0) return path.substr(endpoint.size());
    // Not our endpoint: still never more than the path.
    if (auto scheme = path.find("://"); scheme != std::string::npos) {
        auto slash = path.find('/', scheme + 3);
        return slash == std::string::npos ? "" : path.substr(slash);
    }
    return path;
}

// ---- the request task ------------------------------------------------------------------------------------

template <class R, class B>
engine::Task ServerConnector::Connect(std::string api, B body, Success<R> success, Fail fail, bool checkActioning) {
    // The parameters are taken by value, because the coroutine goes on after the caller's
    // statement has ended and its frame must own them. url and jsonStr stand outside the try, as
    // the code after the await needs them for redacting and logging.
    std::string url = Settings().Endpoint() + api;
    std::string jsonStr;
    engine::HttpRequest request;
    // Our mark is given back once, before the callbacks run: a callback may start the next
    // guarded request (a page success asks for the next page, a flag success re-initialises),
    // whose mark must then stay set.
    bool holdingMark = false;
    // Clears the shared flag just when this call set it, so an unguarded request does not end
    // another's guard. A second call does nothing, so the one at the end cannot clear a mark set
    // by a callback.
    auto releaseMark = [&holdingMark] {
        if (holdingMark) inActioning = false;
        holdingMark = false;
    };
    try {
        // The fail call for a busy guard does not end the matter: the same caller may still get
        // success, or a second fail, once the answer arrives.
        if (checkActioning) {
            // Intended: the caller hears that a request is under way, and this one is still sent.
            if (inActioning) InvokeAction(fail, std::string(QuelixDebug::WaitForLastOneRequest));
            inActioning = true;
            holdingMark = true;
        }
        // Signing has to come before ApiOptions, which looks for the signature in url, and before
        // Post, which takes the final URL and body.
        jsonStr = SignConnectUrl(url, body);
        ApplyCaFile();
        request = engine::HttpRequest::Post(url, jsonStr, ApiOptions(url));
        request.Send();
    } catch (const std::exception& e) {
        QuelixDebug::LogError("Connect " + CullURLAddress(url) + ", Exception:" + e.what());
    }
    co_await request;

    // Failure texts and log lines carry nothing of the settings or of this request's signature.
    auto redact = [&url](std::string t) { return Redact(std::move(t), url); };
    try {
        const std::string& text = request.text();
        if (!request.error().empty()) {
            releaseMark();
            InvokeAction(fail, redact("www.Error:" + request.error() + " www.Text " + text));
        } else {
            bool ok = false;
            std::shared_ptr<R> record = JsonCustom::ToObject<R>(text, ok, redact);
            releaseMark();
            // The code is compared as text, so "0" would count as a failure.
            if (record && ok && record->code == "0000") {
                // The inner try keeps an exception from ExplainValues or the success callback
                // apart: it is logged, and fail is not called, because the answer itself was good.
                try {
                    record->ExplainValues();
                    InvokeAction(success, record);
                } catch (const std::exception& e) {
                    QuelixDebug::LogError(redact("End Connect:" + api + " success callback Error:" + e.what()));
                }
            } else {
                // The log line holds the body sent and the answer, while fail gets the answer
                // alone. "False" is fixed text, not read from a setting.
                QuelixDebug::LogError(redact("Fail Request:\n json:(" + jsonStr +
                                             "). \nignoreSSLCertificate:(False). \n error:(" + request.error() +
                                             "). \n Text:(" + text + ")\n"));
                InvokeAction(fail, redact(" www.Text " + text));
            }
        }
    } catch (const std::exception& e) {
        QuelixDebug::LogError(redact("Connect " + CullURLAddress(url) + ", Exception:" + e.what()));
    }
    // Covers the paths where an exception came before the mark was given back, such as a throwing
    // parser. Without this, inActioning would stay true and later guarded requests would be told
    // to wait.
    releaseMark();
}

// This overload describes the sender by bundle, platform and device id, the next one by device id
// and a list of ids. The argument after the path decides which one a call picks.
engine::Task ServerConnector::SendQuelixEvent(std::string api, std::string bundle, int platform,
                                              Success<QuelixResponseBodyBaseMessage> success, Fail fail,
                                              bool checkActioning) {
    QuelixEventBodyClientDevice body(std::move(bundle), platform, engine::App::deviceUniqueIdentifier());
    return ConnectAPI<QuelixResponseBodyBaseMessage>(std::move(api), std::move(body), std::move(success),
                                                     std::move(fail), checkActioning);
}

engine::Task ServerConnector::SendQuelixEvent(std::string api, Success<QuelixResponseBodyBaseMessage> success,
                                              Fail fail, bool checkActioning, Ids ids) {
    QuelixEventBodyDeviceAndQuelixIds body(engine::App::deviceUniqueIdentifier(), std::move(ids));
    return ConnectAPI<QuelixResponseBodyBaseMessage>(std::move(api), std::move(body), std::move(success),
                                                     std::move(fail), checkActioning);
}

// ---- the 14 operations --------------------------------------------------------------------------------------

engine::Task ServerConnector::RequestGameQuelixFlag(std::string bundle, int platform,
                                                    Success<QuelixResponseBodyQuelixFlag> success, Fail fail) {
    // The last argument is checkActioning. It is true here and in RequestUnQuelixGameList and
    // false in the other operations, which therefore run beside a guarded request.
    return ConnectAPI<QuelixResponseBodyQuelixFlag>("/game/promote/enable",
                                                    QuelixRequestBodyGameKey(std::move(bundle), platform),
                                                    std::move(success), std::move(fail), true);
}

engine::Task ServerConnector::RequestQuelixGameList(std::string bundle, int platform,
                                                    std::vector<QuelixResourceType> types,
                                                    Success<QuelixResponseBodyOnQuelixGames> success, Fail fail) {
    return ConnectAPI<QuelixResponseBodyOnQuelixGames>(
        "/game/promote/active/list", QuelixRequestBodyResourceType(std::move(bundle), platform, types),
        std::move(success), std::move(fail), false);
}

engine::Task ServerConnector::RequestUnQuelixGameList(std::string bundle, int platform, int page,
                                                      std::vector<QuelixResourceType> types,
                                                      Success<QuelixResponseBodyUnQuelixGames> success, Fail fail) {
    // The page number is passed on without a check; counting pages is up to the caller.
    return ConnectAPI<QuelixResponseBodyUnQuelixGames>(
        "/game/promote/inactive/list", QuelixRequestBodyResourceTypeAndPage(std::move(bundle), platform, page, types),
        std::move(success), std::move(fail), true);
}

engine::Task ServerConnector::RequestGameQuelixResources(
    std::vector<std::shared_ptr<QuelixRequestBodyGameIDResourceType>> gameIds,
    Success<QuelixResponseBodyQuelixResources> success, Fail fail) {
    return ConnectAPI<QuelixResponseBodyQuelixResources>("/game/resource/list",
                                                         QuelixRequestBodyGameResourceList(std::move(gameIds)),
                                                         std::move(success), std::move(fail), false);
}

engine::Task ServerConnector::RequestGameBroadcastList(std::optional<std::string> gameId, std::string language,
                                                       Success<QuelixResponseBodyGameBroadcasts> success, Fail fail) {
    // An absent gameId is handed on as absent, not as an empty text, so the body type can tell the
    // two apart.
    return ConnectAPI<QuelixResponseBodyGameBroadcasts>(
        "/game/broadcast", QuelixRequestBodyGameBroadcast(std::move(gameId), std::move(language)), std::move(success),
        std::move(fail), false);
}

engine::Task ServerConnector::SendDisplayedEvenst(Ids ids, Success<QuelixResponseBodyBaseMessage> success, Fail fail) {
    return SendQuelixEvent("/statistic/resource/show", std::move(success), std::move(fail), false, std::move(ids));
}

engine::Task ServerConnector::SendClickEvenst(Ids ids, Success<QuelixResponseBodyBaseMessage> success, Fail fail) {
    return SendQuelixEvent("/statistic/resource/click", std::move(success), std::move(fail), false, std::move(ids));
}

engine::Task ServerConnector::SendGameStartEvent(std::string bundle, int platform,
                                                 Success<QuelixResponseBodyBaseMessage> success, Fail fail) {
    return SendQuelixEvent("/statistic/game/start", std::move(bundle), platform, std::move(success), std::move(fail),
                           false);
}

engine::Task ServerConnector::SendGameInstalledEvent(std::optional<std::string> gameId, std::string country,
                                                     std::string language,
                                                     Success<QuelixResponseBodyBaseMessage> success, Fail fail) {
    return ConnectAPI<QuelixResponseBodyBaseMessage>(
        "/statistic/game/install",
        QuelixEventBodyGameInstallStart(std::move(gameId), std::move(country), std::move(language)), std::move(success),
        std::move(fail), false);
}

engine::Task ServerConnector::SendGameInnerInstallOtherEvent(
    std::optional<std::string> gameId, std::optional<std::string> accountId, std::optional<std::string> referringGameId,
    std::string broadcastId, Success<QuelixResponseBodyBaseMessage> success, Fail fail) {
    // The three inner events share one body type and argument order, and the path alone tells them
    // apart. The first three arguments have the same type, so the compiler does not notice if
    // accountId and referringGameId are swapped.
    return ConnectAPI<QuelixResponseBodyBaseMessage>(
        "/statistic/game/innerinstall",
        QuelixEventBodyGameInnerInstallClick(std::move(gameId), std::move(accountId), std::move(referringGameId),
                                             std::move(broadcastId)),
        std::move(success), std::move(fail), false);
}

engine::Task ServerConnector::SendGameInnerFirstClickEvent(std::optional<std::string> gameId,
                                                           std::optional<std::string> accountId,
                                                           std::optional<std::string> referringGameId,
                                                           std::string broadcastId,
                                                           Success<QuelixResponseBodyBaseMessage> success, Fail fail) {
    // Whether a click is the first is for the caller to know; nothing here remembers earlier
    // clicks.
    return ConnectAPI<QuelixResponseBodyBaseMessage>(
        "/statistic/game/innerfirstclick",
        QuelixEventBodyGameInnerInstallClick(std::move(gameId), std::move(accountId), std::move(referringGameId),
                                             std::move(broadcastId)),
        std::move(success), std::move(fail), false);
}

engine::Task ServerConnector::SendGameInnerEachClickEvent(std::optional<std::string> gameId,
                                                          std::optional<std::string> accountId,
                                                          std::optional<std::string> referringGameId,
                                                          std::string broadcastId,
                                                          Success<QuelixResponseBodyBaseMessage> success, Fail fail) {
    return ConnectAPI<QuelixResponseBodyBaseMessage>(
        "/statistic/game/inneratclick",
        QuelixEventBodyGameInnerInstallClick(std::move(gameId), std::move(accountId), std::move(referringGameId),
                                             std::move(broadcastId)),
        std::move(success), std::move(fail), false);
}

engine::Task ServerConnector::SendBroadcastDisplayEvent(std::optional<std::string> gameId, std::string broadcastId,
                                                        Success<QuelixResponseBodyBaseMessage> success, Fail fail) {
    return ConnectAPI<QuelixResponseBodyBaseMessage>(
        "/statistic/game/broadcast/show", QuelixEventBodyBroadcastDisplayIds(std::move(gameId), std::move(broadcastId)),
        std::move(success), std::move(fail), false);
}

engine::Task ServerConnector::SendGameFavoriteTagEventEvent(std::optional<std::string> gameId,
                                                            std::vector<std::string> tagIds,
                                                            Success<QuelixResponseBodyBaseMessage> success, Fail fail) {
    // An empty tagIds is not filtered out here; the request is made all the same.
    return ConnectAPI<QuelixResponseBodyBaseMessage>("/statistic/game/favorite",
                                                     QuelixEventBodyGameFavorite(std::move(gameId), std::move(tagIds)),
                                                     std::move(success), std::move(fail), false);
}
