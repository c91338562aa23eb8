#pragma once
// Place and size of the network banner: the ad SDK's position (top 1, bottom 2) and the house
// banner's size kinds. Two records are equal when both fields are.
#include "engine/core/Reflection.h"
#include "promotion/core/QuelixBannerShowOptions.h"
#include "sdk/ads/Ads.h"

class BannerShowOptions {
public:
    sdk::AdBannerPosition Position = sdk::AdBannerPosition::TOP;
    QuelixBannerType Size = QuelixBannerType::SmartBanner;

    BannerShowOptions() = default;
    BannerShowOptions(sdk::AdBannerPosition position, QuelixBannerType size) : Position(position), Size(size) {}

    // SmartBanner: the SDK's smart size; anything else its standard banner.
    sdk::AdBannerSize GetBannerSize() const {
        return Size == QuelixBannerType::SmartBanner ? sdk::AdBannerSize::SMART : sdk::AdBannerSize::BANNER;
    }
    bool operator==(const BannerShowOptions& other) const {
        return Position == other.Position && Size == other.Size;
    }

    ENGINE_RECORD(BannerShowOptions)
};
