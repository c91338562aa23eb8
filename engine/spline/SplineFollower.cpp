#include "engine/spline/SplineFollower.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Serde.h"
#include "engine/core/Time.h"
#include "engine/spline/Spline.h"

namespace engine {

ENGINE_REGISTER(SplineFollower) {
    t.Field("spline", &SplineFollower::spline);
    t.Field("speed", &SplineFollower::speed);
    t.Field("position", &SplineFollower::position);
    t.Field("clamping", &SplineFollower::clamping);
    t.Field("active", &SplineFollower::active);
    t.Field("orientToPath", &SplineFollower::orientToPath);
}

void SplineFollower::Start() {
    if (spline) Place();
}

void SplineFollower::Update() {
    if (active) Advance(Time::deltaTime());
}

void SplineFollower::Advance(float dt) {
    // At rest it lets go of its object, so something else (a driver, physics) may move it.
    if (!spline || speed == 0) return;
    float p = position + speed * static_cast<float>(direction_) * dt;
    switch (clamping) {
        case SplineClamping::Clamp:
            p = std::clamp(p, 0.0f, 1.0f);
            break;
        case SplineClamping::Loop:
            p -= std::floor(p);
            break;
        case SplineClamping::PingPong:
            // Reflect at each end; a long step may bounce more than once.
            while (p > 1 || p < 0) {
                p = p > 1 ? 2 - p : -p;
                direction_ = -direction_;
            }
            break;
    }
    position = p;
    Place();
}

void SplineFollower::Place() {
    if (!spline) return;
    const Spline::Sample at = spline->SampleAt(position);
    transform().SetPosition(at.position);
    if (orientToPath && at.direction.sqrMagnitude() > 0) transform().SetRotation(Quaternion::LookRotation(at.direction));
}

}  // namespace engine
