/*
 * Manages an off-screen framebuffer with a colour texture and an optional depth buffer, and holds
 * the shared active target. Construction only records the size and depth; Create makes the GL
 * objects in the current context and remembers its id. IsCreated and Release compare against that
 * id, because the names are meaningless once the context is gone or another is current. After
 * Release, Create can build the target again.
 */
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/GraphicsContext.h"

namespace engine {

ENGINE_REGISTER(RenderTexture) {}  // made in code only, never read from the asset files

namespace {
// Holds shared ownership, so the active target stays alive until another one, or none, is set.
RenderTexturePtr& Active() {
    static RenderTexturePtr active;
    return active;
}
}  // namespace

// Sizes below 1 are raised to 1, so the target always has at least one pixel.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_(depthBits) {}

RenderTexture::~RenderTexture() { Release(); }

RenderTexturePtr RenderTexture::active() { return Active(); }
void RenderTexture::SetActive(RenderTexturePtr target) { Active() = std::move(target); }

// Turns false by itself when the context dies, even though fbo_ still holds the old name; Create
// then starts afresh.
bool RenderTexture::IsCreated() const { return fbo_ != 0 && GraphicsContext::Alive(context_); }

bool RenderTexture::Create() {
    if (IsCreated()) return true;
    GraphicsContext* ctx = GraphicsContext::Current();
    if (!ctx) return false;
    fbo_ = color_ = depthBuffer_ = 0;  // names of a context that is gone are not ours to free
    // Kept so that Create can be called in the middle of drawing to another target without
    // redirecting it.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (depth_ > 0) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        // Above 16 bits the buffer packs depth with stencil, so the attachment point below must
        // change with the format. The default of 24 takes that path, 16 gets depth alone, and 0
        // gets no buffer.
        glRenderbufferStorage(GL_RENDERBUFFER, depth_ > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, width_,
                              height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depth_ > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, depthBuffer_);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // Start from transparent black, so reading before any drawing is defined.
        glViewport(0, 0, width_, height_);
        glClearColor(0, 0, 0, 0);
        glClearDepth(1);
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Must be set before the failure branch: Release deletes the half-made objects only if
    // context_ matches the current context.
    context_ = ctx->id();
    drawn = false;
    if (!complete) {
        Log::Error("RenderTexture: cannot create a " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " target");
        Release();
        return false;
    }
    return true;
}

// Deletes the GL objects only while their own context is current; otherwise it just forgets the
// names. It can be called repeatedly, as fbo_ is 0 afterwards.
void RenderTexture::Release() {
    if (fbo_ && GraphicsContext::Current() && GraphicsContext::Current()->id() == context_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &color_);
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    }
    fbo_ = color_ = depthBuffer_ = 0;
    context_ = 0;
    drawn = false;
}

}  // namespace engine
