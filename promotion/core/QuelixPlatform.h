#pragma once
// The store bridge: turns a store or publisher URL into the form the platform's store app (or,
// in the editor, a browser) opens, opens it through the device's URL gate, and asks the device
// whether the app behind a store URL is installed, caching the positive answers for the run.
//
// Every URL opened goes through sdk::Device::OpenURL, which opens store links and https pages
// only; a package id is only ever looked up in the device's registry of installed packages.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "promotion/core/QuelixResponseRecords.h"
#include "promotion/core/QuelixTypes.h"

class QuelixPlatform {
public:
    QuelixPlatform() = default;

    // The stores' hosts (settings): read when the URL table is filled, once per run.
    struct StoreHosts {
        std::string androidWebHost = "store.example.com";
        std::string iosHost = "apps.example.com";
    };
    static StoreHosts storeHosts;

    class QuelixUrlKeys {
    public:
        std::string appUrlIdHeader;
        std::string publisherUrlIdHeader;
        std::string publisherBrowerUrlNameHeader;
        std::string publisherAppStoreUrlNameHeader;
        std::string appStoreUrlStart;
        std::string browerUrlStart;

        // The two name headers come in the opposite order to their fields.
        QuelixUrlKeys(QuelixPlatformType platformType, std::string appUrlIdHeader, std::string publisherUrlIdHeader,
                      std::string publisherAppStoreUrlNameHeader, std::string publisherBrowerUrlNameHeader,
                      std::string appStoreUrlStart, std::string browerUrlStart);

        QuelixPlatformType platform() const { return platformType; }
        // The row of a platform, or null (Unknown and Android_TapTap have none).
        static const QuelixUrlKeys* GetQuelixUrlKeys(QuelixPlatformType platformType);
        static const std::vector<QuelixUrlKeys>& urlKeys();

        std::string GetTargetId(const std::string& appOrPublisherUrl) const;
        bool GetTargetId(const std::string& appOrPublisherUrl, bool& isApp, bool& isPublisherName, bool& isPublisherId,
                         std::string& resultId) const;
        std::string CheckTargetUrl(const std::string& appOrPublisherUrl) const;  // browser form in the editor
        std::string CheckTargetUrl(const std::string& appOrPublisherUrl, bool requireBrowerUrl) const;
        std::string ToString() const;

    private:
        static void CheckPlatformUrlKeys();
        static bool ContainHeaderAndTrim(const std::string& url, std::string& resultId, size_t& index, bool& flag,
                                         const std::string& idHeader);

        QuelixPlatformType platformType;
    };

    // Store URLs found installed, per platform.
    static std::map<QuelixPlatformType, std::vector<std::string>> cacheInstalledInfos;

    // The promotion manager's platform; Android (the phone this runs as) until the manager sets
    // its own source.
    static std::function<QuelixPlatformType()> platformSource;
    static QuelixPlatformType GetTargetQuelixPlatform();

    static bool OpenMarketPage(const std::string& url);
    // The URL opened, or "" when nothing was (an empty URL, or one the device's gate refused).
    static std::string OpenMarketPage(const std::string& url, QuelixPlatformType platformType);
    static std::string GetTargetId(const std::string& appOrPublisherUrl, QuelixPlatformType platformType);

    static bool IsInstalled(const QuelixResponseGameInfo& gameInfo);
    static bool IsInstalled(QuelixPlatformType runtimePlatform, const std::string& gameUrl,
                            float simulateInstallPercent);
    // Empties the cache only in the editor: on a device an app found installed stays installed.
    static void ClearCacheInstalledInfos();

    static void ResetForRun();

private:
    static std::string CheckTargetUrl(const std::string& appOrPublisherUrl, QuelixPlatformType platformType);
    static std::string CheckTargetUrl(const std::string& appOrPublisherUrl, QuelixPlatformType platformType,
                                      bool requireBrowerUrl);
};
