/*
 * Turns the bytes of a finished download into a checked cache file, a sprite and a file path,
 * keeping the result in the loader. SetData decides between Success and Failed, and GetSprite and
 * GetFilePath do their work on the first request after Success. Either of them can still move the
 * loader to Failed when its work throws. ResetInfo clears what was derived from the old record
 * before a new download. The list functions compare the resource_id of the records, and GetLoaders
 * finds or creates the list for one resource type.
 */
#include "promotion/core/QuelixResourceInfoLoader.h"

#include <openssl/evp.h>

#include <cstdio>

#include "engine/media/Texture2D.h"
#include "promotion/core/QuelixCache.h"
#include "promotion/core/QuelixDebug.h"

// The byte cap is 16 MiB. The pixel cap is the product of the two side caps, 16,777,216, so a
// picture within both sides also meets it.
engine::ImageLimits QuelixResourceInfoLoader::pictureLimits{
    .maxBytes = size_t{16} << 20, .maxWidth = 4096, .maxHeight = 4096, .maxPixels = 4096LL * 4096};

namespace {
const char* kEmptyData = "Data Load Error with empty";
}

std::string QuelixResourceInfoLoader::GetCachesDirFilePath() const {
    if (!resourceInfo) return "";
    return QuelixCache::CheckCachesDirFileExitPath(resourceInfo->GetCacheFileName());
}

// An empty vector counts as no download, just like nullopt. Bytes are also refused when there is
// no record, because then there is neither a checksum nor a cache name.
void QuelixResourceInfoLoader::SetData(std::optional<std::vector<uint8_t>> bytes) {
    const bool present = bytes && !bytes->empty();
    const std::string md5 = resourceInfo ? resourceInfo->md5 : "";
    // A record with an empty md5 accepts any bytes that are not empty; the hash is computed only
    // when there is a value to compare.
    if (present && resourceInfo && (md5.empty() || CheckMd5(*bytes, md5))) {
        data_ = std::move(bytes);
        // The bytes were moved on the line before, so the file is written from data_ and no longer
        // from the parameter. The state changes last, so an exception from the save does not leave
        // a new Success behind.
        filePath_ = QuelixCache::SaveFileToCachesDir(resourceInfo->GetCacheFileName(), *data_, false);
        state = QuelixResourceInfoLoaderState::Success;
        return;
    }
    if (present)
        QuelixDebug::LogError("Error Data File MD5" + (resourceInfo ? resourceInfo->ToString() : std::string()));
    else
        QuelixDebug::LogError("Error downLoad Data, resourceInfo:(" +
                              (resourceInfo ? resourceInfo->Info() : std::string()) + ") ");
    data_.reset();
    state = QuelixResourceInfoLoaderState::Failed;
}

std::string QuelixResourceInfoLoader::Md5Hex(const std::vector<uint8_t>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success, and an MD5 digest is 16 bytes long; anything else is thrown
    // and becomes a failed check in CheckMd5.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16)
        throw std::runtime_error("the MD5 digest failed");
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // Two hex digits and the closing zero. The format pads small bytes, so 10 gives "0a" and
        // each byte keeps its two places.
        char two[3];
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;  // 16 bytes give 32 digits, so no further padding is needed
}

bool QuelixResourceInfoLoader::CheckMd5(const std::vector<uint8_t>& bytes, const std::string& fileMd5Value) {
    std::string current;
    try {
        current = Md5Hex(bytes);
    } catch (const std::exception& e) {
        QuelixDebug::LogError(std::string("MD5 Error:") + e.what());
        return false;
    }
    if (current == fileMd5Value) return true;
    QuelixDebug::LogError("FileMD5:" + fileMd5Value + ", current md5 " + current);
    return false;
}

// Sprite, bytes and path must be cleared together with the state. GetSprite returns a valid
// sprite_ and GetFilePath a non-empty filePath_ whatever the state is, so leftovers would show the
// old resource under the new record.
void QuelixResourceInfoLoader::ResetInfo(std::shared_ptr<QuelixResponseResourceInfo> info) {
    resourceInfo = std::move(info);
    sprite_ = engine::Sprite{};
    data_.reset();
    filePath_.clear();
    state = QuelixResourceInfoLoaderState::None;
}

