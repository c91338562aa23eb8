#pragma once
// The win menu of the older set's level, made from "Prefab/WinMenu" at the win. It grades the
// level by the seconds left (3 stars at winGold or more, 2 at winGilver, 1 at winCopper),
// pops one star every 0.8 s with its sound, shows its buttons 1 s after the last star started
// and keeps the best grade under "Level" + n ("DebugLevel" + n in the debug version).
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/sprite2d/UIItem.h"

class GameWinMenu : public engine::Component {
    ENGINE_COMPONENT(GameWinMenu, engine::Component)

public:
    engine::Ref<engine::SceneObject> s1, s2, s3;  // the stars, first to third
    engine::Ref<engine::UIItem> nextButton, backButton, resetButton, chooseButton;
    float showtime = 0;  // 0.8 s per star shown; set when the menu starts
    engine::Ref<engine::AudioSource> starSound, winSound;

    static constexpr float kStarInterval = 0.8f;  // s between the stars
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kButtonsAfter = 1.0f;  // s after the last star
    static constexpr float kNextLevelWait = 1.2f;

    // The grade of a level won with secondsLeft, 0 to 3.
    static int Grade(float secondsLeft, int gold, int silver, int copper);
    // The stored key of the current level's best grade.
    static std::string GradeKey();

    void ShowButton();
    void Play1();
    void Play2();
    void Play3();
    void OnNextLevel();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayStar(float pitch);
    int choose_ = 0, back_ = 0;
};
