/*
 * Runs two kinds of level button over the same stored progress. Awake reads the level number from
 * the object's name, which must happen before OnEnable, because the unlock check there decides
 * whether a press handler is attached; Start then sets stars and lock. A press writes curLevel
 * into MyGameManager, raises the tap blocker, stops paging and leads to GotoLoadingScene. Level
 * may fade the vehicle pictures first, while Level_new01 goes there directly.
 */
#include "game/flow/screens/Level.h"

#include "engine/store/Prefs.h"
#include "engine/tween/PropTween.h"
#include "game/flow/screens/LevelSelectLayout.h"
#include "game/flow/screens/LevelSelectLookups.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/screens/SelectCars.h"

ENGINE_REGISTER(Level) {
    t.Field("levelIndexText", &Level::levelIndexText);
    t.Field("gameObjectNameStr", &Level::gameObjectNameStr);
    t.Field("levelIndex", &Level::levelIndex);
    t.Field("stars", &Level::stars);
    t.Field("lockSp", &Level::lockSp);
    t.Field("item", &Level::item);
    t.Method("PressLevelBtn", &Level::PressLevelBtn);
}

ENGINE_REGISTER(Level_new01) {
    t.Field("lockObj", &Level_new01::lockObj);
    t.Field("levelIndexText", &Level_new01::levelIndexText);
    t.Field("levelIndex", &Level_new01::levelIndex);
    t.Field("gainStars", &Level_new01::gainStars);
    t.Field("item", &Level_new01::item);
    t.Field("huiStar", &Level_new01::huiStar);
    t.Method("PressLevelBtn", &Level_new01::PressLevelBtn);
}

namespace {

using level_select::kClearWhite;

int Unlocked() { return engine::Prefs::GetInt(MyGameManager::levelStr, 0); }

// Level 1 is open even when nothing is stored and Unlocked gives 0; a stored 4 opens levels 1 to
// 4.
bool IsUnlocked(int level) { return level == 1 || Unlocked() >= level; }

// Hides through zero scale instead of deactivation, so the object stays active; showing sets the
// scale to one, whatever it was before.
void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->transform().SetLocalScale(shown ? engine::Vector3::one() : engine::Vector3::zero());
}

// Hides surplus stars and never shows one, so the pictures must start out visible: with 2 stars
// stored, indices 0 and 1 are left alone and index 2 is scaled to zero.
void ShowStars(const std::vector<engine::Ref<engine::SceneObject>>& stars, int level, const engine::Object* context) {
    const int shown =
        Level::ShownStars(engine::Prefs::GetInt(MyGameManager::levelGainStarStr + std::to_string(level), 0));
    // A short list is only reported; the loop below is bound by the list's real size, so it stays
    // in range.
    if (stars.size() < 3)
        engine::Log::Warning(
            "level " + std::to_string(level) + " has " + std::to_string(stars.size()) + " of its 3 star pictures",
            context);
    for (size_t i = 0; i < stars.size(); ++i)
        if (static_cast<int>(i) >= shown) SetShown(stars[i], false);
}

// The screen-wide blocker that stops further taps once a level is chosen.
bool ShowNotTouch() {
    auto blocker = engine::SceneObject::FindWithTag("notTouch");
    SetShown(blocker, true);
    return static_cast<bool>(blocker);
}

void FreezePaging() {
    if (SelectCars::instance) SelectCars::instance->isMove = true;
}

}  // namespace

// ---- Level -------------------------------------------------------------------------------------
int Level::NumberOfName(const engine::SceneObject& object) {
    // The length decides how many digits are read: "Level12" gives 12 and "Level120" gives 120. A
    // six-character "Level5" gives 0, so single-digit levels need a leading zero, as in "Level05".
    switch (object.name.size()) {
        case 7:
            return level_select::NumberFromName(object, 2);
        case 8:
            return level_select::NumberFromName(object, 3);
        default:
            return 0;
    }
}

int Level::ShownStars(int stored) {
    if (stored == 0 || stored == 1 || stored == 2) return stored;
    return 3;
}

void Level::Awake() {
    gameObjectNameStr = gameObject().name;
    levelIndex = NumberOfName(gameObject());
    if (levelIndexText) levelIndexText->text = std::to_string(levelIndex);
    item = GetComponent<engine::UIItem>();
}

void Level::OnEnable() {
    if (!item || !IsUnlocked(levelIndex)) return;
    engine::Ref<Level> self(this);
    listener_ = item->onClick.AddListener([self](engine::Ref<engine::UIItem>) {
        if (self) self->PressLevelBtn();
    });
    isHaveBtnEvent = true;
}

