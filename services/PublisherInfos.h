#pragma once
// The publisher's store page and social links; a component on the facade's template.
#include <string>

#include "engine/core/Core.h"

class PublisherInfos : public engine::Component {
    ENGINE_COMPONENT(PublisherInfos, engine::Component)

public:
    std::string publisherSupportEmail;   // nothing reads it
    std::string publisherMarkDetailUrl;  // a complete publisher page, overrides the two below
    std::string AndroidPublisherID;      // the store's developer id
    std::string AndroidPublisherName;    // the publisher's name for a store search
    std::string iOSPubliserID;           // nothing reads it
    std::string facebookWebsiteLink;
    std::string twitterWebsiteLink;
    std::string storeWebHost = "store.example.com";  // host of the store's web developer page

    void GoToPublisherPage();
    void OpenFacebookWebsite();  // the link as it stands
    void OpenTwitterWebsite();
};
