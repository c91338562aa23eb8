/*
 * Switches two opposite groups of components and scene objects, one on while the other is off.
 * SetTargetState passes the flag to the available lists and its reverse to the others.
 */
#include "promotion/ui/QuelixVideoPlayerStates.h"

ENGINE_REGISTER(QuelixVideoPlayerStates) {
    t.Field("availableBehaviours", &QuelixVideoPlayerStates::availableBehaviours);
    t.Field("unAvailableBehaviours", &QuelixVideoPlayerStates::unAvailableBehaviours);
    t.Field("availableItems", &QuelixVideoPlayerStates::availableItems);
    t.Field("unAvailableItems", &QuelixVideoPlayerStates::unAvailableItems);
    t.Method("SetTargetState", &QuelixVideoPlayerStates::SetTargetState);
}

namespace {
// Empty references are skipped, and only a differing state is written, since the video view
// repeats the call every frame.
void Enable(const std::vector<engine::Ref<engine::Component>>& list, bool on) {
    for (const auto& c : list)
        if (c && c->enabled() != on) c->SetEnabled(on);
}
void Activate(const std::vector<engine::Ref<engine::SceneObject>>& list, bool on) {
    for (const auto& o : list)
        if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void QuelixVideoPlayerStates::SetTargetState(bool availableState) {
    Enable(availableBehaviours, availableState);
    // Runs after the available list, so a component in both lists ends with this list's state.
    Enable(unAvailableBehaviours, !availableState);
    Activate(availableItems, availableState);
    Activate(unAvailableItems, !availableState);
}
