/*
 * Advances particles on the CPU and keeps a shared list of the enabled emitters. Update passes the
 * frame time to Simulate, which first ages, moves and removes the particles it has and then adds
 * new ones while playing, so a newborn is first moved in the following step. OnEnable and
 * OnDisable keep the list, and the emitter's stored index lets it leave without a search.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER(ParticleSystem) {
    t.Field("emissionRate", &ParticleSystem::emissionRate);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("spreadAngle", &ParticleSystem::spreadAngle);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("endSize", &ParticleSystem::endSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("endColor", &ParticleSystem::endColor);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Stop", &ParticleSystem::Stop);
}

namespace {
std::vector<ParticleSystem*>& LiveParticleSystems() {
    static std::vector<ParticleSystem*> live;
    return live;
}
// Fraction of life used up, 0 to 1; a lifetime of zero or less counts as finished, which avoids
// the division.
float Life(const ParticleSystem::Particle& p) {
    return p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::Live() { return LiveParticleSystems(); }

ParticleSystem::~ParticleSystem() { Unlist(); }

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    if (liveIndex_ >= 0) return;
    liveIndex_ = static_cast<int>(LiveParticleSystems().size());
    LiveParticleSystems().push_back(this);
}

void ParticleSystem::OnDisable() { Unlist(); }

// Fills the gap with the last entry and corrects that entry's index, so removal costs the same at
// any list length but changes the order. The own index is reset last because the emitter may
// itself be the last entry. A second call returns at once, so the destructor can follow OnDisable.
void ParticleSystem::Unlist() {
    if (liveIndex_ < 0) return;
    auto& live = LiveParticleSystems();
    ParticleSystem* last = live.back();
    live[static_cast<size_t>(liveIndex_)] = last;
    last->liveIndex_ = liveIndex_;
    live.pop_back();
    liveIndex_ = -1;
}

void ParticleSystem::Play() { playing_ = true; }
void ParticleSystem::Stop() {
    playing_ = false;
    carry_ = 0;
}

float ParticleSystem::SizeAt(const Particle& p) const { return startSize + (endSize - startSize) * Life(p); }
Color ParticleSystem::ColorAt(const Particle& p) const { return Color::LerpUnclamped(startColor, endColor, Life(p)); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_ || emissionRate <= 0) return;
    // At 10 per second and steps of 0.016 s, 0.16 is added each time; the seventh step reaches
    // 1.12, one particle is born and 0.12 stays.
    carry_ += emissionRate * dt;
    const Vector3 origin = transform().position();
    const Quaternion rot = transform().rotation();
    while (carry_ >= 1) {
        carry_ -= 1;
        // At the limit the owed particle is dropped, not saved up, so no burst follows once there
        // is room.
        if (static_cast<int>(particles_.size()) >= maxParticles) continue;
        // A direction within the cone around up: tilt by an angle up to the spread, any way round.
        const float tilt = Random::Range(0.0f, spreadAngle);
        const float turn = Random::Range(0.0f, 360.0f);
        const Vector3 dir = rot * (Quaternion::Euler(0, turn, 0) * (Quaternion::Euler(tilt, 0, 0) * Vector3::up()));
        particles_.push_back({origin, dir * startSpeed, 0, startLifetime});
    }
}

}  // namespace engine