void Level::OnDisable() {
    // A locked button never received a handler, so listener_ holds no valid id for it; the flag
    // keeps the removal paired with a real addition.
    if (!isHaveBtnEvent) return;
    if (item) item->onClick.RemoveListener(listener_);
    isHaveBtnEvent = false;
}

void Level::Start() {
    ShowStars(stars, levelIndex, this);
    SetShown(lockSp, levelIndex != 1 && Unlocked() < levelIndex);
}

void Level::PressLevelBtn() {
    // The button goes dead before anything else happens, so a second tap cannot start a second
    // fade or load.
    if (item) item->SetEnabled(false);
    auto gm = MyGameManager::GetInstance();
    gm->curLevel = levelIndex;
    // A missing blocker is logged and the press still goes through.
    if (!ShowNotTouch()) engine::Log::Error("can't find notTouch with tag", this);
    FreezePaging();
    // The fade runs only when the picture has to change: with picture 2 shown, level 4 fades from
    // 2 to 4, while level 2 and level 6 load at once.
    if (levelIndex <= kPictureLevels && gm->curFiveCarIndex != levelIndex)
        CrossFadeAndLoad(gm->curFiveCarIndex, levelIndex);
    else
        gm->GotoLoadingScene();
}

void Level::CrossFadeAndLoad(int from, int to) {
    auto gm = MyGameManager::GetInstance();
    auto shown = level_select::Picture(gm->fiveCars, from, "the shown vehicle picture", this);
    auto next = level_select::Picture(gm->fiveCars, to, "the vehicle picture of level", this);
    auto shownSprite = shown ? level_select::FirstSprite(*shown) : engine::Ref<engine::SpriteRenderer>();
    auto nextSprite = next ? level_select::FirstSprite(*next) : engine::Ref<engine::SpriteRenderer>();
    // Stored before the sprites are checked, so the choice is kept even when the fade is skipped.
    engine::Prefs::SetInt("fiveCar", to);
    if (!shownSprite || !nextSprite) {
        // Without both pictures there is nothing to fade: the level loads at once.
        gm->GotoLoadingScene();
        return;
    }
    // The steps are chained by completion callbacks: the second fade starts when the first ends,
    // and the load when the second ends, about 2 s after the press.
    engine::PropTween::To(
        *shownSprite, kFadeSeconds, engine::PropParams().Prop("color", kClearWhite).OnComplete([nextSprite] {
            if (!nextSprite) return;
            engine::PropTween::To(*nextSprite, kFadeSeconds,
                                  engine::PropParams().Prop("color", engine::Color::white()).OnComplete([] {
                                      MyGameManager::GetInstance()->GotoLoadingScene();
                                  }));
        }));
}

// ---- Level_new01 -------------------------------------------------------------------------------
void Level_new01::Awake() {
    // Two digits are asked for whatever the name's length, unlike Level, which chooses between 2
    // and 3.
    levelIndex = level_select::NumberFromName(gameObject(), 2);
    if (levelIndexText) levelIndexText->text = std::to_string(levelIndex);
    item = GetComponent<engine::UIItem>();
    if (auto o = engine::SceneObject::Find("bg")) bg = o->GetComponent<engine::UICollider>();
}

void Level_new01::OnEnable() {
    if (!item || !IsUnlocked(levelIndex)) return;
    engine::Ref<Level_new01> self(this);
    listener_ = item->onClick.AddListener([self](engine::Ref<engine::UIItem>) {
        if (self) self->PressLevelBtn();
    });
    isHaveBtnEvent = true;
}

void Level_new01::OnDisable() {
    if (!isHaveBtnEvent) return;
    if (item) item->onClick.RemoveListener(listener_);
    isHaveBtnEvent = false;
}

void Level_new01::Start() {
    // The negation of IsUnlocked, so the picture agrees with the handler: with nothing stored,
    // level 2 shows its lock, hides its number and star backing, and takes no press.
    const bool locked = levelIndex != 1 && Unlocked() < levelIndex;
    if (lockObj) lockObj->SetActive(locked);
    if (huiStar) huiStar->SetActive(!locked);
    if (locked && levelIndexText) levelIndexText->gameObject().SetActive(false);
    ShowStars(gainStars, levelIndex, this);
}

void Level_new01::PressLevelBtn() {
    if (item) item->SetEnabled(false);
    auto gm = MyGameManager::GetInstance();
    gm->curLevel = levelIndex;
    if (!ShowNotTouch()) engine::Log::Error("can't find notTouch with tag", this);
    FreezePaging();
    gm->GotoLoadingScene();
    if (bg) bg->SetEnabled(true);
}
