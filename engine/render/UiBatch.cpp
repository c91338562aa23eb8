#include "engine/render/UiBatch.h"

#include <cmath>

namespace engine {

void UiBatch::Begin(const Matrix4x4& projection) {
    Flush();
    device_.BeginUi(projection, false);
    device_.Scissor(false);
    clip_ = false;
}

void UiBatch::SetClip(bool on, const Rect& pixels) {
    if (on == clip_ && (!on || pixels == clipRect_)) return;
    Flush();
    clip_ = on;
    clipRect_ = pixels;
    if (on) {
        const int x0 = static_cast<int>(std::floor(pixels.xMin())), y0 = static_cast<int>(std::floor(pixels.yMin()));
        const int x1 = static_cast<int>(std::ceil(pixels.xMax())), y1 = static_cast<int>(std::ceil(pixels.yMax()));
        device_.Scissor(true, x0, y0, x1 - x0, y1 - y0);
    } else {
        device_.Scissor(false);
    }
}

void UiBatch::Add(const TexturePtr& texture, Mode mode, const std::vector<UiPoint>& tris, const Matrix4x4& toWorld,
                  Color color) {
    if (tris.empty() || color.a <= 0) return;
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    const Color32 c(color);
    for (const UiPoint& p : tris) {
        const Vector3 w = toWorld.MultiplyPoint3x4(Vector3(p.position.x, p.position.y, 0));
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
