/*
 * Turns a stored grade into the look of a level button, and a click into a level load. OnEnable
 * takes the number from the object's name, reads the grade and sets lock, stars and click binding
 * from it; OnDisable drops the binding so that the next enable can bind again. Both share
 * listener_, where nonzero means a click is bound.
 */
#include "game/older/LevelButtonControl.h"

#include <charconv>

#include "engine/store/Prefs.h"
#include "game/flow/GameData.h"
#include "game/older/OlderScreens.h"

ENGINE_REGISTER(LevelButtonControl) {
    t.Field("level", &LevelButtonControl::level);
    t.Field("grade", &LevelButtonControl::grade);
    t.Field("button", &LevelButtonControl::button);
    t.Field("lockLevel", &LevelButtonControl::lockLevel);
    t.Field("star1", &LevelButtonControl::star1);
    t.Field("star2", &LevelButtonControl::star2);
    t.Field("star3", &LevelButtonControl::star3);
    t.Method("LoadLevel", &LevelButtonControl::LoadLevel);
}

// The rest of the name must be one whole integer: "abcdefg12" gives 12, while "abcdefg12a", a bare
// prefix or a number too large for int gives false. out is written only on success, so level keeps
// its old value otherwise.
bool LevelButtonControl::LevelOfName(const std::string& name, int& out) {
    if (name.size() <= kPrefixLength) return false;
    const char* first = name.data() + kPrefixLength;
    const char* last = name.data() + name.size();
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return false;
    out = value;
    return true;
}

void LevelButtonControl::BindClick() {
    if (listener_ != 0) return;
    engine::Ref<LevelButtonControl> self(this);
    listener_ = older::Bind(button, [self] {
        if (self) self->LoadLevel();
    });
}

void LevelButtonControl::ShowLock(bool shown) {
    if (lockLevel) lockLevel->gameObject().SetActive(shown);
}

void LevelButtonControl::ShowStars(int lit) {
    const engine::Ref<engine::SpriteRenderer> stars[] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->SetSprite(i < lit ? "LightStar" : "DarkStar");
}

void LevelButtonControl::OnEnable() {
    if (!LevelOfName(gameObject().name, level)) {
        engine::Log::Error("LevelButtonControl: no level number after the " + std::to_string(kPrefixLength) +
                               "-character prefix of \"" + gameObject().name + "\"; the button stays as it is",
                           this);
        return;
    }
    const std::string prefix = GameData::isDebugVersioin ? "DebugLevel" : "Level";
    grade = engine::Prefs::GetInt(prefix + std::to_string(level), -1);
    if (grade >= 0 && grade <= 3) {
        ShowLock(false);
        ShowStars(grade);
        BindClick();
    } else if (grade == -1) {
        ShowStars(0);
        // Level 5 without a grade opens if "Level4" holds 1 or more; a missing entry reads as -1
        // and keeps it locked. Level 1 has no predecessor to ask.
        const bool open = level == 1 || engine::Prefs::GetInt("Level" + std::to_string(level - 1), -1) >= 1;
        ShowLock(!open);
        if (open) BindClick();
        if (button) button->SetEnabled(open);
    }
    // Must come last, since the branches above may have locked or disabled the button. BindClick
    // may run here a second time; its listener_ test then makes it do nothing.
    if (GameData::isDebugVersioin) {
        ShowLock(false);
        if (button) button->SetEnabled(true);
        BindClick();
    }
}

void LevelButtonControl::OnDisable() { older::Unbind(button, listener_); }

void LevelButtonControl::LoadLevel() {
    GameData::currentLevel = level;
    GameData::InstantiateLoading();
    StartCoroutine(GameData::WaitAndLoadLevel(kLoadDelay));
}
