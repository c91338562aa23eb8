#pragma once
// Moves its object along a Spline each frame on scaled time. `position` is the relative position
// along the spline's length (0 at the first point, 1 at the last) and `speed` is in relative
// position per second, so a speed of 0.2 crosses any spline in 5 s. What happens at the ends is
// `clamping`: stop there, wrap to the other end, or turn back (ping-pong). At speed 0 it leaves its
// object alone after the first frame, so a vehicle it drove can be driven on by other means.
#include "engine/core/Component.h"

namespace engine {

class Spline;

enum class SplineClamping { Clamp = 0, Loop = 1, PingPong = 2 };

class SplineFollower : public Component {
    ENGINE_COMPONENT(SplineFollower, Component)

public:
    Ref<Spline> spline;
    float speed = 0;     // relative position per second; negative runs towards the start
    float position = 0;  // 0..1
    SplineClamping clamping = SplineClamping::Clamp;
    bool active = true;        // moves only while set; the object stays where it is otherwise
    bool orientToPath = true;  // face along the segment (the same way on the way back)

    // +1 while running with the sign of speed, -1 after a ping-pong turn.
    int direction() const { return direction_; }
    // Advances by dt seconds and places the object (nothing at speed 0); what Update does with the
    // frame's delta.
    void Advance(float dt);
    void Place();  // puts the object at `position`

protected:
    void Start() override;   // places the object at its starting position
    void Update() override;  // Advance(Time::deltaTime()) while active

private:
    int direction_ = 1;
};

}  // namespace engine

ENGINE_ENUM(engine::SplineClamping, {"Clamp", engine::SplineClamping::Clamp}, {"Loop", engine::SplineClamping::Loop},
            {"PingPong", engine::SplineClamping::PingPong})
