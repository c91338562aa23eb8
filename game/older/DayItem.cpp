/*
 * Shows one day in one of two ways: SetToHasGet marks it claimed at once, while ShowAnimate marks
 * it as today and lets PlayGetCoins reveal the claim after a delay. Both end in ShowClaimed, which
 * swaps the two pictures.
 */
#include "game/older/DayItem.h"

ENGINE_REGISTER(DayItem) {
    t.Field("day", &DayItem::day);
    t.Field("image", &DayItem::image);
    t.Field("money", &DayItem::money);
    t.Field("hasImage", &DayItem::hasImage);
    t.Field("coins", &DayItem::coins);
    t.Field("hideMoney", &DayItem::hideMoney);
    t.Field("showAnimator", &DayItem::showAnimator);
    t.Field("sound", &DayItem::sound);
    t.Method("ShowAnimate", &DayItem::ShowAnimate);
    t.Method("SetToHasGet", &DayItem::SetToHasGet);
    t.Method("PlayGetCoins", &DayItem::PlayGetCoins);
    t.Method("PlaySound", &DayItem::PlaySound);
}

void DayItem::Awake() {
    source_ = gameObject().AddComponent<engine::AudioSource>();
    source_->clip = sound;
    source_->loop = false;
    source_->playOnAwake = false;
    if (money) money->text = hideMoney ? "" : "+" + std::to_string(coins);
}

void DayItem::ShowClaimed() {
    if (image) image->gameObject().SetActive(false);
    if (hasImage) hasImage->gameObject().SetActive(true);
}

void DayItem::SetToHasGet() {
    if (money) money->text = "";
    ShowClaimed();
}

void DayItem::ShowAnimate() {
    if (day) {
        day->text = "TODAY";
        day->color = kTodayColor;
    }
    // Invoke takes the method by its name, so this string must stay the same as the registered
    // one.
    Invoke("PlayGetCoins", kCoinsDelay);
}

void DayItem::PlayGetCoins() {
    // Writes the amount even when hideMoney left it empty in Awake. SetToHasGet would clear it
    // again, so ShowClaimed is called directly.
    if (money) money->text = "+" + std::to_string(coins);
    ShowClaimed();
    if (showAnimator) showAnimator->SetTrigger("GetCoins");
    PlaySound();
}

void DayItem::PlaySound() {
    if (source_) source_->Play();
}
