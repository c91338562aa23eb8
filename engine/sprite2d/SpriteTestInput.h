#pragma once
// Pressing sprite-kit items without a window (tests, and desktop keys standing in for fingers).
// The touches go through engine/input, so the kit's whole hit path runs; a blocker in front of
// an item takes the press as it would for a finger. Functions that step frames advance the
// running engine by one frame of `dt`.
//
//   engine::spritetest::Press("GasButton");  // finger down on it, one frame
//   engine::spritetest::Release();           // finger up, one frame
//   engine::spritetest::Tap("PauseButton");
#include <string_view>

#include "engine/core/SceneObject.h"

namespace engine {

class SpriteCamera;

namespace spritetest {

inline constexpr float kFrame = 1.0f / 60.0f;

// Where an object shows on screen through the front sprite camera: the centre of its collider,
// else its position. The camera given, or the highest-depth one.
Vector2 ScreenPointOf(const SceneObject& object, const SpriteCamera* camera = nullptr);

bool Press(std::string_view objectName, int finger = 0, float dt = kFrame);
void Press(const SceneObject& object, int finger = 0, float dt = kFrame);
void PressAt(Vector2 screenPoint, int finger = 0, float dt = kFrame);
void MoveTo(Vector2 screenPoint, int finger = 0, float dt = kFrame);
void Release(int finger = 0, float dt = kFrame);
bool Tap(std::string_view objectName, int finger = 0, float dt = kFrame);
void Tap(const SceneObject& object, int finger = 0, float dt = kFrame);

}  // namespace spritetest
}  // namespace engine
