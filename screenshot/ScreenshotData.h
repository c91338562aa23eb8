#pragma once
// One saved picture: its file path and, loaded on demand, its texture and a sprite over it.
// Records are shared (the manager's list, the preview, the gallery); "none" is an empty pointer.
#include <memory>
#include <string>

#include "engine/media/ImageCodec.h"
#include "engine/media/Texture2D.h"
#include "engine/ui/Sprite.h"

class MobileScreenshotManager;
class ScreenshotData;
using ScreenshotDataPtr = std::shared_ptr<ScreenshotData>;

class ScreenshotData {
public:
    std::string path;                       // empty: the record is empty
    engine::TexturePtr tex;                 // the capture's texture, or read from the file
    std::shared_ptr<engine::Sprite> sprite;  // whole texture, pivot at the centre
    bool unreadable = false;                 // the file failed to read or decode; not tried again

    ScreenshotData() = default;
    explicit ScreenshotData(std::string filePath) : path(std::move(filePath)) {}

    // The one record without a path, handed out where a list is empty.
    static const ScreenshotDataPtr& Empty();
    static bool IsNullOrEmpty(const ScreenshotData* data) { return !data || data->path.empty(); }
    static bool IsNullOrEmpty(const ScreenshotDataPtr& data) { return IsNullOrEmpty(data.get()); }
    // Both none, or both there with equal paths.
    static bool Same(const ScreenshotData* a, const ScreenshotData* b);
    bool Equals(const ScreenshotData* other) const { return other && other->path == path; }

    // Caps for decoding a file of the folder, which may hold any picture: a capture is at most
    // a screen (an 8K one fits); a larger file is refused before it is read.
    static engine::ImageLimits DecodeLimits();

    // The sprite of the picture, reading and decoding the file when no texture is held (within
    // DecodeLimits; a file that does not decode gives none, once: the gallery asks every frame).
    // Starts from the manager's target size; the picture's own size replaces it.
    std::shared_ptr<engine::Sprite> Load(const MobileScreenshotManager* manager);
    // Releases texture and sprite; the path stays, so the next Load reads the file again (also
    // one that failed before).
    void Dispose();
    // The path after its last separator, or the whole path.
    std::string shotFileName() const;
};

inline bool operator==(const ScreenshotDataPtr& a, const ScreenshotDataPtr& b) {
    return ScreenshotData::Same(a.get(), b.get());
}
inline bool operator!=(const ScreenshotDataPtr& a, const ScreenshotDataPtr& b) { return !(a == b); }
