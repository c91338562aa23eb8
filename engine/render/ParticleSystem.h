#pragma once
// A small particle emitter: particles born at the object's position at emissionRate per second of
// scaled time, flying along the object's up direction (spread by a cone) at startSpeed, living
// startLifetime seconds, with size and colour eased from start to end over their life. The state
// is simulated in every run; the renderer draws the particles as quads facing the camera, so a
// headless run keeps the same particles without drawing them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/core/Serde.h"

namespace engine {

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem, Component)

public:
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1;
    };

    float emissionRate = 10;  // particles per second
    float startLifetime = 2;  // s
    float startSpeed = 1;     // units per second
    float spreadAngle = 15;   // degrees off the up direction, at most
    float startSize = 0.3f;   // units, at birth
    float endSize = 0.8f;     // units, at the end of life
    Color startColor = Color(0.8f, 0.8f, 0.8f, 0.8f);
    Color endColor = Color(0.8f, 0.8f, 0.8f, 0);
    int maxParticles = 200;
    bool playOnAwake = true;

    void Play();
    void Stop();  // no new particles; the living ones finish their lives
    bool isPlaying() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }
    float SizeAt(const Particle& p) const;
    Color ColorAt(const Particle& p) const;
    void Simulate(float dt);

    // Enabled emitters on active objects, in no particular order.
    static const std::vector<ParticleSystem*>& Live();
    ~ParticleSystem() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Unlist();
    std::vector<Particle> particles_;
    float carry_ = 0;  // fraction of a particle owed to the next frame
    bool playing_ = false;
    int liveIndex_ = -1;
};

}  // namespace engine
