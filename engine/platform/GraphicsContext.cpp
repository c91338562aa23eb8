/*
 * Creates SDL windows with an OpenGL context each and tracks the live ones in a process-wide list,
 * oldest first. Create works in stages (display check, video system, window, context, version
 * check), and a failing stage undoes the earlier ones before it returns empty. Only a finished
 * context gets an id and joins the list. The destructor takes it out again and makes the newest
 * remaining one current. The list and the id counter have no lock.
 */
#include "engine/platform/GraphicsContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<GraphicsContext*>& Contexts() {
    static std::vector<GraphicsContext*> all;
    return all;
}
// Ids start at 1 and are not reused, so 0 matches no context and the id of a destroyed one stays
// dead, even if a new object lands at the same address.
uint64_t nextId = 1;

void Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

bool GraphicsContext::DisplayAvailable() {
    // A variable that is set but empty counts as absent.
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

GraphicsContext* GraphicsContext::Current() { return Contexts().empty() ? nullptr : Contexts().back(); }

bool GraphicsContext::Alive(uint64_t id) {
    for (GraphicsContext* c : Contexts())
        if (c->id_ == id) return true;
    return false;
}

std::unique_ptr<GraphicsContext> GraphicsContext::Create(const Options& options, std::string* error) {
    // Without this check SDL may take over a text console through its KMS driver.
    if (!DisplayAvailable()) {
        Fail(error, "no display");
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // the input system simulates the mouse itself
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keeps SDL from asking an X11 window manager to switch its compositor off for this window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, std::string("cannot start the video system: ") + SDL_GetError());
        return nullptr;
    }
    // SDL applies these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, options.width), std::max(1, options.height), flags);
    if (!window) {
        // Fail copies SDL's message before the cleanup, which could change it.
        Fail(error, std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) {
        Fail(error, std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, gl);
    // epoxy reports major * 10 + minor, so 3.3 is 33 and a 3.1 context is refused. It asks the
    // current context, hence MakeCurrent first.
    if (epoxy_gl_version() < 33) {
        Fail(error, "OpenGL 3.3 is not available (version " + std::to_string(epoxy_gl_version()) + ")");
        SDL_GL_DeleteContext(gl);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<GraphicsContext> ctx(new GraphicsContext());
    ctx->options_ = options;
    ctx->window_ = window;
    ctx->gl_ = gl;
    ctx->id_ = nextId++;
    // Interval -1 asks for adaptive sync, where a late frame swaps at once; drivers without it
    // refuse, and plain sync (1) is tried. vsync_ is true only if one of them was accepted.
    if (options.visible && options.vsync)
        ctx->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else
        SDL_GL_SetSwapInterval(0);
    if (const GLubyte* name = glGetString(GL_RENDERER)) ctx->rendererName_ = reinterpret_cast<const char*>(name);
    Contexts().push_back(ctx.get());
    return ctx;
}

GraphicsContext::~GraphicsContext() {
    auto& all = Contexts();
    // Leave the list first, so that Current() below finds another context and not this one.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // The context goes before the window it was made for. The quit then matches the init in
    // Create; SDL counts these, so other contexts keep the video system running.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gl_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (GraphicsContext* next = Current()) next->MakeCurrent();
}

// Does not reorder the list: Current() still returns the newest context afterwards.
void GraphicsContext::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(gl_)); }

void GraphicsContext::Swap() { SDL_GL_SwapWindow(window_); }

void GraphicsContext::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

}  // namespace engine
