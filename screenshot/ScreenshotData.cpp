/*
 * Ties a picture's texture and sprite to its file path. Load reads and decodes the file on first
 * need, builds a sprite over the whole texture and hands back the same sprite afterwards. A failed
 * read or decode sets a flag that stops further tries until Dispose clears it. Records are
 * compared by path alone, whether loaded or not.
 */
#include "screenshot/ScreenshotData.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "screenshot/MobileScreenshotManager.h"

const ScreenshotDataPtr& ScreenshotData::Empty() {
    // One instance is shared by all callers, so filling it in would change what each of them sees
    // as empty.
    static const ScreenshotDataPtr empty = std::make_shared<ScreenshotData>();
    return empty;
}

bool ScreenshotData::Same(const ScreenshotData* a, const ScreenshotData* b) {
    if (!a || !b) return !a && !b;
    return a->path == b->path;
}

engine::ImageLimits ScreenshotData::DecodeLimits() {
    engine::ImageLimits limits;
    limits.maxBytes = size_t{64} << 20;
    limits.maxWidth = 8192;
    limits.maxHeight = 8192;
    // This is 33,554,432 pixels: 7680 x 4320 (33,177,600) fits, while a picture at both side
    // limits does not.
    limits.maxPixels = 1LL << 25;
    return limits;
}

std::shared_ptr<engine::Sprite> ScreenshotData::Load(const MobileScreenshotManager* manager) {
    // The sprite is reused only while it was built over the current texture; if tex was replaced,
    // a new sprite is made below.
    if (sprite && tex && sprite->texture == tex) return sprite;
    if (unreadable) return sprite;
    std::error_code ec;
    // A missing file does not set unreadable, so the picture can still load once the file appears.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
    if (!tex) {
        const engine::ImageLimits limits = DecodeLimits();
        const auto size = std::filesystem::file_size(path, ec);
        if (ec || size > limits.maxBytes) {
            engine::Log::Warning("Screenshot " + path + " is not read: " +
                                 (ec ? ec.message() : std::to_string(size) + " bytes is over the cap"));
            unreadable = true;
            return sprite;
        }
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const engine::Vector2 start = manager ? manager->screenshotTargetSize : engine::Vector2(1920, 1080);
        auto texture = std::make_shared<engine::Texture2D>(static_cast<int>(start.x), static_cast<int>(start.y),
                                                           engine::TextureFormat::RGB24);
        std::string error;
        if (!bytes.empty() && texture->LoadImage(bytes.data(), bytes.size(), limits, &error)) {
            texture->name = shotFileName();
            tex = texture;
        } else {
            engine::Log::Warning("Screenshot " + path + " is no picture: " + (bytes.empty() ? "empty file" : error));
            unreadable = true;
        }
    }
    if (!tex) return sprite;
    sprite = std::make_shared<engine::Sprite>(engine::Sprites::Create(
        tex, engine::Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
        engine::Vector2(0.5f, 0.5f), "Screenshot:" + path));
    return sprite;
}

void ScreenshotData::Dispose() {
    sprite.reset();
    tex.reset();
    unreadable = false;
}

std::string ScreenshotData::shotFileName() const {
    const std::string sep = MobileScreenshotManager::FolderSeparatedStr(path);
    const auto at = path.rfind(sep);
    return at == std::string::npos ? path : path.substr(at + 1);
}
