#pragma once
// One day of the daily-bonus window (canvas toolkit): its day text, the unclaimed and claimed
// pictures, the amount text and the coin sound, played through a sound source the item adds to
// its own object when it is created. The amounts are display only.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class DayItem : public engine::Component {
    ENGINE_COMPONENT(DayItem, engine::Component)

public:
    static constexpr float kCoinsDelay = 1;  // s from "TODAY" to the coins
    static constexpr engine::Color kTodayColor{1, 0.286f, 0.286f, 1};

    engine::Ref<engine::Text> day;
    engine::Ref<engine::Image> image;  // an unclaimed day
    engine::Ref<engine::Text> money;
    engine::Ref<engine::Image> hasImage;  // a claimed day
    int coins = 0;
    bool hideMoney = false;                      // start with an empty amount text
    engine::Ref<engine::Animator> showAnimator;  // with a trigger "GetCoins"
    std::string sound;                           // the coin sound's clip

    void ShowAnimate();  // today: "TODAY" in red, the coins 1 s later
    void SetToHasGet();  // claimed: no amount, the claimed picture
    void PlayGetCoins();
    void PlaySound();  // whatever the sound switch says
    const engine::Ref<engine::AudioSource>& source() const { return source_; }

protected:
    void Awake() override;

private:
    void ShowClaimed();
    engine::Ref<engine::AudioSource> source_;
};
