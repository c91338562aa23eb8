#pragma once
// Pictures of what was rendered last: the whole screen as a texture or as a PNG/JPG file.
// Call after a frame has been rendered (between frames, or from an end-of-frame wait).
#include <string>

#include "engine/media/Texture2D.h"

namespace engine {

class ScreenCapture {
public:
    // An opaque RGB24 texture of the screen's size; black where nothing was rendered.
    static TexturePtr CaptureScreenshotAsTexture();
    // Writes the screen to path: JPG (quality 95) when the extension is .jpg or .jpeg, else PNG.
    // Creates the folder. Returns false (with an error line) when the file cannot be written.
    static bool CaptureScreenshot(const std::string& path);
};

}  // namespace engine
