/*
 * Gives the older screens one way to reach the main camera's parts, replay a level and bind
 * clicks. The camera is looked up by its tag on every call and nothing is cached, so callers must
 * expect an empty reference when it is absent. Bind and Unbind share the convention that listener
 * 0 means nothing is bound.
 */
#include "game/older/OlderScreens.h"

#include "engine/input/Input.h"
#include "game/flow/GameData.h"

namespace older {

engine::Ref<engine::SceneObject> MainCamera() { return engine::SceneObject::FindWithTag("MainCamera"); }

engine::Ref<engine::SpriteCamera> MainSpriteCamera() {
    auto camera = MainCamera();
    return camera ? camera->GetComponent<engine::SpriteCamera>() : engine::Ref<engine::SpriteCamera>();
}

engine::Ref<engine::AudioSource> MenuMusic() {
    auto camera = MainCamera();
    return camera ? camera->GetComponent<engine::AudioSource>() : engine::Ref<engine::AudioSource>();
}

void ApplyMusicSwitch() {
    auto music = MenuMusic();
    if (!music) return;
    music->SetMute(!GameData::isOnBgm);
    music->SetVolume(GameData::bgmValue);
}

bool BackReleased() {
    return engine::App::platform() == engine::RuntimePlatform::Android &&
           engine::Input::GetKeyUp(engine::KeyCode::Escape);
}

void Retry() {
    GameData::Reset();
    engine::Scenes::LoadScene(engine::Scenes::ActiveSceneName());
}

// The handler is moved into the listener and called without the clicked item. It must not be
// empty, because calling an empty std::function throws.
int Bind(const engine::Ref<engine::UIItem>& button, std::function<void()> handler) {
    if (!button) return 0;
    return button->onClick.AddListener([handler = std::move(handler)](engine::Ref<engine::UIItem>) { handler(); });
}

// Zeroes the id even when the button is gone, so a second call does nothing and callers that test
// for 0 can bind again.
void Unbind(const engine::Ref<engine::UIItem>& button, int& listener) {
    if (button && listener != 0) button->onClick.RemoveListener(listener);
    listener = 0;
}

}  // namespace older
