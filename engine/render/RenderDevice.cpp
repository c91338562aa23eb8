/*
 * Draws instanced meshes and 2D triangles through OpenGL, keeping GPU copies of the meshes and
 * textures it is given. A BeginMeshes or BeginUi call selects the program and the shared state,
 * and the draw calls after it upload their instances or vertices into one reused buffer and draw.
 * Copies are made on first use, found again by object address and checked through a weak pointer,
 * so the caches keep no mesh or texture alive; Sweep frees the copies whose source is gone. The
 * calls work on whichever context is current, so the one given to the constructor must be current.
 */
#include "engine/render/RenderDevice.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/platform/GraphicsContext.h"

namespace engine {
namespace {

static_assert(sizeof(Color32) == 4, "pixels are read straight into Color32 rows");
// 16 matrix, 4 colour, 4 uv, 1 unlit and 3 padding floats make 28, that is seven vec4 attributes.
// MeshFor steps through them at 16 bytes each, so a change to Instance must be matched there and
// in the vertex shader inputs.
static_assert(sizeof(RenderDevice::Instance) == 28 * sizeof(float), "instance layout");

// The locations must match the pointers set in MeshFor: 0 to 2 advance per vertex, 3 to 9 per
// instance. For the normal, a scale of 2 on x gives a squared length of 4, so x is divided by 4
// and then doubled by the matrix, which leaves the needed half. The fragment shader normalizes the
// result.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;
layout(location = 9) in vec4 iFlags;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out float vUnlit;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    gl_Position = uViewProj * (m * vec4(aPos, 1.0));
    // Rotation times scale: the inverse transpose is the same rotation over the scale, so divide
    // by the squared column lengths instead of inverting (no shear in our transforms).
    vec3 s2 = vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz));
    vNormal = mat3(m) * (aNormal / max(s2, vec3(1e-12)));
    vUv = aUv * iUv.xy + iUv.zw;
    vColor = iColor;
    vUnlit = iFlags.x;
}
)";

// The light array size of 4 must agree with RenderDevice::Lights and with the count passed in
// BeginMeshes. Directions point the way the light travels, hence the minus sign in the dot
// product. Lighting scales only rgb, so alpha stays that of the colour times the texture.
const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in float vUnlit;
uniform sampler2D uTex;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    if (vUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        vec3 light = uAmbient;
        for (int i = 0; i < uLightCount; ++i) light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
        c.rgb *= light;
    }
    fragColor = c;
}
)";

const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
flat out float vMode;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
}
)";

// In mode 1 the texture's alpha is a distance value with the glyph edge at 0.5. The width of the
// soft edge follows how fast that value changes between neighbouring screen pixels, so text stays
// about equally sharp at different sizes. The floor of 1e-4 keeps the two smoothstep edges apart
// where the value is flat, since equal edges give an undefined result.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in float vMode;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    if (vMode > 0.5) {
        float d = t.a;
        float w = max(fwidth(d) * 0.75, 1e-4);
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    } else {
        fragColor = vColor * t;
    }
}
)";

