#pragma once
// The level-choice screen of the older set (scene "ChooseLevel"): pages of level buttons on the
// swipe pager, the back button to "StartSurface" and the more-games button (a log line only).
// Every visit starts on page currentPage as the scene sets it (0).
#include <vector>

#include "engine/core/Core.h"
#include "engine/sprite2d/UIItem.h"
#include "game/older/SwipePager.h"

class ChooseLevelControl : public SwipePager {
    ENGINE_COMPONENT(ChooseLevelControl, SwipePager)

public:
    ChooseLevelControl() { deltaTime = 0.05f; }

    std::vector<engine::Ref<engine::SceneObject>> pages;  // children of pagesParent
    engine::Ref<engine::UIItem> b_Goback;
    engine::Ref<engine::UIItem> b_MoreGame;
    engine::Ref<engine::SceneObject> loadingPlayerPrefs;  // the loading overlay template

protected:
    const std::vector<engine::Ref<engine::SceneObject>>& Pages() const override { return pages; }
    void OnEnable() override;   // binds the back and more-games buttons
    void OnDisable() override;  // unbinds them
    void Start() override;      // registers the overlay, the music switch, the pages to the current one
    void Update() override;     // back key to "StartSurface", the drag

private:
    int backListener_ = 0, moreListener_ = 0;
};
