/*
 * Keeps one process-wide pair of callbacks through which pixels are read, and supplies fallbacks
 * when they are absent or fail. Installing a pair re-arms the single warning; uninstalling does
 * not.
 */
#include "engine/media/PixelReadback.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    PixelReadback::Reader reader;
    PixelReadback::SizeFn size;
    bool warned = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void PixelReadback::Install(Reader reader, SizeFn size) {
    S().reader = std::move(reader);
    S().size = std::move(size);
    S().warned = false;
}

void PixelReadback::Uninstall() {
    S().reader = nullptr;
    S().size = nullptr;
}

void PixelReadback::Size(int& w, int& h) {
    if (S().size) {
        S().size(w, h);
        return;
    }
    w = Engine::Current() ? App::screenWidth() : 0;
    h = Engine::Current() ? App::screenHeight() : 0;
}

bool PixelReadback::Read(int x, int y, int w, int h, std::vector<Color32>& out) {
    const size_t count = static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0);
    // The count is checked too, because callers index the result as w x h. A reader that succeeds
    // with the wrong number of pixels is treated as a failed read.
    if (S().reader && S().reader(x, y, w, h, out) && out.size() == count) return true;
    if (!S().warned) {
        Log::Warning("ReadPixels: nothing has been rendered (no graphics context); reading black");
        S().warned = true;
    }
    out.assign(count, Color32(0, 0, 0, 255));
    return false;
}

}  // namespace engine
