#include "screenshot/ScreenshotData.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "screenshot/MobileScreenshotManager.h"

const ScreenshotDataPtr& ScreenshotData::Empty() {
    static const ScreenshotDataPtr empty = std::make_shared<ScreenshotData>();
    return empty;
}

bool ScreenshotData::Same(const ScreenshotData* a, const ScreenshotData* b) {
    if (!a || !b) return !a && !b;
    return a->path == b->path;
}

std::shared_ptr<engine::Sprite> ScreenshotData::Load(const MobileScreenshotManager* manager) {
    if (sprite && tex && sprite->texture == tex) return sprite;
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
    if (!tex) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const engine::Vector2 size = manager ? manager->screenshotTargetSize : engine::Vector2(1920, 1080);
        auto texture = std::make_shared<engine::Texture2D>(static_cast<int>(size.x), static_cast<int>(size.y),
                                                           engine::TextureFormat::RGB24);
        std::string error;
        // Files in the folder may come from anywhere: decoded within the default caps.
        if (!bytes.empty() && texture->LoadImage(bytes.data(), bytes.size(), engine::ImageLimits{}, &error)) {
            texture->name = shotFileName();
            tex = texture;
        } else {
            engine::Log::Warning("Screenshot " + path + " is no picture: " + (bytes.empty() ? "empty file" : error));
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
}

std::string ScreenshotData::shotFileName() const {
    const std::string sep = MobileScreenshotManager::FolderSeparatedStr(path);
    const auto at = path.rfind(sep);
    return at == std::string::npos ? path : path.substr(at + 1);
}
