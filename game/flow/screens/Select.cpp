/*
 * Lights or dims the vehicle windows, shows the stored vehicle picture and fades it in and out by
 * colour tweens. Both components read the same preference in Start, through StoredPicture, and
 * remember the chosen picture, which their fades then work on. Select hides the other pictures by
 * making them transparent, Select02 by scaling them to zero. Start has to run before the fades,
 * since it sets the current picture and, in Select, the colour to fade to.
 */
#include "game/flow/screens/Select.h"

#include "engine/store/Prefs.h"
#include "engine/tween/PropTween.h"
#include "game/flow/screens/LevelSelectLayout.h"
#include "game/flow/screens/LevelSelectLookups.h"
#include "game/flow/MyGameManager.h"

ENGINE_REGISTER(Select) {
    t.Field("carIndex", &Select::carIndex);
    t.Field("oldColor", &Select::oldColor);
    t.Field("fiveCars", &Select::fiveCars);
    t.Field("fiveCarsCount", &Select::fiveCarsCount);
    t.Field("curFiveCar", &Select::curFiveCar);
    t.Method("FadeIn", &Select::FadeIn);
    t.Method("FadeOut", &Select::FadeOut);
}

ENGINE_REGISTER(Select02) {
    t.Field("oldColor", &Select02::oldColor);
    t.Field("fiveCars", &Select02::fiveCars);
    t.Field("curCar2Five", &Select02::curCar2Five);
    t.Field("fiveCarCount", &Select02::fiveCarCount);
    t.Field("curFiveCarIndex", &Select02::curFiveCarIndex);
    t.Method("FadeIn", &Select02::FadeIn);
    t.Method("FadeOut", &Select02::FadeOut);
    t.Method("MoveLeft", &Select02::MoveLeft);
    t.Method("MoveRight", &Select02::MoveRight);
    t.Method("MoveComplete", &Select02::MoveComplete);
}

