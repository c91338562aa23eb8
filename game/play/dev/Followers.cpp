/*
 * Independent per-frame helpers: followers that read another object's transform and write a
 * position or rotation, a camera moved by input axes, and a detector of rendering. The followers
 * use their references without a null check, so the scene must set them.
 */
#include "game/play/dev/Followers.h"

#include "engine/input/Input.h"
#include "game/play/vehicle/Car.h"

ENGINE_REGISTER(Test01) {
    t.Field("obj", &Test01::obj);
    t.Field("car", &Test01::car);
    t.Field("aa", &Test01::aa);
}
ENGINE_REGISTER(Test02) {
    t.Field("car", &Test02::car);
    t.Field("aa", &Test02::aa);
    t.Field("ooo", &Test02::ooo);
}
ENGINE_REGISTER(Test03) {
    t.Field("car", &Test03::car);
    t.Field("ooo", &Test03::ooo);
    t.Field("obj", &Test03::obj);
}
ENGINE_REGISTER(Test04_v2) {
    t.Field("target", &Test04_v2::target);
    t.Field("aa", &Test04_v2::aa);
}
ENGINE_REGISTER(MoveCamera) {
    t.Field("speed", &MoveCamera::speed);
    t.Field("ZoomSpeed", &MoveCamera::ZoomSpeed);
}
ENGINE_REGISTER(IsInCamera) {
    t.Field("isRendering", &IsInCamera::isRendering);
    t.Field("lastTime", &IsInCamera::lastTime);
    t.Field("curtTime", &IsInCamera::curtTime);
}

using namespace engine;

void Test01::Start() { aa = transform().position(); }
void Test01::Update() { transform().SetPosition(car->transform().position()); }

void Test02::Update() {
    Quaternion wanted = Quaternion::LookRotation(car->transform().position() - transform().position(), Vector3::up());
    // At 0.02 s per frame the blend factor is 5 * 0.02 = 0.1, so the turn slows as it nears the
    // target.
    transform().SetRotation(Quaternion::Lerp(transform().rotation(), wanted, 5 * Time::deltaTime()));
}

void Test03::Update() { obj->transform().SetPosition(ooo->transform().position()); }

void Test04_v2::Update() {
    float dt = Time::deltaTime();
    transform().SetPosition(Vector3::Lerp(transform().position(), target->transform().position(), dt));
    aa = Mathf::MoveTowards(aa, 100.0f, dt);
}

void MoveCamera::LateUpdate() {
    float dt = Time::deltaTime();
    Transform& t = transform();
    // Steps follow fixed world directions, so the camera's own rotation does not change where an
    // axis leads.
    t.SetPosition(t.position() + Vector3::left() * (Input::GetAxis("Vertical") * speed * dt));
    t.SetPosition(t.position() + Vector3::forward() * (Input::GetAxis("Horizontal") * speed * dt));
    t.SetPosition(t.position() + Vector3::up() * (Input::GetAxis("Fire1") * ZoomSpeed * dt));
}

// Only stamps the time; Update decides what it means.
void IsInCamera::OnWillRenderObject() { curtTime = Time::time(); }

void IsInCamera::Update() {
    // The stamp differs from the one kept last frame only if a render callback came in between.
    isRendering = lastTime != curtTime;
    lastTime = curtTime;
}
