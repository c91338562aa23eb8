/*
 * Converts between screen pixels and world points for an orthographic view, and lists the usable
 * cameras in order. Both conversions share unitsPerPixel and measure from the screen's centre, so
 * they mirror each other. They use the transform's position and rotation but not its scale.
 */
#include "engine/sprite2d/SpriteCamera.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

ENGINE_REGISTER(SpriteCamera) {
    t.Field("orthographicSize", &SpriteCamera::orthographicSize);
    t.Field("nearClipPlane", &SpriteCamera::nearClipPlane);
    t.Field("farClipPlane", &SpriteCamera::farClipPlane);
    t.Field("cullingMask", &SpriteCamera::cullingMask);
    t.Field("depth", &SpriteCamera::depth);
}

float SpriteCamera::unitsPerPixel() const {
    // At least 1, so a zero screen height does not divide by zero. Size 5 on 1000 pixels gives
    // 0.01 units per pixel.
    const int h = std::max(App::screenHeight(), 1);
    return 2 * orthographicSize / static_cast<float>(h);
}

Vector3 SpriteCamera::forward() const { return transform().forward(); }

Vector3 SpriteCamera::ScreenToWorldPoint(Vector2 s) const {
    const float u = unitsPerPixel();
    const Vector3 offset((s.x - static_cast<float>(App::screenWidth()) / 2) * u,
                         (s.y - static_cast<float>(App::screenHeight()) / 2) * u, nearClipPlane);
    return transform().position() + transform().rotation() * offset;
}

Vector2 SpriteCamera::WorldToScreenPoint(const Vector3& w) const {
    // The inverse rotation brings the point into the camera's axes. Its depth is then dropped, so
    // a point behind the camera still gets a pixel.
    const Vector3 local = Quaternion::Inverse(transform().rotation()) * (w - transform().position());
    const float u = unitsPerPixel();
    return {local.x / u + static_cast<float>(App::screenWidth()) / 2,
            local.y / u + static_cast<float>(App::screenHeight()) / 2};
}

std::vector<Ref<SpriteCamera>> SpriteCamera::All() {
    std::vector<Ref<SpriteCamera>> cams;
    All(cams);
    return cams;
}

void SpriteCamera::All(std::vector<Ref<SpriteCamera>>& cams) {
    // Clearing keeps the vector's capacity, so a caller that reuses it seldom allocates.
    cams.clear();
    Engine::Get().ForEachComponentOf<SpriteCamera>([&](Component&, SpriteCamera& cam) {
        if (!cam.IsDestroying() && cam.enabled() && cam.gameObject().activeInHierarchy()) cams.emplace_back(&cam);
    });
    // A stable insertion sort: a few cameras, and no buffer to allocate.
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && cams[j]->depth > cams[j - 1]->depth; --j) std::swap(cams[j], cams[j - 1]);
}

}  // namespace engine
