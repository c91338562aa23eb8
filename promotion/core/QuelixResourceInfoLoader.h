#pragma once
// One media resource of a promoted game: its download state, the accepted bytes, the sprite made
// from them once and the path of its cached file. The download queue that moves loaders through
// their states is the promotion manager's; a loader only judges the bytes it is given.
//
// Pictures come from the network, so they are decoded only within pictureLimits (bytes, and the
// size the picture's header claims, checked before decoding); a refused or failed decode makes
// the loader Failed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/ImageCodec.h"
#include "engine/ui/Sprite.h"
#include "promotion/core/QuelixResponseRecords.h"
#include "promotion/core/QuelixTypes.h"

class QuelixResourceInfoLoader {
public:
    using Ptr = std::shared_ptr<QuelixResourceInfoLoader>;
    using List = std::vector<Ptr>;

    QuelixResourceInfoLoaderState state = QuelixResourceInfoLoaderState::None;
    std::shared_ptr<QuelixResponseResourceInfo> resourceInfo;

    // Caps for promotion pictures: an icon or a full-screen picture, never more.
    static engine::ImageLimits pictureLimits;

    explicit QuelixResourceInfoLoader(std::shared_ptr<QuelixResponseResourceInfo> info) : resourceInfo(std::move(info)) {}

    bool InRequesting() const {
        return state == QuelixResourceInfoLoaderState::InRequesting ||
               state == QuelixResourceInfoLoaderState::DelayInRequesting;
    }
    // The cached file's path, or "" when it is not there.
    std::string GetCachesDirFilePath() const;
    // The bytes of a finished download; none (nullopt) when the download gave nothing.
    void SetData(std::optional<std::vector<uint8_t>> bytes);
    // Lower-case hex MD5 of the bytes compared exactly with the value (upper case never matches).
    static bool CheckMd5(const std::vector<uint8_t>& bytes, const std::string& fileMd5Value);
    static std::string Md5Hex(const std::vector<uint8_t>& bytes);
    // Adopts a changed record and starts over from None.
    void ResetInfo(std::shared_ptr<QuelixResponseResourceInfo> info);
    // Made once in Success; none (an invalid sprite) otherwise.
    engine::Sprite GetSprite();
    std::string GetFilePath();
    std::string ToString() const;  // "(<resource id>,<state>)"

    bool hasData() const { return data_.has_value(); }

    // List operations, all by resource_id (never by object identity).
    static int IndexOf(const List& list, const QuelixResponseResourceInfo* info);
    static int IndexOf(const List& list, const Ptr& loader);
    static bool Contains(const List& list, const Ptr& loader);
    static void AddWithCheck(List& list, const Ptr& loader);
    static bool RemoveWithCheck(List& list, const Ptr& loader);

private:
    std::optional<std::vector<uint8_t>> data_;
    engine::Sprite sprite_;
    std::string filePath_;
};

// The loaders of one resource type; the manager keeps one per type.
class QuelixResourceInfoLoaderArray {
public:
    using Ptr = std::shared_ptr<QuelixResourceInfoLoaderArray>;

    QuelixResourceType resourceType = QuelixResourceType::Icon;
    QuelixResourceInfoLoader::List loaders;

    QuelixResourceInfoLoaderArray() = default;
    explicit QuelixResourceInfoLoaderArray(QuelixResourceType type) : resourceType(type) {}

    // The loaders of the first entry of that type; a new entry is appended when there is none.
    static QuelixResourceInfoLoader::List& GetLoaders(std::vector<Ptr>& list, QuelixResourceType type);
};
