/*
 * Collects triangles, already moved to world space, in one vertex array and draws them in a single
 * call until the texture, clip or projection changes. Each such change flushes first, so pending
 * vertices are drawn under the state they were added with. Begin sets the projection and target
 * size that the pixel helpers read, so it comes before them.
 */
#include "engine/render/UiBatch.h"

#include <cmath>

namespace engine {

void UiBatch::Begin(const Matrix4x4& projection, int targetWidth, int targetHeight) {
    Flush();
    projection_ = projection;
    targetWidth_ = targetWidth;
    targetHeight_ = targetHeight;
    device_.BeginUi(projection, false);
    device_.Scissor(false);
    // Matches the scissor just turned off; a stale true would make SetClip skip a clip that equals
    // the old one.
    clip_ = false;
}

float UiBatch::PixelsPerUnit(const Matrix4x4& toWorld) const {
    if (targetWidth_ <= 0 || targetHeight_ <= 0) return 0;
    // Orthographic projections only (the UI's): the w row is constant, so an axis maps linearly.
    const Vector4 up = (projection_ * toWorld).GetColumn(1);
    // Clip space is 2 units wide, hence the half: up.y = 2/1080 on a target 1080 high is one pixel
    // per unit.
    const float x = up.x * 0.5f * static_cast<float>(targetWidth_), y = up.y * 0.5f * static_cast<float>(targetHeight_);
    return std::sqrt(x * x + y * y);
}

Vector2 UiBatch::PixelSnap(const Matrix4x4& toWorld, Vector2 local) const {
    if (targetWidth_ <= 0 || targetHeight_ <= 0) return {};
    const Matrix4x4 m = projection_ * toWorld;
    const Vector4 c = m * Vector4(local.x, local.y, 0, 1);
    if (c.w == 0) return {};
    const float px = (c.x / c.w * 0.5f + 0.5f) * static_cast<float>(targetWidth_);
    const float py = (c.y / c.w * 0.5f + 0.5f) * static_cast<float>(targetHeight_);
    // A point at pixel 100.3 needs -0.3 pixels; at 2 pixels per unit the returned shift is -0.15.
    const float dx = std::round(px) - px, dy = std::round(py) - py;
    // Pixels per local unit along each local axis (axis-aligned UI: x maps to x, y to y).
    const float sx = m.GetColumn(0).x * 0.5f * static_cast<float>(targetWidth_);
    const float sy = m.GetColumn(1).y * 0.5f * static_cast<float>(targetHeight_);
    // A collapsed axis, or one turned by a quarter, would divide by almost zero, so no snap is
    // made.
    if (std::abs(sx) < 1e-6f || std::abs(sy) < 1e-6f) return {};
    return {dx / sx, dy / sy};
}

void UiBatch::SetClip(bool on, const Rect& pixels) {
    if (on == clip_ && (!on || pixels == clipRect_)) return;
    Flush();
    clip_ = on;
    clipRect_ = pixels;
    if (on) {
        // Rounds outwards so partly covered pixels stay: 10.4 to 20.2 becomes x 10, width 11.
        const int x0 = static_cast<int>(std::floor(pixels.xMin())), y0 = static_cast<int>(std::floor(pixels.yMin()));
        const int x1 = static_cast<int>(std::ceil(pixels.xMax())), y1 = static_cast<int>(std::ceil(pixels.yMax()));
        device_.Scissor(true, x0, y0, x1 - x0, y1 - y0);
    } else {
        device_.Scissor(false);
    }
}

void UiBatch::Add(const TexturePtr& texture, Mode mode, const std::vector<UiPoint>& tris, const Matrix4x4& toWorld,
                  Color color) {
    // Tested before the texture, so invisible shapes don't split a batch.
    if (tris.empty() || color.a <= 0) return;
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    const Color32 c(color);
    for (const UiPoint& p : tris) {
        const Vector3 w = toWorld.MultiplyPoint3x4(Vector3(p.position.x, p.position.y, 0));
        // The mode travels in each vertex, so pictures and text sharing a texture need no flush
        // between them.
        vertices_.push_back({w.x, w.y, w.z, p.uv.x, p.uv.y, {c.r, c.g, c.b, c.a}, static_cast<float>(mode)});
    }
    triangles_ += static_cast<int>(tris.size() / 3);
}

void UiBatch::Flush() {
    if (vertices_.empty()) return;
    device_.DrawUi(vertices_.data(), static_cast<int>(vertices_.size()), texture_);
    vertices_.clear();
}

}  // namespace engine
