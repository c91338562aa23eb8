#pragma once
// What the win, lose and pause panels share: opening over the running level (time scale held
// at 0, the panel moved to its place in front of the in-level screen) and leaving it through a
// button (the pressed item disabled, the touch blocker moved in front of the buttons).
#include <string>

#include "engine/core/Core.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"

namespace level_panel {

inline const engine::Vector3 kPanelPosition{0, 300, -6};
inline const engine::Vector3 kBlockerInFront{0, 0, -2};

// The common steps when a panel is created.
void Open(engine::Component& panel);
// A button that leaves or closes the panel: disables the pressed item and writes the log line
// (none when empty).
void Pressed(const engine::Ref<engine::UIItem>& item, const std::string& logLine, const engine::Object* context);
// The touch blocker covers the panel's buttons, so no second button reacts.
void Block(const engine::Ref<engine::UICollider>& bg);
// The buttons every panel shares: pressed, then through the loading screen to the same level,
// the level select or the cover, then blocked.
void Restart(const engine::Ref<engine::UIItem>& item, const engine::Ref<engine::UICollider>& bg,
             const engine::Object* context);
void SelectLevel(const engine::Ref<engine::UIItem>& item, const engine::Ref<engine::UICollider>& bg,
                 const engine::Object* context);
void MainMenu(const engine::Ref<engine::UIItem>& item, const engine::Ref<engine::UICollider>& bg,
              const engine::Object* context);
// Back to scale 1 unless it already reads 1.
void Resume();

// The in-level screen's next level, reached by its registered name: the screen belongs to the
// gameplay module, which builds on this one.
void ChangeNextLevel(const engine::Object* context);

}  // namespace level_panel
