/*
 * Copies the screen into a texture and, for the file variant, encodes it and writes it to disk.
 * The pixels come from PixelReadback, bottom row first, which is the order the texture stores, so
 * no flip is needed here.
 */
#include "engine/media/ScreenCapture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/media/PixelReadback.h"

namespace engine {

TexturePtr ScreenCapture::CaptureScreenshotAsTexture() {
    // At least 1 x 1, matching the texture's own minimum, so the pixel counts agree in
    // SetPixels32.
    const int w = std::max(1, App::screenWidth()), h = std::max(1, App::screenHeight());
    auto tex = std::make_shared<Texture2D>(w, h, TextureFormat::RGB24);
    std::vector<Color32> px;
    PixelReadback::Read(0, 0, w, h, px);
    tex->SetPixels32(px);
    tex->Apply();
    return tex;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    namespace fs = std::filesystem;
    auto tex = CaptureScreenshotAsTexture();
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto bytes = (ext == ".jpg" || ext == ".jpeg") ? tex->EncodeToJPG(95) : tex->EncodeToPNG();
    std::error_code ec;
    // An error here is not reported by itself; the open below then fails and logs it.
    if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!bytes.empty() && out)
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (bytes.empty() || !out) {
        Log::Error("CaptureScreenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
