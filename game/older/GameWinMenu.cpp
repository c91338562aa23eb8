/*
 * Turns the seconds left into stars, plays them one after another and stores the grade if it beats
 * the old one. Start schedules the whole sequence up front with delays, so the star pops, their
 * sounds and ShowButton do not call one another. The buttons then lead to a retry, the next level,
 * the level choice or the start screen.
 */
#include "game/older/GameWinMenu.h"

#include "engine/store/Prefs.h"
#include "engine/tween/HashTween.h"
#include "game/flow/GameData.h"
#include "game/older/OlderScreens.h"

ENGINE_REGISTER(GameWinMenu) {
    t.Field("s1", &GameWinMenu::s1);
    t.Field("s2", &GameWinMenu::s2);
    t.Field("s3", &GameWinMenu::s3);
    t.Field("nextButton", &GameWinMenu::nextButton);
    t.Field("backButton", &GameWinMenu::backButton);
    t.Field("resetButton", &GameWinMenu::resetButton);
    t.Field("chooseButton", &GameWinMenu::chooseButton);
    t.Field("showtime", &GameWinMenu::showtime);
    t.Field("starSound", &GameWinMenu::starSound);
    t.Field("winSound", &GameWinMenu::winSound);
    t.Method("ShowButton", &GameWinMenu::ShowButton);
    t.Method("Play1", &GameWinMenu::Play1);
    t.Method("Play2", &GameWinMenu::Play2);
    t.Method("Play3", &GameWinMenu::Play3);
    t.Method("OnNextLevel", &GameWinMenu::OnNextLevel);
}

using namespace engine;

namespace {
// Hidden by scale and not by deactivation, which lets Pop bring the object back with a scale tween
// alone.
void Hide(const Ref<SceneObject>& object) {
    if (object) object->transform().SetLocalScale({0, 0, 1});
}
void Hide(const Ref<UIItem>& button) {
    if (button) button->transform().SetLocalScale({0, 0, 1});
}
void Pop(SceneObject* object, float delay) {
    if (!object) return;
    HashTween::ScaleTo(*object, HashTween::Hash{{"scale", Vector3(1, 1, 1)},
                                                {"time", GameWinMenu::kPopSeconds},
                                                {"delay", delay},
                                                {"easetype", "easeOutBack"}});
}
}  // namespace

// Tests the highest limit first, so the limits must fall from gold to copper. With 20, 10 and 5, a
// time of 19.9 gives 2 and 4.9 gives 0; fractions count, unlike in the countdown text.
int GameWinMenu::Grade(float t, int gold, int silver, int copper) {
    if (t >= static_cast<float>(gold)) return 3;
    if (t >= static_cast<float>(silver)) return 2;
    if (t >= static_cast<float>(copper)) return 1;
    return 0;
}

std::string GameWinMenu::GradeKey() {
    return (GameData::isDebugVersioin ? "DebugLevel" : "Level") + std::to_string(GameData::currentLevel);
}

void GameWinMenu::OnEnable() {
    if (choose_ == 0) choose_ = older::Bind(chooseButton, [] { GameData::LoadChooseLevel(); });
    if (back_ == 0) back_ = older::Bind(backButton, [] { GameData::LoadStartSurface(); });
}

void GameWinMenu::OnDisable() {
    older::Unbind(chooseButton, choose_);
    older::Unbind(backButton, back_);
}

void GameWinMenu::Start() {
    Ref<GameWinMenu> self(this);
    older::Bind(resetButton, [] { older::Retry(); });
    older::Bind(nextButton, [self] {
        if (self) self->OnNextLevel();
    });
    for (const auto& star : {s1, s2, s3}) Hide(star);
    for (const auto& button : {nextButton, resetButton, backButton, chooseButton}) Hide(button);

    const int grade = Grade(GameData::gameTime, GameData::winGold, GameData::winGilver, GameData::winCopper);
    // With grade 2 the stars start at 0.8 and 1.6 s, showtime is 1.6 and the buttons follow at 2.6
    // s. With grade 0 no star is shown and the buttons come after 1 s.
    showtime = kStarInterval * static_cast<float>(grade);
    const Ref<SceneObject> stars[] = {s1, s2, s3};
    const char* plays[] = {"Play1", "Play2", "Play3"};
    for (int i = 0; i < grade; ++i) {
        const float at = kStarInterval * static_cast<float>(i + 1);
        // The pop and its sound are separate timers with the same delay, so a change to one must
        // be made to the other.
        Pop(stars[i].get(), at);
        Invoke(plays[i], at);
    }
    Invoke("ShowButton", showtime + kButtonsAfter);

    const std::string key = GradeKey();
    // The default -1 lies below the lowest grade, so a first win with 0 stars is stored too and
    // differs from a level never won. An equal or lower grade writes nothing.
    if (Prefs::GetInt(key, -1) < grade) Prefs::SetInt(key, grade);
}

void GameWinMenu::PlayStar(float pitch) {
    if (!GameData::isOnSound || !starSound) return;
    starSound->pitch = pitch;
    starSound->volume = GameData::soundValue;
    // Stops first so that a sound still playing from the previous star starts over at the new
    // pitch.
    starSound->Stop();
    starSound->Play();
}

// The pitch rises from star to star. Start picks these methods by name through its plays table.
void GameWinMenu::Play1() { PlayStar(1.0f); }
void GameWinMenu::Play2() { PlayStar(1.2f); }
void GameWinMenu::Play3() { PlayStar(1.6f); }

void GameWinMenu::ShowButton() {
    for (const auto& button : {nextButton, resetButton, backButton, chooseButton})
        if (button) Pop(&button->gameObject(), 0);
    // The win sound follows the music switch and volume, while the stars follow the sound switch
    // and volume.
    if (GameData::isOnBgm && winSound) {
        winSound->volume = GameData::bgmValue;
        winSound->Play();
    }
}

void GameWinMenu::OnNextLevel() {
    // GradeKey depends on currentLevel, so the grade has to be stored before this; Start has done
    // so. If totalLevel were 10, winning level 10 would make this 11 and open the level choice
    // instead.
    GameData::currentLevel += 1;
    if (GameData::currentLevel > GameData::totalLevel) {
        GameData::LoadChooseLevel();
        return;
    }
    GameData::InstantiateLoading();
    GameData::Reset();
    StartCoroutine(GameData::WaitAndLoadLevel(kNextLevelWait));
}