// Decodes at the first call in Success and returns the kept sprite afterwards. A failed decode
// drops the bytes and sets Failed, so later calls return an invalid sprite without trying again.
engine::Sprite QuelixResourceInfoLoader::GetSprite() {
    if (!sprite_.valid() && state == QuelixResourceInfoLoaderState::Success) {
        if (data_ && data_->empty()) {
            QuelixDebug::LogError(kEmptyData);
        } else {
            try {
                // state is a public field, so Success does not prove that SetData stored bytes.
                // Missing bytes take the same path to Failed as a picture that cannot be decoded.
                if (!data_) throw std::runtime_error("no data");
                auto texture = std::make_shared<engine::Texture2D>(512, 512, engine::TextureFormat::RGB24, false);
                std::string error;
                if (!texture->LoadImage(data_->data(), data_->size(), pictureLimits, &error))
                    throw std::runtime_error(error);
                std::string name = resourceInfo ? resourceInfo->GetCacheFileName() : "";
                texture->name = name;
                // The rect uses the texture's width and height as read after LoadImage, not the
                // 512 by 512 given to the constructor.
                sprite_ = engine::Sprites::Create(
                    texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                    engine::Vector2(0.5f, 0.5f), name);
            } catch (const std::exception& e) {
                QuelixDebug::LogError((resourceInfo ? resourceInfo->url : std::string()) + "except :" + e.what());
                sprite_ = engine::Sprite{};
                data_.reset();
                state = QuelixResourceInfoLoaderState::Failed;
            }
        }
    }
    return sprite_;
}

// Usually returns the path SetData stored. If that is empty in Success, the cache is asked again;
// an empty answer leaves the state alone, and the next call repeats the lookup.
std::string QuelixResourceInfoLoader::GetFilePath() {
    if (filePath_.empty() && state == QuelixResourceInfoLoaderState::Success) {
        if (data_ && data_->empty()) {
            QuelixDebug::LogError(kEmptyData);
        } else {
            try {
                filePath_ = GetCachesDirFilePath();
            } catch (const std::exception& e) {
                QuelixDebug::LogError((resourceInfo ? resourceInfo->url : std::string()) + "except :" + e.what());
                filePath_.clear();
                data_.reset();
                state = QuelixResourceInfoLoaderState::Failed;
            }
        }
    }
    return filePath_;
}

std::string QuelixResourceInfoLoader::ToString() const {
    return "(" + (resourceInfo ? resourceInfo->resource_id : std::string("Null Resource Info")) + "," +
           engine::EnumName(state) + ")";
}

// ---- lists ---------------------------------------------------------------------------------------------

int QuelixResourceInfoLoader::IndexOf(const List& list, const QuelixResponseResourceInfo* info) {
    if (!info) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->resourceInfo && list[i]->resourceInfo->resource_id == info->resource_id)
            return static_cast<int>(i);
    return -1;
}

// A loader without a record gives -1, so Contains is false for it and RemoveWithCheck leaves the
// list as it is.
int QuelixResourceInfoLoader::IndexOf(const List& list, const Ptr& loader) {
    return loader ? IndexOf(list, loader->resourceInfo.get()) : -1;
}

bool QuelixResourceInfoLoader::Contains(const List& list, const Ptr& loader) { return IndexOf(list, loader) >= 0; }

void QuelixResourceInfoLoader::AddWithCheck(List& list, const Ptr& loader) {
    if (loader && !Contains(list, loader)) list.push_back(loader);
}

// Removes the first entry with the same resource_id, which may be a different object from the
// loader passed in.
bool QuelixResourceInfoLoader::RemoveWithCheck(List& list, const Ptr& loader) {
    int i = IndexOf(list, loader);
    if (i < 0) return false;
    list.erase(list.begin() + i);
    return true;
}

// The returned reference points into an object held by shared_ptr, so it stays valid when the
// outer vector grows, as long as that entry lives.
QuelixResourceInfoLoader::List& QuelixResourceInfoLoaderArray::GetLoaders(std::vector<Ptr>& list,
                                                                          QuelixResourceType type) {
    for (auto& entry : list)
        if (entry && entry->resourceType == type) return entry->loaders;
    list.push_back(std::make_shared<QuelixResourceInfoLoaderArray>(type));
    return list.back()->loaders;
}