// Returns 0 after logging the compiler's message, and 0 is never a valid shader name, so Link can
// test for it.
unsigned Compile(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("RenderDevice: shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Both stages are compiled before either is checked, so one run logs the errors of both. When one
// fails, the other is freed here.
unsigned Link(const char* vs, const char* fs) {
    const unsigned v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The program keeps attached shaders alive, so deleting them now only marks them to go when
    // the program is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("RenderDevice: shaders do not link: ") + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// GL names mean something only within their own context, and the same number may belong to another
// object elsewhere. The destructor therefore asks here before it deletes anything.
bool Mine(uint64_t context) {
    GraphicsContext* c = GraphicsContext::Current();
    return c && c->id() == context;
}

}  // namespace

// Needs the context named by contextId to be current. ok() stays false if a program fails to build
// or a GL error is pending at the end; after a failed build the other names stay 0, which the GL
// delete calls ignore.
RenderDevice::RenderDevice(uint64_t contextId) : context_(contextId) {
    meshProgram_ = Link(kMeshVertex, kMeshFragment);
    uiProgram_ = Link(kUiVertex, kUiFragment);
    if (!meshProgram_ || !uiProgram_) return;
    mu_.viewProj = glGetUniformLocation(meshProgram_, "uViewProj");
    mu_.tex = glGetUniformLocation(meshProgram_, "uTex");
    mu_.lightCount = glGetUniformLocation(meshProgram_, "uLightCount");
    mu_.lightDir = glGetUniformLocation(meshProgram_, "uLightDir");
    mu_.lightColor = glGetUniformLocation(meshProgram_, "uLightColor");
    mu_.ambient = glGetUniformLocation(meshProgram_, "uAmbient");
    uu_.mvp = glGetUniformLocation(uiProgram_, "uMvp");
    uu_.tex = glGetUniformLocation(uiProgram_, "uTex");

    // Created before any mesh is uploaded, because MeshFor writes this buffer's name into each
    // mesh's vertex array.
    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    // The vertex array records the pointers together with the buffer bound at that moment, so
    // later draws need only bind it and refill uiVbo_.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalized bytes: 255 reaches the shader as 1.0, so a colour takes 4 bytes instead of 16.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, mode)));
    glBindVertexArray(0);

    // Stands in where no texture is given: multiplying by white leaves the vertex or instance
    // colour unchanged, so the shaders need no untextured variant.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ok_ = glGetError() == GL_NO_ERROR;
    if (!ok_) Log::Error("RenderDevice: setting up the GPU objects failed");
}

RenderDevice::~RenderDevice() {
    if (!Mine(context_)) return;  // the context is gone, and its objects with it
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    if (meshProgram_) glDeleteProgram(meshProgram_);
    if (uiProgram_) glDeleteProgram(uiProgram_);
}

void RenderDevice::BindTarget(unsigned framebuffer, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
}

void RenderDevice::Viewport(int x, int y, int w, int h) { glViewport(x, y, w, h); }

// glClear ignores the viewport but obeys the scissor box, so the box is set to the viewport for
// the clear and then put back along with its on/off state.
void RenderDevice::Clear(bool color, bool depth, Color background) {
    if (!color && !depth) return;
    GLint vp[4] = {};
    glGetIntegerv(GL_VIEWPORT, vp);
    GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
    GLint sc[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, sc);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp[0], vp[1], vp[2], vp[3]);
    glClearColor(background.r, background.g, background.b, background.a);
    glClearDepth(1);
    // Depth clears obey the depth mask, which a blended DrawMeshes or BeginUi leaves off. It is
    // not put back, as both of those set the mask themselves.
    glDepthMask(GL_TRUE);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0u) | (depth ? GL_DEPTH_BUFFER_BIT : 0u));
    glScissor(sc[0], sc[1], sc[2], sc[3]);
    if (!scissorWasOn) glDisable(GL_SCISSOR_TEST);
}

