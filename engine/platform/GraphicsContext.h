#pragma once
// An OpenGL 3.3 core context on an SDL window: a visible one for the game's window, or a hidden
// one for off-screen rendering (tests, captures). Creating one needs a display; without one
// Create returns nothing and says why, and everything else keeps running without drawing.
// The newest live context is the current one; the renderer draws into it.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class GraphicsContext {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool visible = false;
        bool resizable = true;
        bool vsync = true;  // swap at the display's rate (visible windows only)
        std::string title = "App";
    };

    static std::unique_ptr<GraphicsContext> Create(const Options& options, std::string* error = nullptr);
    // True when a display seems to be there (an X or Wayland display, or an explicit SDL driver).
    static bool DisplayAvailable();
    static GraphicsContext* Current();

    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    void MakeCurrent();
    void Swap();
    // Size of the window's drawable area in pixels.
    void DrawableSize(int& width, int& height) const;
    bool visible() const { return options_.visible; }
    bool vsync() const { return vsync_; }
    SDL_Window* window() const { return window_; }
    // Distinct for every context of the process; GPU objects remember the context they live in.
    uint64_t id() const { return id_; }
    // Whether the context with this id still exists (its GPU objects are still valid).
    static bool Alive(uint64_t id);
    const std::string& rendererName() const { return rendererName_; }

private:
    GraphicsContext() = default;
    Options options_;
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    uint64_t id_ = 0;
    bool vsync_ = false;
    std::string rendererName_;
};

}  // namespace engine
