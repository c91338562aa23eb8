/*
 * Gives the promotion code its numbered kinds and states and ties each enumerator to a text for
 * the engine's reflection. The numbers are spelled out, so reordering members changes nothing,
 * while renumbering one changes what a stored or sent number means. Each enumeration has its own
 * name table below, kept by hand: a member added above needs an entry there too. A compile-time
 * helper supplies the name of the type itself.
 */
#pragma once
// The enumerations shared by the promotion records, with their member names for texts and JSON.
#include "engine/core/Reflection.h"

// The numbering has a gap: after ShortVideo = 4 it jumps to 101 for the broadcast kinds. A value
// must not serve as an array index or count as valid just because it lies between 0 and 102.
enum class QuelixResourceType {
    Icon = 0,
    InterstitialHouseAd = 1,
    RectangleHouseAd = 2,
    FullScreenHouseAd = 3,
    ShortVideo = 4,
    BroadcastImage = 101,
    BroadcastVideo = 102,
};

enum class QuelixEventType { Impression = 0, Click = 1, StartUp = 2 };

enum class QuelixPlatformType { Unknown = -1, Android = 0, IOS = 1, Android_TapTap = 2 };

// None in a list of display types stands for every kind.
enum class QuelixBroadcastType { None = 0, TextOnly = 1, MediaOnly = 2, TextAndMedia = 4 };

// Download state of a media resource; the handle of a game-list request reuses it.
enum class QuelixResourceInfoLoaderState { None = 0, InRequesting = 1, Success = 2, Failed = 3, DelayInRequesting = 4 };

ENGINE_ENUM(QuelixResourceType, {"Icon", QuelixResourceType::Icon},
            {"InterstitialHouseAd", QuelixResourceType::InterstitialHouseAd},
            {"RectangleHouseAd", QuelixResourceType::RectangleHouseAd},
            {"FullScreenHouseAd", QuelixResourceType::FullScreenHouseAd},
            {"ShortVideo", QuelixResourceType::ShortVideo}, {"BroadcastImage", QuelixResourceType::BroadcastImage},
            {"BroadcastVideo", QuelixResourceType::BroadcastVideo})
ENGINE_ENUM(QuelixEventType, {"Impression", QuelixEventType::Impression}, {"Click", QuelixEventType::Click},
            {"StartUp", QuelixEventType::StartUp})
ENGINE_ENUM(QuelixPlatformType, {"Unknown", QuelixPlatformType::Unknown}, {"Android", QuelixPlatformType::Android},
            {"IOS", QuelixPlatformType::IOS}, {"Android_TapTap", QuelixPlatformType::Android_TapTap})
ENGINE_ENUM(QuelixBroadcastType, {"None", QuelixBroadcastType::None}, {"TextOnly", QuelixBroadcastType::TextOnly},
            {"MediaOnly", QuelixBroadcastType::MediaOnly}, {"TextAndMedia", QuelixBroadcastType::TextAndMedia})
ENGINE_ENUM(QuelixResourceInfoLoaderState, {"None", QuelixResourceInfoLoaderState::None},
            {"InRequesting", QuelixResourceInfoLoaderState::InRequesting},
            {"Success", QuelixResourceInfoLoaderState::Success}, {"Failed", QuelixResourceInfoLoaderState::Failed},
            {"DelayInRequesting", QuelixResourceInfoLoaderState::DelayInRequesting})

// Type names for log lines about enumerations.
template <class E>
constexpr const char* QuelixEnumTypeName() {
    // The branch is chosen at compile time. A type not compared here, such as
    // QuelixResourceInfoLoaderState, gets the general "Enum".
    if constexpr (std::is_same_v<E, QuelixResourceType>)
        return "QuelixResourceType";
    else if constexpr (std::is_same_v<E, QuelixEventType>)
        return "QuelixEventType";
    else if constexpr (std::is_same_v<E, QuelixPlatformType>)
        return "QuelixPlatformType";
    else if constexpr (std::is_same_v<E, QuelixBroadcastType>)
        return "QuelixBroadcastType";
    else
        return "Enum";
}
