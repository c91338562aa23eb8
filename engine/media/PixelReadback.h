#pragma once
// Where Texture2D::ReadPixels and screen captures get their pixels from: the renderer installs a
// reader for the active render target or the screen. Without one (no renderer, or no graphics
// context) reads give opaque black and log a warning once.
#include <functional>
#include <vector>

#include "engine/core/math/Color.h"

namespace engine {

class PixelReadback {
public:
    // Reads the rectangle (x, y from the bottom-left, w x h) rows from the bottom. Returns false when
    // nothing can be read; the rectangle is clipped by the caller to size().
    using Reader = std::function<bool(int x, int y, int w, int h, std::vector<Color32>& out)>;
    using SizeFn = std::function<void(int& w, int& h)>;

    static void Install(Reader reader, SizeFn size);
    static void Uninstall();
    // Size of what a read sees: the active render target, else the screen.
    static void Size(int& w, int& h);
    // Always fills out with w x h pixels; black when nothing could be read.
    static bool Read(int x, int y, int w, int h, std::vector<Color32>& out);
};

}  // namespace engine
