/*
 * Turns the live mesh renderers, lights, particles and cameras into one picture per frame and
 * presents it. Render makes sure of a device and a screen texture, gathers drawable meshes into
 * items_, runs DrawCamera for each enabled camera, settles visibility and then draws the flat
 * layers on top. DrawCamera culls items_ by index, tells the components, and sends opaque meshes
 * in buckets, then blended ones, then particles. Gather has to run before DrawCamera, because
 * every index and placement pointer used there refers to the latest gather. Device and screen
 * texture belong to one graphics context and are rebuilt when its id changes.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/media/PixelReadback.h"
#include "engine/render/Camera.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

ENGINE_SYSTEM(Renderer, 900);

namespace {

// A point p is on the inner side when Distance(p) is zero or more; with a unit normal the result
// is in world units, so it can be compared with a radius.
struct Plane {
    float a, b, c, d;
    float Distance(Vector3 p) const { return a * p.x + b * p.y + c * p.z + d; }
};

// The six planes of a clip matrix, normalised, facing inwards.
void FrustumPlanes(const Matrix4x4& m, Plane out[6]) {
    // A visible clip position keeps x, y and z between -w and w. Row 3 plus row 0 states x >= -w,
    // row 3 minus row 0 states x <= w, and the other rows do the same for y and z.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const Vector4 v = rows[i];
        const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // A row without a direction becomes an all-zero plane. Its distance is 0 everywhere, which
        // is never below a negative radius, so it culls nothing.
        const float k = len > 0 ? 1.0f / len : 0.0f;
        out[i] = {v.x * k, v.y * k, v.z * k, v.w * k};
    }
}

// Determinant of the upper-left 3x3 part. Its sign tells handedness: scale (-1, 1, 1) gives -1, a
// mirrored mesh, while (-1, -1, 1) gives 1, which is only a rotation.
float Determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

void Put(float* dst, Color c) {
    dst[0] = c.r;
    dst[1] = c.g;
    dst[2] = c.b;
    dst[3] = c.a;
}

}  // namespace

Renderer::Renderer() {
    // These handlers capture this, so the destructor must take them out again. The size handler
    // picks its source the way Read does: the active render texture if there is one, otherwise the
    // screen.
    PixelReadback::Install(
        [this](int x, int y, int w, int h, std::vector<Color32>& out) { return Read(x, y, w, h, out); },
        [this](int& w, int& h) {
            if (RenderTexturePtr rt = RenderTexture::active()) {
                w = rt->width();
                h = rt->height();
            } else {
                w = screenWidth();
                h = screenHeight();
            }
        });
    Camera::SetRenderHandler([this](Camera& c) { RenderCamera(c); });
}

Renderer::~Renderer() {
    // The handlers go first, so that no readback or camera render can reach a half-destroyed
    // renderer.
    PixelReadback::Uninstall();
    Camera::SetRenderHandler(nullptr);
    // GPU objects go while their context is still current; without one they are gone already.
    screen_.reset();
    device_.reset();
}

Renderer* Renderer::Current() { return CurrentSystem<Renderer>(); }

// Ids count up from 1 and are not reused. The stable sort keeps layers of equal order in the
// sequence they were added.
int Renderer::AddLayer(int order, std::function<void(Renderer&, RenderDevice*)> draw) {
    const int id = nextLayerId_++;
    layers_.push_back({id, order, std::move(draw)});
    std::stable_sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    return id;
}

// An id that is not in the list removes nothing.
void Renderer::RemoveLayer(int id) {
    layers_.erase(std::remove_if(layers_.begin(), layers_.end(), [id](const Layer& l) { return l.id == id; }),
                  layers_.end());
}

// Never below 1, even without a running engine, so the size can be divided by and used for a
// texture.
int Renderer::screenWidth() const { return std::max(1, Engine::Current() ? App::screenWidth() : 1); }
int Renderer::screenHeight() const { return std::max(1, Engine::Current() ? App::screenHeight() : 1); }

// Returns true when a working device exists for the current context, which is then also made
// current. Callers must run it before any GPU work and before EnsureScreen.
bool Renderer::EnsureDevice() {
    GraphicsContext* ctx = GraphicsContext::Current();
    if (!ctx) {
        // The context went; its GPU objects went with it.
        if (device_) {
            device_.reset();
            screen_.reset();
        }
        return false;
    }
    if (device_ && device_->contextId() == ctx->id()) {
        ctx->MakeCurrent();
        return device_->ok();
    }
    // A different context, or the first one. It has to be current before the device is built, and
    // the old screen texture is dropped because it belonged to the previous context; EnsureScreen
    // makes a new one.
    ctx->MakeCurrent();
    screen_.reset();
    device_ = std::make_unique<RenderDevice>(ctx->id());
    return device_->ok();
}

// Keeps the texture while its size matches the screen, and replaces it after a resize.
void Renderer::EnsureScreen() {
    const int w = screenWidth(), h = screenHeight();
    if (screen_ && screen_->IsCreated() && screen_->width() == w && screen_->height() == h) return;
    screen_ = std::make_unique<RenderTexture>(w, h, 24);
    screen_->name = "Screen";
    screen_->Create();
}

// The same products as Transform::localToWorldMatrix, in the same order; an ancestor above
// several renderers (a car's body above its wheels) is composed once per gather.
Matrix4x4 Renderer::WorldMatrix(const Transform& t) {
    // Only parents are cached, never t itself. For a root, body and wheel chain, the wheel's call
    // recurses to the root and stores root, then body; a second wheel finds body and multiplies
    // once. The entries are raw pointers and hold poses of one moment, so Gather empties the list
    // before each use.
    const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    const Transform* parent = t.parent();
    if (!parent) return local;
    for (const auto& [seen, world] : parentWorlds_)
        if (seen == parent) return world * local;
    const Matrix4x4 world = WorldMatrix(*parent);
    parentWorlds_.emplace_back(parent, world);
    return world * local;
}

namespace {
// Compares bits, not values: 0.0 and -0.0 count as different, which costs only a recomputation,
// and a NaN equals itself, so a broken pose isn't recomputed every frame.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Walks from t up to the root beside the recorded chain and returns true only if each link is the
// same transform with the same local pose. Reparenting shows up as another pointer or another
// chain length.
bool Renderer::StillPlaced(const MeshRenderer::Placement& p, const Transform& t, const Mesh& mesh) {
    if (!p.placed) return false;
    // Bounds are compared rather than the mesh itself, since a placement depends on nothing else
    // of the mesh. Swapping in a mesh with equal bounds keeps it valid.
    if (!SameBits(p.meshBounds, mesh.bounds())) return false;
    size_t i = 0;
    for (const Transform* x = &t; x; x = x->parent(), ++i) {
        // The hierarchy is now deeper than the recorded chain.
        if (i == p.chain.size()) return false;
        const MeshRenderer::PoseLink& l = p.chain[i];
        if (l.transform != x) return false;
        const Vector3 position = x->localPosition(), scale = x->localScale();
        const Quaternion rotation = x->localRotation();
        if (!SameBits(l.position, position) || !SameBits(l.rotation, rotation) || !SameBits(l.scale, scale))
            return false;
    }
    // A shorter hierarchy ends the walk early, leaving recorded links over, and so fails here.
    return i == p.chain.size();
}

// The world matrix, box and handedness of a renderer's mesh, from the last gather while nothing
// above the renderer changed; the same arithmetic as before when something did.
const MeshRenderer::Placement& Renderer::Place(MeshRenderer& r, const Transform& t, const Mesh& mesh) {
    // The result lives in the renderer, and the items point at it rather than copy it.
    MeshRenderer::Placement& p = r.placed_;
    if (StillPlaced(p, t, mesh)) return p;
    p.chain.clear();
    for (const Transform* x = &t; x; x = x->parent())
        p.chain.push_back({x, x->localPosition(), x->localRotation(), x->localScale()});
    p.placed = true;
    p.meshBounds = mesh.bounds();
    p.world = WorldMatrix(t);
    // The culling sphere surrounds the transformed box: extents of (3, 4, 0) give a radius of 5.
    // It may be larger than the mesh needs, but it does not cut into the box.
    const Bounds b = mesh.bounds().Transformed(p.world);
    p.center = b.center;
    p.radius = b.extents.magnitude();
    p.mirrored = Determinant3(p.world) < 0;
    return p;
}

// Rebuilds items_ from the renderers that are enabled, active and have a mesh. Transparency is
// fixed here for the whole pass, while colour and texture are read later, when drawing.
void Renderer::Gather() {
    items_.clear();
    parentWorlds_.clear();
    for (MeshRenderer* r : MeshRenderer::Live()) {
        if (!r->enabled() || r->IsDestroying()) continue;
        SceneObject& go = r->gameObject();
        if (!go.activeInHierarchy()) continue;
        MeshPtr mesh = r->GetMesh();
        if (!mesh) continue;
        const bool transparent = r->drawnMaterial().transparent();
        const MeshRenderer::Placement& at = Place(*r, go.transform(), *mesh);
        items_.push_back({r, std::move(mesh), &at, go.layer, transparent});
        // Cleared here, set by any camera that keeps the item, and compared in UpdateVisibility.
        r->seenThisFrame_ = false;
    }
}

RenderDevice::Lights Renderer::GatherLights() const {
    RenderDevice::Lights l;
    l.ambient[0] = ambientLight.r;
    l.ambient[1] = ambientLight.g;
    l.ambient[2] = ambientLight.b;
    auto add = [&l](Vector3 dir, Color c) {
        // Only four lights fit; further ones are dropped in the order of the live list.
        if (l.count >= 4) return;
        dir.Normalize();
        float* d = l.direction[l.count];
        float* k = l.color[l.count];
        d[0] = dir.x, d[1] = dir.y, d[2] = dir.z;
        k[0] = c.r, k[1] = c.g, k[2] = c.b;
        ++l.count;
    };
    for (Light* light : Light::Live())
        if (light->type == LightType::Directional && light->gameObject().activeInHierarchy())
            add(light->transform().forward(), light->color * light->intensity);
    // Tests the number of lights added, so a scene with only non-directional lights also gets the
    // default one.
    if (l.count == 0 && defaultLightWhenNone) add(defaultLightDirection, defaultLightColor);
    return l;
}

// Works out viewport and matrices, culls, runs the callbacks, then draws. Everything up to the
// callbacks happens without a device too.
void Renderer::DrawCamera(Camera& camera) {
    RenderTexture* target = screen_.get();
    int tw = screenWidth(), th = screenHeight();
    if (auto rt = camera.targetTexture.As<RenderTexture>()) {
        target = rt.get();
        tw = rt->width();
        th = rt->height();
    }
    // Viewport: the normalised rect on the target, clipped to it.
    const Rect r = camera.rect;
    // Edges are rounded, not sizes, so neighbouring viewports meet exactly. On a target 101 wide,
    // two halves become 0 to 51 and 51 to 101, without gap or overlap.
    const int x0 = std::clamp(static_cast<int>(std::lround(r.x * tw)), 0, tw);
    const int y0 = std::clamp(static_cast<int>(std::lround(r.y * th)), 0, th);
    const int x1 = std::clamp(static_cast<int>(std::lround((r.x + r.width) * tw)), 0, tw);
    const int y1 = std::clamp(static_cast<int>(std::lround((r.y + r.height) * th)), 0, th);
    // An empty viewport ends the pass before culling, so it marks nothing as seen and adds nothing
    // to the stats.
    if (x1 <= x0 || y1 <= y0) return;

    const float aspect =
        camera.aspectSet() ? camera.aspect() : static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);
    Matrix4x4 proj;
    if (camera.orthographic) {
        // orthographicSize is half the height: size 5 on a 200 by 100 viewport gives aspect 2, h 5
        // and w 10, a view of 20 by 10 units.
        const float h = camera.orthographicSize, w = h * aspect;
        proj = Matrix4x4::Ortho(-w, w, -h, h, camera.nearClipPlane, camera.farClipPlane);
    } else {
        proj = Matrix4x4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
    }
    // World to camera first, then to clip space. The same matrix feeds both the culling planes and
    // the drawing, so they agree on what is in view.
    const Matrix4x4 viewProj = proj * camera.worldToCameraMatrix();
    Plane planes[6];
    FrustumPlanes(viewProj, planes);
    const Vector3 camPos = camera.transform().position();
    const Vector3 camFwd = camera.transform().forward();

    // Culling: layer mask, per-layer distance, frustum.
    const uint32_t mask = static_cast<uint32_t>(camera.cullingMask);
    // Borrowed storage, handed back on every way out; a camera drawn from a render callback
    // finds it taken and uses its own.
    struct Borrowed {
        std::vector<size_t>& home;
        std::vector<size_t> list;
        // Moving the vector takes its capacity along, and the destructor moves the possibly grown
        // buffer back, so later passes seldom allocate.
        explicit Borrowed(std::vector<size_t>& h) : home(h), list(std::move(h)) { list.clear(); }
        ~Borrowed() { home = std::move(list); }
    } borrowed(visible_);
    std::vector<size_t>& visible = borrowed.list;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        // A layer outside 0 to 31 has no bit in the mask, and shifting by it would be undefined,
        // so such items are skipped. Items left out by the mask do not count as culled.
        if (it.layer < 0 || it.layer > 31 || !((mask >> it.layer) & 1u)) continue;
        const Vector3 rel = it.center() - camPos;
        const float dist = camera.layerCullSpherical ? rel.magnitude() : Vector3::Dot(rel, camFwd);
        // Measured to the near side of the sphere: with a cull distance of 100, an object at 105
        // with radius 10 stays, because 95 is within reach.
        bool in = dist - it.radius() <= camera.CullDistanceFor(it.layer);
        // An item is out only when its sphere lies wholly behind one plane. Near frustum corners
        // this can keep something that is not visible, but it drops nothing whose sphere reaches
        // inside.
        for (int p = 0; in && p < 6; ++p)
            if (planes[p].Distance(it.center()) < -it.radius()) in = false;
        if (!in) {
            ++stats_.culled;
            continue;
        }
        visible.push_back(i);
    }
    // The objects' components hear of it before they are drawn.
    for (size_t i : visible) {
        MeshRenderer* mr = items_[i].renderer;
        mr->seenThisFrame_ = true;
        for (auto& c : mr->gameObject().components())
            if (!c->IsDestroying()) DispatchRenderCallback(*c, RenderCallback::WillRenderObject);
    }
    stats_.objects += static_cast<int>(visible.size());
    ++stats_.cameras;
    // Visibility and object counts are complete by now, so they come out the same without a
    // device. Only GPU work follows.
    if (!device_ || !target || !target->Create()) return;

    device_->BindTarget(target->framebuffer(), tw, th);
    device_->Viewport(x0, y0, x1 - x0, y1 - y0);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            device_->Clear(true, true, skyColor);
            break;
        case CameraClearFlags::SolidColor:
            device_->Clear(true, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Depth:
            device_->Clear(false, true, Color());
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    target->drawn = true;
    device_->BeginMeshes(viewProj, GatherLights());

    // Opaque surfaces, one instanced draw per mesh, texture and handedness.
    for (Bucket& b : buckets_) b.instances.clear();
    transparent_.clear();
    // Reads the material at draw time, so a colour changed in a WillRenderObject callback still
    // shows in this pass. The alpha comes from the material's alpha(), not from its colour.
    auto instanceOf = [](const Item& it) {
        RenderDevice::Instance inst{};
        std::copy(std::begin(it.world().m), std::end(it.world().m), inst.model);
        const Material& m = it.renderer->drawnMaterial();
        Color c = m.color;
        c.a = m.alpha();
        Put(inst.color, c);
        inst.uvTransform[0] = m.mainTextureScale.x;
        inst.uvTransform[1] = m.mainTextureScale.y;
        inst.uvTransform[2] = m.mainTextureOffset.x;
        inst.uvTransform[3] = m.mainTextureOffset.y;
        inst.unlit = m.unlit ? 1.0f : 0.0f;
        return inst;
    };
    // Near things first, so hidden surfaces behind them are rejected before shading.
    std::vector<std::pair<float, size_t>> order;
    order.reserve(visible.size());
    for (size_t i : visible) order.push_back({Vector3::Dot(items_[i].center() - camPos, camFwd), i});
    // Pairs compare by depth and then by item index, so equal depths have a fixed order.
    std::sort(order.begin(), order.end());
    // Buckets in the order they were first touched; the one holding the nearest opaque item is
    // drawn first.
    std::vector<size_t> used;
    for (const auto& [viewDepth, i] : order) {
        const Item& it = items_[i];
        if (it.transparent) {
            transparent_.push_back({viewDepth, i});
            continue;
        }
        const TexturePtr& tex = it.renderer->drawnMaterial().mainTexture;
        // The key is only a hash, so the mesh, texture and handedness are compared below as well.
        // On a collision a new bucket is appended and the key points to it; the earlier bucket is
        // still drawn through used.
        const uint64_t key = reinterpret_cast<uintptr_t>(it.mesh.get()) * 31u ^
                             reinterpret_cast<uintptr_t>(tex.get()) * 7u ^ (it.mirrored() ? 1u : 0u);
        auto found = bucketIndex_.find(key);
        size_t bi;
        if (found == bucketIndex_.end() || buckets_[found->second].mesh != it.mesh ||
            buckets_[found->second].texture != tex || buckets_[found->second].mirrored != it.mirrored()) {
            bi = buckets_.size();
            buckets_.push_back({it.mesh, tex, it.mirrored(), {}});
            bucketIndex_[key] = bi;
        } else {
            bi = found->second;
        }
        // All buckets were emptied at the start, so an empty one is new to this pass and enters
        // used exactly once.
        if (buckets_[bi].instances.empty()) used.push_back(bi);
        buckets_[bi].instances.push_back(instanceOf(it));
    }
    for (size_t bi : used) {
        Bucket& b = buckets_[bi];
        device_->DrawMeshes(b.mesh, b.texture, b.mirrored, false, b.instances.data(),
                            static_cast<int>(b.instances.size()));
    }
    // Blended surfaces back to front; neighbours of one mesh and texture share a draw, which
    // keeps their order.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<RenderDevice::Instance> run;
    const Item* runHead = nullptr;
    auto flushRun = [&] {
        if (runHead)
            device_->DrawMeshes(runHead->mesh, runHead->renderer->drawnMaterial().mainTexture, runHead->mirrored(), true,
                                run.data(), static_cast<int>(run.size()));
        run.clear();
        runHead = nullptr;
    };
    for (const auto& [depth, i] : transparent_) {
        const Item& it = items_[i];
        // Only direct neighbours are merged. A sequence A, A, B, A takes three draws, because
        // joining the last A to the first two would blend it before B.
        if (runHead && (runHead->mesh != it.mesh || runHead->mirrored() != it.mirrored() ||
                        runHead->renderer->drawnMaterial().mainTexture != it.renderer->drawnMaterial().mainTexture))
            flushRun();
        if (!runHead) runHead = &it;
        run.push_back(instanceOf(it));
    }
    // The loop flushes only on a change, so the last run is still waiting; with no blended items
    // this draws nothing.
    flushRun();
    DrawParticles(camera, camPos, camFwd);
    // Buckets of meshes or textures that went away are dropped now and then.
    if (buckets_.size() > 256) {
        // The index stores positions in buckets_, so both must be emptied together. All draws of
        // this pass are done by now.
        buckets_.clear();
        bucketIndex_.clear();
    }
}

// Particles as unlit quads turned like the camera, blended far to near after the surfaces.
void Renderer::DrawParticles(Camera& camera, Vector3 camPos, Vector3 camFwd) {
    const uint32_t mask = static_cast<uint32_t>(camera.cullingMask);
    const Quaternion facing = camera.transform().rotation();
    // One list for all systems, so particles of overlapping systems blend in true depth order.
    // Only the layer mask applies here, without a frustum test.
    std::vector<std::pair<float, RenderDevice::Instance>> quads;
    for (ParticleSystem* ps : ParticleSystem::Live()) {
        const int layer = ps->gameObject().layer;
        if (ps->IsDestroying() || !ps->gameObject().activeInHierarchy() || layer < 0 || layer > 31 ||
            !((mask >> layer) & 1u))
            continue;
        for (const ParticleSystem::Particle& p : ps->particles()) {
            const float size = ps->SizeAt(p);
            RenderDevice::Instance inst{};
            const Matrix4x4 m = Matrix4x4::TRS(p.position, facing, Vector3(size, size, size));
            std::copy(std::begin(m.m), std::end(m.m), inst.model);
            Put(inst.color, ps->ColorAt(p));
            inst.uvTransform[0] = inst.uvTransform[1] = 1;
            inst.unlit = 1;
            quads.push_back({Vector3::Dot(p.position - camPos, camFwd), inst});
        }
    }
    if (quads.empty()) return;
    std::stable_sort(quads.begin(), quads.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<RenderDevice::Instance> run;
    run.reserve(quads.size());
    // The depths were needed only for sorting. DrawMeshes takes a plain array of instances, and
    // since all particles share the quad and have no texture, one call draws them.
    for (auto& q : quads) run.push_back(q.second);
    device_->DrawMeshes(Meshes::Builtin(MeshKind::Quad), TexturePtr(), false, true, run.data(),
                        static_cast<int>(run.size()));
}

// Sends a callback only when a renderer's state flips. It must follow all camera passes, since
// being seen by one camera is enough.
void Renderer::UpdateVisibility() {
    for (const Item& it : items_) {
        MeshRenderer* r = it.renderer;
        if (r->seenThisFrame_ == r->visible_) continue;
        // Stored before the callbacks, so a handler that reads it finds the new state.
        r->visible_ = r->seenThisFrame_;
        for (auto& c : r->gameObject().components())
            if (!c->IsDestroying())
                DispatchRenderCallback(*c,
                                       r->visible_ ? RenderCallback::BecameVisible : RenderCallback::BecameInvisible);
    }
}

void Renderer::Render() {
    stats_ = {};
    const bool gpu = EnsureDevice();
    if (gpu) {
        EnsureScreen();
        // Counted afresh from here and copied to the stats after the last layer.
        device_->drawCalls = 0;
    }
    stats_.gpu = gpu;
    Gather();

    std::vector<Ref<Camera>>& cameras = cameras_;
    Camera::AllCameras(cameras);
    // By depth, keeping creation order among equals: a stable insertion sort of a few cameras.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);
    // Without a camera no pass would clear the screen texture, and the previous frame's picture
    // would stay in it.
    if (gpu && screen_ && screen_->IsCreated() && cameras.empty()) {
        // Nothing looks at the scene: the screen shows black, as on the device.
        device_->BindTarget(screen_->framebuffer(), screen_->width(), screen_->height());
        device_->Clear(true, true, Color(0, 0, 0, 1));
    }
    for (Ref<Camera>& c : cameras)
        if (c && c->isActiveAndEnabled()) DrawCamera(*c);
    cameras.clear();  // no handle kept past the frame
    UpdateVisibility();

    if (gpu && screen_ && screen_->IsCreated()) {
        device_->BindTarget(screen_->framebuffer(), screen_->width(), screen_->height());
        canvases_.Draw(*device_, screen_->width(), screen_->height());
        spriteKit_.Draw(*device_, screen_->width(), screen_->height());
        canvases_.Draw(*device_, screen_->width(), screen_->height(), true);
        // Bound again so that the added layers start out with the screen as their target.
        device_->BindTarget(screen_->framebuffer(), screen_->width(), screen_->height());
        // Iterates over a copy, so a layer may add or remove layers while drawing; the change
        // takes effect in the next frame.
        for (const Layer& l : std::vector<Layer>(layers_)) l.draw(*this, device_.get());
    } else {
        for (const Layer& l : std::vector<Layer>(layers_)) l.draw(*this, nullptr);
    }

    if (gpu) {
        stats_.drawCalls = device_->drawCalls;
        GraphicsContext* ctx = GraphicsContext::Current();
        // A hidden window is not presented to, but the screen texture has still been drawn and can
        // be read.
        if (ctx->visible() && screen_ && screen_->IsCreated()) {
            int w = 0, h = 0;
            // The window's drawable can differ in size from the screen texture, so the blit gets
            // both sizes.
            ctx->DrawableSize(w, h);
            device_->Blit(screen_->framebuffer(), screen_->width(), screen_->height(), w, h);
            ctx->Swap();
        }
        if (Time::frameCount() % 300 == 0) device_->Sweep();
    }
}

// Gathers anew because objects may have moved since the last frame. The stats add to the current
// ones, and visibility callbacks are left to Render, whose own gather clears the seen flags first.
void Renderer::RenderCamera(Camera& camera) {
    const bool gpu = EnsureDevice();
    if (gpu) EnsureScreen();
    Gather();
    DrawCamera(camera);
}

bool Renderer::Read(int x, int y, int w, int h, std::vector<Color32>& out) {
    // GPU objects are usable only in the context that made them, so a read without that context
    // fails instead of creating a new device.
    if (!device_ || !GraphicsContext::Current() || GraphicsContext::Current()->id() != device_->contextId())
        return false;
    RenderTexture* source = screen_.get();
    RenderTexturePtr active = RenderTexture::active();
    if (active) {
        // An active render texture takes precedence over the screen and is created on demand; the
        // screen must already exist.
        if (!active->Create()) return false;
        source = active.get();
    }
    if (!source || !source->IsCreated()) return false;
    return device_->ReadPixels(source->framebuffer(), x, y, w, h, out);
}

}  // namespace engine
