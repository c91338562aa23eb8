#pragma once
// A camera: how it projects (perspective with a vertical field of view, or orthographic with a
// half height), what it sees (culling mask, per-layer cull distances, clip planes), where on the
// screen it draws (normalised viewport rect, depth order) and the conversions between world,
// viewport (0..1) and screen (pixels, origin bottom left) coordinates.
//
// The camera looks along its transform's forward (+z); its transform's scale is ignored. Screen
// and viewport points carry a z: the distance in front of the camera along its forward axis.
#include <functional>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Rect.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
    ENGINE_COMPONENT(Camera, Component)

public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float depth = 0;                // cameras draw in increasing depth
    int cullingMask = -1;           // layers drawn
    // Per layer: objects farther than this are not drawn; 0 means the far clip plane.
    std::vector<float> layerCullDistances = std::vector<float>(32, 0.0f);
    bool layerCullSpherical = false;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    Rect rect{0, 0, 1, 1};      // viewport on the screen, normalised
    Ref<Object> targetTexture;  // drawn into this instead of the screen when set

    // Width over height: the viewport's own unless set.
    float aspect() const;
    void SetAspect(float value);
    void ResetAspect();
    bool aspectSet() const { return aspectSet_; }

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Sets all 32 distances (extra values are ignored, missing ones become 0).
    void SetLayerCullDistances(const std::vector<float>& distances);
    // Where a layer stops being drawn: its cull distance, or the far clip plane for 0.
    float CullDistanceFor(int layer) const;

    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;  // view space looks down -z
    Matrix4x4 cameraToWorldMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point (along forward for an orthographic camera).
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // The first enabled camera tagged "MainCamera" on an active object, else empty.
    static Ref<Camera> main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Ref<Camera>> allCameras();
    // The same into `out`, which keeps its storage from call to call.
    static void AllCameras(std::vector<Ref<Camera>>& out);

    // Draws this camera now (into targetTexture when set), through the renderer's handler;
    // does nothing while no renderer is there.
    void Render();
    using RenderHandler = std::function<void(Camera&)>;
    static void SetRenderHandler(RenderHandler handler);

private:
    float aspect_ = 1.0f;
    bool aspectSet_ = false;
};

}  // namespace engine

ENGINE_ENUM(engine::CameraClearFlags, {"Skybox", engine::CameraClearFlags::Skybox},
            {"SolidColor", engine::CameraClearFlags::SolidColor}, {"Depth", engine::CameraClearFlags::Depth},
            {"Nothing", engine::CameraClearFlags::Nothing})
