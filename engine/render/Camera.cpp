/*
 * Registers the camera's serialised fields and converts points between world, viewport and screen
 * space. The screen conversions are built from the viewport ones, which read the transform, the
 * aspect and the clip settings afresh on each call, so no matrix is cached and a changed field
 * takes effect at once. Ray casting reuses the same inverse mapping at the near plane. Camera
 * lookup walks the engine's live components, and drawing is passed to one process-wide handler
 * that has to be installed first.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serde.h"

namespace engine {

ENGINE_REGISTER(Camera) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("depth", &Camera::depth);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("layerCullDistances", &Camera::layerCullDistances);
    t.Field("layerCullSpherical", &Camera::layerCullSpherical);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("rect", &Camera::rect);
    t.Field("targetTexture", &Camera::targetTexture);
}

namespace {
// The function-local static is built on first use, so a handler can be installed from another
// file's static initialiser without depending on initialisation order.
Camera::RenderHandler& Handler() {
    static Camera::RenderHandler handler;
    return handler;
}
}  // namespace

Rect Camera::pixelRect() const {
    // The normalised rect is scaled by the current screen size: {0.5, 0, 0.5, 1} on 1920x1080
    // gives {960, 0, 960, 1080}, whose own aspect is about 0.89.
    float w = static_cast<float>(App::screenWidth()), h = static_cast<float>(App::screenHeight());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (aspectSet_) return aspect_;
    Rect r = pixelRect();
    // A viewport without height falls back to a square aspect instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}
void Camera::SetAspect(float value) {
    aspect_ = value;
    aspectSet_ = true;
}
// The stored value stays in aspect_ but is ignored until SetAspect is called again.
void Camera::ResetAspect() { aspectSet_ = false; }

void Camera::SetLayerCullDistances(const std::vector<float>& distances) {
    layerCullDistances.assign(32, 0.0f);
    for (size_t i = 0; i < distances.size() && i < 32; ++i) layerCullDistances[i] = distances[i];
}

float Camera::CullDistanceFor(int layer) const {
    // The vector is a public, serialised field and may hold fewer than 32 entries, so the check
    // uses its real size.
    if (layer < 0 || layer >= static_cast<int>(layerCullDistances.size())) return farClipPlane;
    float d = layerCullDistances[static_cast<size_t>(layer)];
    return d > 0 ? d : farClipPlane;
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * a;
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    // The z flip turns the transform's forward +z into the -z that view space looks along. Passing
    // a scale of one keeps the object's own scale out of the view.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()) * Matrix4x4::Scale({1, 1, -1});
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    float a = aspect();
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
    } else {
        // A point on the camera plane has no projection; keep it finite.
        float z = std::fabs(local.z) < 1e-20f ? 1e-20f : local.z;
        // Half the view's height at this depth: 60 degrees at z = 10 gives about 5.77, so a local
        // y of 5.77 lands on viewport y = 1. Behind the camera z is negative and the result is
        // mirrored, so callers must check the returned z before using x and y.
        halfH = z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    }
    halfW = halfH * a;
    return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = transform();
    float a = aspect();
    // In perspective the size grows with viewport.z, so a z of 0 collapses every viewport point
    // onto the camera's position. Callers must supply the wanted distance in z.
    float halfH = orthographic ? orthographicSize : viewport.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float halfW = halfH * a;
    Vector3 local((viewport.x * 2 - 1) * halfW, (viewport.y * 2 - 1) * halfH, viewport.z);
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // An empty viewport yields 0 on that axis rather than an infinity or NaN.
    return {r.width != 0 ? (screen.x - r.x) / r.width : 0, r.height != 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform().forward());
    // Perspective rays fan out from the camera's position, so the direction changes with the
    // point, while orthographic rays are all parallel.
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Ref<Camera> Camera::main() {
    Ref<Camera> found;
    Engine::Get().ForEachComponentOf<Camera>([&](Component& c, Camera& cam) {
        // Returning true moves on to the next camera; the false below ends the walk at the first
        // match.
        if (c.IsDestroying() || !c.gameObject().activeInHierarchy() || !cam.enabled() || !cam.CompareTag("MainCamera"))
            return true;
        found = Ref<Camera>(&cam);
        return false;
    });
    return found;
}

void Camera::AllCameras(std::vector<Ref<Camera>>& out) {
    out.clear();
    Engine::Get().ForEachComponentOf<Camera>([&](Component& c, Camera& cam) {
        if (!c.IsDestroying() && c.gameObject().activeInHierarchy() && cam.enabled()) out.emplace_back(&cam);
    });
}

std::vector<Ref<Camera>> Camera::allCameras() {
    std::vector<Ref<Camera>> out;
    AllCameras(out);
    return out;
}

void Camera::Render() {
    if (Handler()) Handler()(*this);
}

void Camera::SetRenderHandler(RenderHandler handler) { Handler() = std::move(handler); }

}  // namespace engine
