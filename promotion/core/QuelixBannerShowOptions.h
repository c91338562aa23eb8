#pragma once
// Size and place of the house banner; the facade's network banner options use the same values.
#include "engine/core/Reflection.h"

enum class QuelixBannerType { SmartBanner = 0, Banner = 1 };
enum class QuelixBannerPosition { Top = 0, Botton = 1 };

class QuelixBannerShowOptions {
public:
    QuelixBannerPosition Position = QuelixBannerPosition::Top;
    QuelixBannerType Size = QuelixBannerType::Banner;

    QuelixBannerShowOptions() = default;
    QuelixBannerShowOptions(QuelixBannerPosition position, QuelixBannerType size) : Position(position), Size(size) {}
};

ENGINE_ENUM(QuelixBannerType, {"SmartBanner", QuelixBannerType::SmartBanner}, {"Banner", QuelixBannerType::Banner})
ENGINE_ENUM(QuelixBannerPosition, {"Top", QuelixBannerPosition::Top}, {"Botton", QuelixBannerPosition::Botton})
