/*
 * Chooses the publisher's store address from the configured fields and hands it to the facade's
 * market-page call; the social links go straight to the device instead.
 */
#include "services/PublisherInfos.h"

#include "sdk/device/Device.h"
#include "services/SDKManager.h"

ENGINE_REGISTER(PublisherInfos) {
    t.Field("publisherSupportEmail", &PublisherInfos::publisherSupportEmail);
    t.Field("publisherMarkDetailUrl", &PublisherInfos::publisherMarkDetailUrl);
    t.Field("AndroidPublisherID", &PublisherInfos::AndroidPublisherID);
    t.Field("AndroidPublisherName", &PublisherInfos::AndroidPublisherName);
    t.Field("iOSPubliserID", &PublisherInfos::iOSPubliserID);
    t.Field("facebookWebsiteLink", &PublisherInfos::facebookWebsiteLink);
    t.Field("twitterWebsiteLink", &PublisherInfos::twitterWebsiteLink);
    t.Field("storeWebHost", &PublisherInfos::storeWebHost);
    t.Method("GoToPublisherPage", &PublisherInfos::GoToPublisherPage);
    t.Method("OpenFacebookWebsite", &PublisherInfos::OpenFacebookWebsite);
    t.Method("OpenTwitterWebsite", &PublisherInfos::OpenTwitterWebsite);
}

void PublisherInfos::GoToPublisherPage() {
    std::string url;
    if (!publisherMarkDetailUrl.empty())
        url = publisherMarkDetailUrl;
    else if (!AndroidPublisherID.empty())
        url = "https://" + storeWebHost + "/store/apps/dev?id=" + AndroidPublisherID;
    else
        url = "market://search?q=pub:" + AndroidPublisherName;
    // Logged before opening, so the log shows which of the three forms was chosen.
    engine::Log::Info("Publisher Page:" + url, this);
    SDKManager::OpenMarketPage(url);
}

void PublisherInfos::OpenFacebookWebsite() { sdk::Device::OpenURL(facebookWebsiteLink); }
void PublisherInfos::OpenTwitterWebsite() { sdk::Device::OpenURL(twitterWebsiteLink); }
