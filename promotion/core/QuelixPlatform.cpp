/*
 * Recognises a store URL by the header text in front of its id, cuts the id out and rebuilds the
 * URL in the form wanted for the platform. A lazily filled table holds one row of headers and URL
 * starts per supported platform; the static methods pick a row and fall back to the unchanged URL
 * or an empty id when there is none. Opening a page and checking for an installed app both go
 * through this parsing before they reach the device. The table, the cache of installed URLs and
 * the platform source are static state that lasts until ResetForRun.
 */
#include "promotion/core/QuelixPlatform.h"

#include <algorithm>
#include <cctype>

#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "promotion/core/QuelixDebug.h"
#include "sdk/device/Device.h"

QuelixPlatform::StoreHosts QuelixPlatform::storeHosts;
std::map<QuelixPlatformType, std::vector<std::string>> QuelixPlatform::cacheInstalledInfos;
std::function<QuelixPlatformType()> QuelixPlatform::platformSource;

namespace {

// Created on first use, so no other static initialiser can reach it too early. Empty means not
// filled yet.
std::vector<QuelixPlatform::QuelixUrlKeys>& Table() {
    static std::vector<QuelixPlatform::QuelixUrlKeys> table;
    return table;
}

// The cast to unsigned char is needed because toupper is undefined for negative char values. The
// length never changes, so a position found in the result is also valid in the original text.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// ---- the URL table ---------------------------------------------------------------------------------------

QuelixPlatform::QuelixUrlKeys::QuelixUrlKeys(QuelixPlatformType type, std::string appHeader,
                                             std::string publisherIdHeader, std::string publisherAppStoreNameHeader,
                                             std::string publisherBrowerNameHeader, std::string appStoreStart,
                                             std::string browerStart)
    : appUrlIdHeader(std::move(appHeader)),
      publisherUrlIdHeader(std::move(publisherIdHeader)),
      publisherBrowerUrlNameHeader(std::move(publisherBrowerNameHeader)),
      publisherAppStoreUrlNameHeader(std::move(publisherAppStoreNameHeader)),
      appStoreUrlStart(std::move(appStoreStart)),
      browerUrlStart(std::move(browerStart)),
      platformType(type) {}

// The hosts are copied into the rows here, so a change to storeHosts after the first lookup has no
// effect until ResetForRun empties the table.
void QuelixPlatform::QuelixUrlKeys::CheckPlatformUrlKeys() {
    auto& table = Table();
    if (!table.empty()) return;
    const auto& hosts = QuelixPlatform::storeHosts;
    table.emplace_back(QuelixPlatformType::Android, "details?id=", "dev?id=", "search?q=pub:", "developer?id=",
                       "market://", "https://" + hosts.androidWebHost + "/store/apps/");
    // The two empty strings are the publisher name headers: iOS has no such form, and
    // ContainHeaderAndTrim skips an empty header, which rfind would otherwise match at the end of
    // any URL.
    table.emplace_back(QuelixPlatformType::IOS, "app/id", "developer/id", "", "", "itms://" + hosts.iosHost + "/",
                       "https://" + hosts.iosHost + "/");
}

const std::vector<QuelixPlatform::QuelixUrlKeys>& QuelixPlatform::QuelixUrlKeys::urlKeys() {
    CheckPlatformUrlKeys();
    return Table();
}

// The pointer leads into the shared table, so it must not be kept across ResetForRun, which
// destroys the rows.
const QuelixPlatform::QuelixUrlKeys* QuelixPlatform::QuelixUrlKeys::GetQuelixUrlKeys(QuelixPlatformType type) {
    for (const auto& row : urlKeys())
        if (row.platformType == type) return &row;
    QuelixDebug::PrintMessage("Didn't find " + engine::EnumName(type) + " url keys configure");
    return nullptr;
}

// Finds the last occurrence of the header, ignoring case, and takes all the text after it as the
// id, in its original case. With the header "details?id=", ".../Details?ID=com.a.b" gives
// "com.a.b". When nothing matches, resultId keeps its old value.
bool QuelixPlatform::QuelixUrlKeys::ContainHeaderAndTrim(const std::string& url, std::string& resultId, size_t& index,
                                                         bool& flag, const std::string& idHeader) {
    flag = false;
    if (idHeader.empty()) return false;
    index = Upper(url).rfind(Upper(idHeader));
    if (index == std::string::npos) return false;
    flag = true;
    resultId = url.substr(index + idHeader.size());
    return true;
}

bool QuelixPlatform::QuelixUrlKeys::GetTargetId(const std::string& url, bool& isApp, bool& isPublisherName,
                                                bool& isPublisherId, std::string& resultId) const {
    isApp = isPublisherName = isPublisherId = false;
    resultId.clear();
    if (url.empty()) {
        QuelixDebug::LogError("Empty appOrPublisherUrl");
        return false;
    }
    size_t index = 0;
    // Headers are tried in turn until one yields a non-empty id. The two name headers share
    // isPublisherName because they are the browser and store spellings of the same kind of link.
    if (resultId.empty()) ContainHeaderAndTrim(url, resultId, index, isApp, appUrlIdHeader);
    if (resultId.empty()) ContainHeaderAndTrim(url, resultId, index, isPublisherName, publisherBrowerUrlNameHeader);
    if (resultId.empty()) ContainHeaderAndTrim(url, resultId, index, isPublisherName, publisherAppStoreUrlNameHeader);
    if (resultId.empty()) ContainHeaderAndTrim(url, resultId, index, isPublisherId, publisherUrlIdHeader);
    if (!resultId.empty()) return true;
    QuelixDebug::PrintMessage("Unknown Type Url:  " + url + " --> with : " + ToString());
    // An unrecognised URL becomes its own id although the result is false. The one-argument
    // overload drops that result, so a bare "com.a.b" comes back as "com.a.b" and can still be
    // looked up as a package.
    resultId = url;
    return false;
}

std::string QuelixPlatform::QuelixUrlKeys::GetTargetId(const std::string& url) const {
    bool a = false, b = false, c = false;
    std::string id;
    GetTargetId(url, a, b, c, id);
    return id;
}

std::string QuelixPlatform::QuelixUrlKeys::CheckTargetUrl(const std::string& url) const {
    return CheckTargetUrl(url, engine::App::isEditor());
}

std::string QuelixPlatform::QuelixUrlKeys::CheckTargetUrl(const std::string& url, bool requireBrowerUrl) const {
    bool isApp = false, isPublisherName = false, isPublisherId = false;
    std::string id;
    // A URL of unknown kind is passed on untouched, as there is no id to rebuild it from.
    if (!GetTargetId(url, isApp, isPublisherName, isPublisherId, id)) return url;
    const bool brower = requireBrowerUrl || (isPublisherId && platformType == QuelixPlatformType::Android);
    std::string header;
    if (isApp)
        header = appUrlIdHeader;
    else if (isPublisherId)
        header = publisherUrlIdHeader;
    else if (isPublisherName)
        header = requireBrowerUrl ? publisherBrowerUrlNameHeader : publisherAppStoreUrlNameHeader;
    return (brower ? browerUrlStart : appStoreUrlStart) + header + id;
}

std::string QuelixPlatform::QuelixUrlKeys::ToString() const {
    return "[" + engine::EnumName(platformType) + ", " + appUrlIdHeader + ", " + publisherUrlIdHeader + ", " +
           publisherAppStoreUrlNameHeader + ", " + appStoreUrlStart + "]";
}

// ---- pages ---------------------------------------------------------------------------------------------

QuelixPlatformType QuelixPlatform::GetTargetQuelixPlatform() {
    return platformSource ? platformSource() : QuelixPlatformType::Android;
}

std::string QuelixPlatform::GetTargetId(const std::string& url, QuelixPlatformType type) {
    const auto* row = QuelixUrlKeys::GetQuelixUrlKeys(type);
    return row ? row->GetTargetId(url) : "";
}

std::string QuelixPlatform::CheckTargetUrl(const std::string& url, QuelixPlatformType type) {
    return CheckTargetUrl(url, type, engine::App::isEditor());
}

std::string QuelixPlatform::CheckTargetUrl(const std::string& url, QuelixPlatformType type, bool requireBrowerUrl) {
    const auto* row = QuelixUrlKeys::GetQuelixUrlKeys(type);
    // A platform without a row keeps the URL as given, so OpenMarketPage still offers it to the
    // device.
    return row ? row->CheckTargetUrl(url, requireBrowerUrl) : url;
}

bool QuelixPlatform::OpenMarketPage(const std::string& url) {
    return !OpenMarketPage(url, GetTargetQuelixPlatform()).empty();
}

std::string QuelixPlatform::OpenMarketPage(const std::string& url, QuelixPlatformType type) {
    std::string target = CheckTargetUrl(url, type);
    if (target.empty()) return "";
    QuelixDebug::Log("OpenMarketPage:" + target);
    // The device opens store links and https pages only; anything else is refused and logged there.
    return sdk::Device::OpenURL(target) ? target : "";
}

// ---- installed apps ----------------------------------------------------------------------------------------

bool QuelixPlatform::IsInstalled(const QuelixResponseGameInfo& gameInfo) {
    return IsInstalled(GetTargetQuelixPlatform(), gameInfo.url, 0);
}

// The answer comes from the cache first, then from the editor's simulation, then from the device.
// The cache compares whole URLs, not package ids, so two URLs of one app are looked up separately.
// Only positive answers are stored; a negative one is worked out again on the next call.
bool QuelixPlatform::IsInstalled(QuelixPlatformType runtimePlatform, const std::string& gameUrl,
                                 float simulateInstallPercent) {
    if (auto it = cacheInstalledInfos.find(runtimePlatform); it != cacheInstalledInfos.end())
        if (std::find(it->second.begin(), it->second.end(), gameUrl) != it->second.end()) return true;
    // The overload taking a game record passes 0, so it never simulates. In the editor a positive
    // chance decides the answer alone, without asking the device.
    if (simulateInstallPercent > 0 && engine::App::isEditor()) {
        if (simulateInstallPercent > engine::Random::value()) {
            QuelixDebug::PrintMessage("Simulate (" + gameUrl + ") is Installed");
            cacheInstalledInfos[runtimePlatform].push_back(gameUrl);
            return true;
        }
        return false;
    }
    if (runtimePlatform != QuelixPlatformType::Android) {
        QuelixDebug::LogError("didn't integrate IsInstalled method of Platform:(" + engine::EnumName(runtimePlatform) +
                              ")");
        return false;
    }
    // Empty only when gameUrl is empty, because unrecognised text is returned whole.
    std::string id = GetTargetId(gameUrl, QuelixPlatformType::Android);
    if (id.empty()) {
        QuelixDebug::LogError("Empty Bundle");
        return false;
    }
    try {
        if (!sdk::Device::HasLaunchIntentForPackage(id)) return false;
        QuelixDebug::PrintMessage(id + " has Installed");
        cacheInstalledInfos[runtimePlatform].push_back(gameUrl);
        return true;
    } catch (const std::exception& e) {
        // A failed lookup counts as not installed and is not cached, so a later call tries again.
        // The editor stays silent about it.
        if (!engine::App::isEditor()) QuelixDebug::Log(e.what());
        return false;
    }
}

void QuelixPlatform::ClearCacheInstalledInfos() {
    if (engine::App::isEditor()) cacheInstalledInfos.clear();
}

// Clearing the table makes the next lookup read storeHosts again, and without a source the target
// platform falls back to Android. Unlike ClearCacheInstalledInfos, this empties the cache on
// devices too.
void QuelixPlatform::ResetForRun() {
    cacheInstalledInfos.clear();
    Table().clear();
    platformSource = nullptr;
}
