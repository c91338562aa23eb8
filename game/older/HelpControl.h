#pragma once
// The help screen of the older set: help pages on the swipe pager and a back button to
// "StartSurface". Unlike the level choice it leaves pagesParent where the scene put it at first.
#include <vector>

#include "engine/core/Core.h"
#include "engine/sprite2d/UIItem.h"
#include "game/older/SwipePager.h"

class HelpControl : public SwipePager {
    ENGINE_COMPONENT(HelpControl, SwipePager)

public:
    std::vector<engine::Ref<engine::SceneObject>> helpPages;
    engine::Ref<engine::UIItem> b_Goback;

protected:
    const std::vector<engine::Ref<engine::SceneObject>>& Pages() const override { return helpPages; }
    void OnEnable() override;  // binds the back button
    void OnDisable() override;
    void Start() override;   // only the music switch
    void Update() override;  // back key to "StartSurface", the drag

private:
    int backListener_ = 0;
};
