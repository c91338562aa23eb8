#pragma once
// The game-over menu of the older set's level, part of the level from the start at scale 0. It
// notices the end of the countdown itself: once per level scene it halts the level, marks it
// lost and pops up over 0.5 s (the tween "gameovermenu"), its sound 0.5 s later while the music
// switch is on. A level already won never shows it.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/sprite2d/UIItem.h"

class GameOverMenu : public engine::Component {
    ENGINE_COMPONENT(GameOverMenu, engine::Component)

public:
    engine::Ref<engine::UIItem> chooseButton, retryButton, backButton;
    engine::Ref<engine::AudioSource> gameOverSound;
    bool isOn = false;  // shown once already

    static inline const std::string popName = "gameovermenu";
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kSoundDelay = 0.5f;

    void Show();
    void Hide();  // offered for binding; nothing calls it
    void PlayGameOverSound();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Open();
    int choose_ = 0, back_ = 0;
};
