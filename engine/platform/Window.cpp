/*
 * Joins a visible graphics context, the input translator and the key touches into one window, and
 * drains SDL's event queue when PumpEvents is called. Quit and window events are handled here; the
 * rest goes to SdlInput. The engine and the input system are looked up on each pump and may be
 * absent, in which case their events are still taken from the queue but not passed on.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const Options& options, std::string* error) {
    GraphicsContext::Options o;
    o.width = options.width;
    o.height = options.height;
    o.title = options.title;
    o.vsync = options.vsync;
    o.resizable = options.resizable;
    o.visible = true;
    // On failure Create has already filled in error.
    auto ctx = GraphicsContext::Create(o, error);
    if (!ctx) return nullptr;
    std::unique_ptr<Window> w(new Window());
    w->context_ = std::move(ctx);
    w->SyncSize();
    return w;
}

Window::~Window() = default;

void Window::Size(int& width, int& height) const { context_->DrawableSize(width, height); }

void Window::SyncSize() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(context_->window(), &ww, &wh);
    context_->DrawableSize(pw, ph);
    input_.SetSizes(ww, wh, pw, ph);
    // A drawable size of zero is not passed on, and an unchanged size does not set the screen size
    // again.
    if (Engine::Current() && pw > 0 && ph > 0 && (pw != App::screenWidth() || ph != App::screenHeight()))
        App::SetScreenSize(pw, ph);
}

void Window::PumpEvents() {
    Engine* engine = Engine::Current();
    InputSystem* in = InputSystem::Current();
    // Sizes are refreshed before the first event, so positions are converted with the current
    // scale.
    SyncSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            if (engine) App::Quit();
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SyncSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (in) {
                        // Key touches go first, while the input system still has them down; this
                        // also clears their held flags, so the next press starts a new touch.
                        keyTouches_.ReleaseAll(*in);
                        in->ReleaseAll();
                    }
                    input_.Reset();
                    if (engine) engine->SendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (engine) engine->SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag keeps pause and resume in pairs: SDL also sends RESTORED when a
                    // maximised window returns to normal size, and that must not report a resume.
                    if (!minimised_ && engine) engine->SendApplicationPause(true);
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (minimised_ && engine) engine->SendApplicationPause(false);
                    minimised_ = false;
                    break;
                default:
                    break;
            }
            continue;
        }
        if (in) input_.Translate(e, *in, &keyTouches_);
    }
}

}  // namespace engine
