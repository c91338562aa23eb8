#pragma once
// What the screens of the older set share: the menu music (the sound source on the main camera,
// the object tagged "MainCamera"), the back key, and binding a handler to a sprite-kit button.
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteCamera.h"
#include "engine/sprite2d/UIItem.h"

namespace older {

engine::Ref<engine::SceneObject> MainCamera();
engine::Ref<engine::SpriteCamera> MainSpriteCamera();
engine::Ref<engine::AudioSource> MenuMusic();
// The music follows GameData: muted while isOnBgm is false, at volume bgmValue.
void ApplyMusicSwitch();
// On Android, the back (escape) key released this frame.
bool BackReleased();

// Retry of a level: GameData::Reset, then the loaded scene again at once, by its name.
void Retry();

// A click listener on a button; 0 when there is no button. Unbind takes what Bind returned.
int Bind(const engine::Ref<engine::UIItem>& button, std::function<void()> handler);
void Unbind(const engine::Ref<engine::UIItem>& button, int& listener);

}  // namespace older
