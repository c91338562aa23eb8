/*
 * Registers the light's fields and keeps the list of enabled lights, where each light stores its
 * own slot so that disabling or destroying it needs no search.
 */
#include "engine/render/Light.h"

namespace engine {

ENGINE_REGISTER(Light) {
    t.Field("type", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
}

namespace {
std::vector<Light*>& LiveLights() {
    static std::vector<Light*> live;
    return live;
}
}  // namespace

const std::vector<Light*>& Light::Live() { return LiveLights(); }

Light::~Light() { Unlist(); }

void Light::OnEnable() {
    if (liveIndex_ >= 0) return;
    liveIndex_ = static_cast<int>(LiveLights().size());
    LiveLights().push_back(this);
}

void Light::OnDisable() { Unlist(); }

void Light::Unlist() {
    if (liveIndex_ < 0) return;
    auto& live = LiveLights();
    Light* last = live.back();
    // The last light fills the gap, so the order changes; liveIndex_ is reset after this because
    // the last light may be this one.
    live[static_cast<size_t>(liveIndex_)] = last;
    last->liveIndex_ = liveIndex_;
    live.pop_back();
    liveIndex_ = -1;
}

}  // namespace engine
