#pragma once
// One level button of the level choice. Its object's name is a seven-character prefix and the
// level number. Each time it is enabled it reads the level's best grade ("Level" + n, -1 when
// absent) and shows it as up to three stars; a never-graded level opens when it is level 1 or
// the level before it was graded at least 1. A stored value outside -1..3 (the main set counts
// level starts under the same key) leaves the button as the scene has it.
#include <string>

#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteRenderer.h"
#include "engine/sprite2d/UIItem.h"

class LevelButtonControl : public engine::Component {
    ENGINE_COMPONENT(LevelButtonControl, engine::Component)

public:
    static constexpr int kPrefixLength = 7;
    static constexpr float kLoadDelay = 2;  // s from the click to "LoadLevelScene"

    int level = -1;
    int grade = -1;
    engine::Ref<engine::UIItem> button;
    engine::Ref<engine::SpriteRenderer> lockLevel;
    engine::Ref<engine::SpriteRenderer> star1, star2, star3;

    // The level number after the prefix; false when the rest of the name is not a number.
    static bool LevelOfName(const std::string& name, int& level);
    void LoadLevel();  // the click: the level, the loading overlay, the scene 2 s later

protected:
    void OnEnable() override;
    void OnDisable() override;  // the click binding goes

private:
    void BindClick();
    void ShowLock(bool shown);
    void ShowStars(int lit);
    int listener_ = 0;
};
