/*
 * Holds the steps that in-level panels share. Open stops game time and moves the panel into place;
 * the button helpers then disable the pressed item, ask MyGameManager for a scene change and move
 * the blocker collider in front. Resume is the one function here that sets the time scale back to
 * 1.
 */
#include "game/flow/screens/LevelPanel.h"

#include "game/flow/MyGameManager.h"
#include "game/timescale/TimeManager.h"

namespace level_panel {

void Open(engine::Component& panel) {
    if (TimeManager::scale() != 0) TimeManager::SetScale(0);
    panel.transform().SetPosition(kPanelPosition);
}

void Pressed(const engine::Ref<engine::UIItem>& item, const std::string& logLine, const engine::Object* context) {
    if (item) item->SetEnabled(false);
    if (!logLine.empty()) engine::Log::Info(logLine, context);
}

void Block(const engine::Ref<engine::UICollider>& bg) {
    if (bg) bg->center = kBlockerInFront;
}

void Resume() {
    if (TimeManager::scale() != 1) TimeManager::SetScale(1);
}

void ChangeNextLevel(const engine::Object* context) {
    // The screen type is looked up by its registered name, so this code does not depend on that
    // class's header.
    const engine::TypeInfo* type = engine::Registry::Find("UI_Game");
    engine::Component* screen = nullptr;
    if (type)
        engine::Engine::Get().ForEachComponent([&](engine::Component& c) {
            // The first match wins; derived types count, while inactive screens and those already
            // being destroyed are passed over.
            if (!screen && !c.IsDestroying() && c.GetType().IsA(*type) && c.gameObject().activeInHierarchy())
                screen = &c;
        });
    if (!screen) {
        engine::Log::Error("no in-level screen to go on to the next level", context);
        return;
    }
    // Called by name at run time, so renaming the method on the screen would not be caught when
    // compiling.
    engine::CallMethod(*screen, "ChangeNextLevel");
}

void Restart(const engine::Ref<engine::UIItem>& item, const engine::Ref<engine::UICollider>& bg,
             const engine::Object* context) {
    Pressed(item, "PressReStartBtn", context);
    // curLevel is left untouched here, so the level just played is the one loaded again.
    MyGameManager::GetInstance()->GotoLoadingScene();
    Block(bg);
}

void SelectLevel(const engine::Ref<engine::UIItem>& item, const engine::Ref<engine::UICollider>& bg,
                 const engine::Object* context) {
    Pressed(item, "PressSelectLevelBtn", context);
    MyGameManager::GetInstance()->GotoLoadingLevelSelect();
    Block(bg);
}

void MainMenu(const engine::Ref<engine::UIItem>& item, const engine::Ref<engine::UICollider>& bg,
              const engine::Object* context) {
    Pressed(item, "", context);
    MyGameManager::GetInstance()->GotoLoadingConver();
    Block(bg);
}

}  // namespace level_panel