void RenderDevice::Scissor(bool on, int x, int y, int w, int h) {
    if (!on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // A negative size is a GL error that would leave the old box in force; clamped to zero it
    // clips everything away.
    glScissor(x, y, w > 0 ? w : 0, h > 0 ? h : 0);
}

// Returns the GPU copy of a mesh, uploading it on first use. The mesh must not be null.
RenderDevice::GpuMesh& RenderDevice::MeshFor(const MeshPtr& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    // A new mesh can be allocated at the address of a destroyed one. The weak pointer tells them
    // apart: on a mismatch the old GL objects are kept and refilled with the new data.
    if (g.vao && g.source.lock() == mesh) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    g.source = mesh;
    std::vector<float> data;
    data.reserve(mesh->vertices.size() * 8);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vector3 p = mesh->vertices[i];
        // Missing normals become up and missing uvs zero, so a mesh with short arrays still gives
        // the full 8 floats per vertex.
        const Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
        const Vector2 t = i < mesh->uv.size() ? mesh->uv[i] : Vector2::zero();
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so this has to come after
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->triangles.size() * sizeof(uint32_t)),
                 mesh->triangles.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<int>(mesh->triangles.size());
    const GLsizei vs = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vs, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(6 * sizeof(float)));
    // Each pointer call captures the buffer bound now, so the attributes from here on read the
    // shared instance buffer, not the mesh's own.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei is = sizeof(Instance);
    for (int a = 0; a < 7; ++a) {
        glEnableVertexAttribArray(static_cast<GLuint>(3 + a));
        glVertexAttribPointer(static_cast<GLuint>(3 + a), 4, GL_FLOAT, GL_FALSE, is,
                              reinterpret_cast<void*>(static_cast<size_t>(a) * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance. For a = 4 this is location 7 at
        // byte 64, the instance colour.
        glVertexAttribDivisor(static_cast<GLuint>(3 + a), 1);
    }
    glBindVertexArray(0);
    return g;
}

// Returns the GL name for a texture, uploading again when its version has changed; null gives the
// white pixel. An upload leaves the texture bound on the active unit.
unsigned RenderDevice::TextureFor(const TexturePtr& texture) {
    if (!texture) return white_;
    GpuTexture& g = textures_[texture.get()];
    const bool same = g.id && g.source.lock() == texture;
    if (same && g.version == texture->version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // With the same texture and size, the existing storage is overwritten in place; a new texture,
    // a reused address or a new size needs fresh storage.
    if (same && g.width == texture->width() && g.height == texture->height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        texture->GetPixels32().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->GetPixels32().data());
    // Only the top level is uploaded and the smaller ones are generated from it. The mipmap
    // filters are chosen only in that case, as they would make a texture without levels
    // incomplete.
    const bool mips = texture->mipmapCount() > 1;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    const bool linear = texture->filterMode == FilterMode::Bilinear;
    glTexParameteri(
        GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
        mips ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (linear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.source = texture;
    g.version = texture->version();
    g.width = texture->width();
    g.height = texture->height();
    return g.id;
}

// Sets what stays the same for a run of DrawMeshes calls; blending, depth writes and winding are
// left to each call. lights.count must not exceed 4, the size of the shader arrays.
void RenderDevice::BeginMeshes(const Matrix4x4& viewProjection, const Lights& lights) {
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, viewProjection.m);
    glUniform1i(mu_.tex, 0);
    glUniform1i(mu_.lightCount, lights.count);
    glUniform3fv(mu_.lightDir, 4, &lights.direction[0][0]);
    glUniform3fv(mu_.lightColor, 4, &lights.color[0][0]);
    glUniform3fv(mu_.ambient, 1, lights.ambient);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void RenderDevice::DrawMeshes(const MeshPtr& mesh, const TexturePtr& texture, bool mirrored, bool blended,
                              const Instance* instances, int count) {
    // The mesh is checked here because MeshFor dereferences it; an empty draw does not count in
    // drawCalls.
    if (!mesh || count <= 0 || mesh->triangles.empty()) return;
    GpuMesh& g = MeshFor(mesh);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
    // Front faces wind clockwise on screen; a mirroring transform turns them round.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    if (blended) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so the target's coverage builds up: 0.5 drawn over 0.5 gives
        // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still depth tested but write no depth, so they do not hide what is
        // drawn behind them later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the whole store on each draw, so the driver can keep the old contents for draws
    // still in progress. Binding again is needed because MeshFor may or may not have touched the
    // binding.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Instance) * static_cast<size_t>(count)), instances,
                 GL_STREAM_DRAW);
    glBindVertexArray(g.vao);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
    ++drawCalls;
}

// Depth is at most tested, never written, so overlapping quads appear in the order they are drawn.
// Culling is off, so quads show with either winding, for instance when mirrored.
void RenderDevice::BeginUi(const Matrix4x4& mvp, bool depthTest) {
    glUseProgram(uiProgram_);
    glUniformMatrix4fv(uu_.mvp, 1, GL_FALSE, mvp.m);
    glUniform1i(uu_.tex, 0);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void RenderDevice::DrawUi(const UiVertex* vertices, int count, const TexturePtr& texture) {
    DrawUiTexture(vertices, count, TextureFor(texture));
}

// Takes a raw GL texture name, for pictures that are not in the texture cache; 0 means white.
// count is in vertices, so one quad of two triangles is 6.
void RenderDevice::DrawUiTexture(const UiVertex* vertices, int count, unsigned glTexture) {
    if (count <= 0) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glTexture ? glTexture : white_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(UiVertex) * static_cast<size_t>(count)), vertices,
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glBindVertexArray(0);
    ++drawCalls;
}

// Stretches the source over the whole target size, each axis on its own. Equal sizes use nearest
// filtering for an exact copy. The scissor test has to be off, since it would cut both the clear
// and the blit, and the window's framebuffer is left bound.
void RenderDevice::Blit(unsigned from, int fromW, int fromH, int toW, int toH) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, toW, toH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, fromW, fromH, 0, 0, toW, toH, GL_COLOR_BUFFER_BIT,
                      fromW == toW && fromH == toH ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The bottom row comes first: pixel (i, j) of the rectangle lands in out[j * w + i]. An empty
// rectangle returns false and leaves out untouched.
bool RenderDevice::ReadPixels(unsigned framebuffer, int x, int y, int w, int h, std::vector<Color32>& out) {
    if (w <= 0 || h <= 0) return false;
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

// Needs the device's context current, as it deletes GL objects. erase returns the next iterator,
// so the loops step forward only when they keep an entry.
void RenderDevice::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
