#pragma once
// The one place where the promotion library talks to the promotion server. Each operation builds
// the body for one path and returns a task without starting it; the caller (the manager) starts
// it on itself. A started task signs the URL, POSTs the body as JSON, reads the answer into the
// path's record and calls back: success with the explained record when "code" is "0000", else
// fail with a text ("www.Error:" + transport error + " www.Text " + answer, or " www.Text " +
// answer). The flag and un-promoted list requests share the guard `inActioning`.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "promotion/core/QuelixEventBodies.h"
#include "promotion/core/QuelixRequestBodies.h"
#include "promotion/core/QuelixResponseBodies.h"
#include "promotion/core/QuelixServerSettings.h"

class ServerConnector {
public:
    template <class R>
    using Success = std::function<void(std::shared_ptr<R>)>;
    using Fail = std::function<void(const std::string&)>;
    using Ids = std::vector<std::shared_ptr<QuelixEventBodyQuelixIDs>>;

    // Set by every guarded request, cleared when one's answer is handled; read by the manager.
    static bool inActioning;

    static engine::Task RequestGameQuelixFlag(std::string bundle, int platform,
                                              Success<QuelixResponseBodyQuelixFlag> success, Fail fail);
    static engine::Task RequestQuelixGameList(std::string bundle, int platform, std::vector<QuelixResourceType> types,
                                              Success<QuelixResponseBodyOnQuelixGames> success, Fail fail);
    static engine::Task RequestUnQuelixGameList(std::string bundle, int platform, int page,
                                                std::vector<QuelixResourceType> types,
                                                Success<QuelixResponseBodyUnQuelixGames> success, Fail fail);
    static engine::Task RequestGameQuelixResources(
        std::vector<std::shared_ptr<QuelixRequestBodyGameIDResourceType>> gameIds,
        Success<QuelixResponseBodyQuelixResources> success, Fail fail);
    static engine::Task RequestGameBroadcastList(std::optional<std::string> gameId, std::string language,
                                                 Success<QuelixResponseBodyGameBroadcasts> success, Fail fail);
    static engine::Task SendDisplayedEvenst(Ids ids, Success<QuelixResponseBodyBaseMessage> success, Fail fail);
    static engine::Task SendClickEvenst(Ids ids, Success<QuelixResponseBodyBaseMessage> success, Fail fail);
    static engine::Task SendGameStartEvent(std::string bundle, int platform,
                                           Success<QuelixResponseBodyBaseMessage> success, Fail fail);
    static engine::Task SendGameInstalledEvent(std::optional<std::string> gameId, std::string country,
                                               std::string language, Success<QuelixResponseBodyBaseMessage> success,
                                               Fail fail);
    static engine::Task SendGameInnerInstallOtherEvent(std::optional<std::string> gameId,
                                                       std::optional<std::string> accountId,
                                                       std::optional<std::string> referringGameId,
                                                       std::string broadcastId,
                                                       Success<QuelixResponseBodyBaseMessage> success, Fail fail);
    static engine::Task SendGameInnerFirstClickEvent(std::optional<std::string> gameId,
                                                     std::optional<std::string> accountId,
                                                     std::optional<std::string> referringGameId,
                                                     std::string broadcastId,
                                                     Success<QuelixResponseBodyBaseMessage> success, Fail fail);
    static engine::Task SendGameInnerEachClickEvent(std::optional<std::string> gameId,
                                                    std::optional<std::string> accountId,
                                                    std::optional<std::string> referringGameId, std::string broadcastId,
                                                    Success<QuelixResponseBodyBaseMessage> success, Fail fail);
    static engine::Task SendBroadcastDisplayEvent(std::optional<std::string> gameId, std::string broadcastId,
                                                  Success<QuelixResponseBodyBaseMessage> success, Fail fail);
    static engine::Task SendGameFavoriteTagEventEvent(std::optional<std::string> gameId,
                                                      std::vector<std::string> tagIds,
                                                      Success<QuelixResponseBodyBaseMessage> success, Fail fail);

    // Settings: loaded from the configuration file on first use in a run, or set by the caller.
    static const QuelixServerSettings& Settings();
    static void SetSettings(QuelixServerSettings settings);
    // The UTC clock behind the time stamp; empty restores the system clock.
    static void SetClock(std::function<std::chrono::system_clock::time_point()> clock);

    // Appends "?timestamp=T&sign=S&appkey=K" to the URL and returns the body's JSON text.
    template <class B>
    static std::string SignConnectUrl(std::string& url, const B& body) {
        std::string json = JsonCustom::ToJson(body);
        std::string timestamp = GetTimeStamp();
        url += "?timestamp=" + timestamp + "&sign=" + GetSign(json, timestamp) + "&appkey=" + Settings().appKey;
        return json;
    }
    static std::string GetTimeStamp();  // whole milliseconds since 1970-01-01 UTC
    static std::string GetSign(const std::string& json, const std::string& timestamp);
    // SHA-1 of the text without blanks, its UTF-16 code units sorted, as 40 lower-case hex digits.
    static std::string GetSHA1(const std::string& text);
    // The path of a request URL: without the endpoint and without the query.
    static std::string CullURLAddress(const std::string& url);
    // The text with the signed URL's query replaced by "<query>" and the settings (host, port,
    // key, secret, CA file) and the request's time stamp and signature by "***": what failure
    // texts and log lines may carry of a request.
    static std::string Redact(std::string text, const std::string& signedUrl);

    // A new run starts with the guard clear, settings unread and the system clock.
    static void ResetForRun();

private:
    template <class R, class B>
    static engine::Task Connect(std::string api, B body, Success<R> success, Fail fail, bool checkActioning);
    static engine::Task SendQuelixEvent(std::string api, std::string bundle, int platform,
                                        Success<QuelixResponseBodyBaseMessage> success, Fail fail, bool checkActioning);
    static engine::Task SendQuelixEvent(std::string api, Success<QuelixResponseBodyBaseMessage> success, Fail fail,
                                        bool checkActioning, Ids ids);
    template <class R, class B>
    static engine::Task ConnectAPI(std::string api, B body, Success<R> success, Fail fail, bool checkActioning) {
        return Connect<R, B>(std::move(api), std::move(body), std::move(success), std::move(fail), checkActioning);
    }
    template <class F, class A>
    static void InvokeAction(const F& callback, A&& argument) {
        if (callback) callback(std::forward<A>(argument));
    }
};