namespace {

using level_select::FirstSprite;
using level_select::kClearWhite;

constexpr const char* kFiveCarKey = "fiveCar";

// "fiveCar" is set to 1 when missing; the picture it names, kept inside the list.
int StoredPicture(int count, const engine::Object* context) {
    // The default is written as well as used, so later readers of the key find 1 there.
    if (!engine::Prefs::HasKey(kFiveCarKey)) engine::Prefs::SetInt(kFiveCarKey, 1);
    return Select::ShownPicture(engine::Prefs::GetInt(kFiveCarKey, 1), count, context);
}

void ColorTo(const engine::Ref<engine::SpriteRenderer>& sprite, engine::Color color, float seconds) {
    // A missing sprite is skipped, which lets callers pass on the result of a failed lookup.
    if (sprite) engine::PropTween::To(*sprite, seconds, "color", color);
}

engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

// ---- Select ------------------------------------------------------------------------------------
int Select::ShownPicture(int stored, int count, const engine::Object* context) {
    // Stored values count from 1. An out-of-range value is replaced for display but not rewritten
    // in the preferences. A count of 0 also yields 1, so callers must rule out an empty list
    // before using the result as an index.
    if (stored >= 1 && stored <= count) return stored;
    engine::Log::Error("\"fiveCar\" holds " + std::to_string(stored) + ", outside the " + std::to_string(count) +
                           " vehicle pictures; showing picture 1",
                       context);
    return 1;
}

void Select::Start() {
    // The number is read from the last two characters of the object's name; a name without one
    // gives 0 and an error line.
    carIndex = level_select::NumberFromName(gameObject(), 2);
    const int unlocked = engine::Prefs::GetInt(MyGameManager::levelStr, 0);
    // Window 3 compares 3 * 5 - 5 = 10 with the stored level, so it lights from 11 on. Window 1
    // compares 0 and needs a stored level of at least 1.
    oldColor = carIndex * 5 - 5 < unlocked ? engine::Color::white() : kDim;
    if (auto sprite = FirstSprite(gameObject())) sprite->color = oldColor;

    // Windows without pictures stop here, so they don't overwrite the manager's list with an empty
    // one.
    if (fiveCars.empty()) return;
    fiveCarsCount = static_cast<int>(fiveCars.size());
    auto gm = MyGameManager::GetInstance();
    gm->fiveCars = fiveCars;
    const int shown = StoredPicture(fiveCarsCount, this);
    for (int i = 0; i < fiveCarsCount; ++i) {
        // The shown picture keeps the colour the scene gave it; missing entries are passed over.
        if (!fiveCars[static_cast<size_t>(i)] || i + 1 == shown) continue;
        if (auto sprite = FirstSprite(*fiveCars[static_cast<size_t>(i)])) sprite->color = kClearWhite;
    }
    // The subscript is valid because the list isn't empty and StoredPicture returned 1 to count.
    // The entry itself may still be missing, which the fades check for.
    curFiveCar = fiveCars[static_cast<size_t>(shown - 1)];
    gm->curFiveCarIndex = shown;
}

void Select::FadeIn() {
    if (!fiveCars.empty()) {
        auto sprite = curFiveCar ? FirstSprite(*curFiveCar) : engine::Ref<engine::SpriteRenderer>();
        // Set to transparent first, so the fade starts from nothing whatever the colour was
        // before.
        if (sprite) sprite->color = kClearWhite;
        ColorTo(sprite, engine::Color::white(), kFadeSeconds);
        return;
    }
    auto sprite = FirstSprite(gameObject());
    // Only alpha drops to 0. The tint stays that of oldColor, so a dim window fades in as dim,
    // without passing through another hue.
    if (sprite) sprite->color = WithAlpha(oldColor, 0);
    ColorTo(sprite, oldColor, kFadeSeconds);
}

void Select::FadeOut() {
    if (!fiveCars.empty()) {
        ColorTo(curFiveCar ? FirstSprite(*curFiveCar) : engine::Ref<engine::SpriteRenderer>(), kClearWhite,
                kFadeSeconds);
        return;
    }
    ColorTo(FirstSprite(gameObject()), WithAlpha(oldColor, 0), kFadeSeconds);
}

// ---- Select02 ----------------------------------------------------------------------------------
void Select02::Start() {
    if (fiveCars.empty()) return;
    fiveCarCount = static_cast<int>(fiveCars.size());
    const int shown = StoredPicture(fiveCarCount, this);
    for (int i = 0; i < fiveCarCount; ++i) {
        auto& picture = fiveCars[static_cast<size_t>(i)];
        if (!picture) continue;
        // Index 0 sits at x = 0, index 1 at 12.8 and index 2 at 25.6.
        picture->transform().SetPosition({level_select::kPageWidth * static_cast<float>(i), 0, 0});
        if (i + 1 != shown) picture->transform().SetLocalScale(engine::Vector3::zero());
    }
    curCar2Five = fiveCars[static_cast<size_t>(shown - 1)];
    curFiveCarIndex = shown;
}

void Select02::FadeIn() {
    if (fiveCars.empty()) return;
    // The strip's own sprite is made transparent at once, while the current picture is tweened
    // from whatever colour it has now.
    if (auto own = FirstSprite(gameObject())) own->color = WithAlpha(oldColor, 0);
    ColorTo(curCar2Five ? FirstSprite(*curCar2Five) : engine::Ref<engine::SpriteRenderer>(), oldColor,
            Select::kFadeSeconds);
}

void Select02::FadeOut() {
    if (fiveCars.empty()) return;
    ColorTo(curCar2Five ? FirstSprite(*curCar2Five) : engine::Ref<engine::SpriteRenderer>(), WithAlpha(oldColor, 0),
            Select::kFadeSeconds);
}

void Select02::MoveLeft() { Move(-level_select::kPageWidth); }
void Select02::MoveRight() { Move(level_select::kPageWidth); }

void Select02::Move(float dx) {
    // The callback runs a second later, so it holds a reference it can test instead of a bare
    // this.
    engine::Ref<Select02> self(this);
    // The flag after the vector makes the move relative: dx is added to the strip's present
    // position, not used as a target.
    engine::PropTween::To(transform(), 1,
                          engine::PropParams().Prop("position", engine::Vector3(dx, 0, 0), true).OnComplete([self] {
                              if (self) self->MoveComplete();
                          }));
}
