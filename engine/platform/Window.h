#pragma once
// The game's desktop window: a landscape, resizable OpenGL window whose size is the screen size
// the game sees, swapping at the display's rate. Each frame, PumpEvents hands SDL's events to the
// input system (mouse and fingers as touches, keys as keys and, when bound, as touches on
// on-screen controls), size changes to App::SetScreenSize, focus and minimising to the engine's
// focus and pause notifications, and closing to App::Quit. The engine's renderer draws into it.
#include <memory>
#include <string>

#include "engine/platform/GraphicsContext.h"
#include "engine/platform/KeyTouchBindings.h"
#include "engine/platform/SdlInput.h"

namespace engine {

class Window {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "App";  // the game passes its product name
        bool vsync = true;
        bool resizable = true;
    };

    // Empty (and the reason in error) when there is no display or no OpenGL 3.3; the game then
    // runs on without a window.
    static std::unique_ptr<Window> Open(const Options& options, std::string* error = nullptr);
    ~Window();

    void PumpEvents();
    // Swaps happen at the display's rate, so the frame loop need not wait on its own.
    bool vsync() const { return context_->vsync(); }
    GraphicsContext& context() { return *context_; }
    KeyTouchBindings& keyTouches() { return keyTouches_; }
    SdlInput& input() { return input_; }
    // The window's pixel size.
    void Size(int& width, int& height) const;

private:
    Window() = default;
    void SyncSize();

    std::unique_ptr<GraphicsContext> context_;
    KeyTouchBindings keyTouches_;
    SdlInput input_;
    bool minimised_ = false;
};

}  // namespace engine
