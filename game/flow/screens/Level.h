#pragma once
// A level button of the level select. Its number comes from its object's name; it is clickable
// only when its level is unlocked at the moment it is enabled. It shows the level's best stars
// and a lock. Pressing it stores the level, freezes the page scroller and goes through "Loading"
// to "City"; for levels 1 to 5 (Level only) the vehicle picture first cross-fades to the level's
// vehicle, 1 s out and 1 s in.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteRenderer.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"

class Level : public engine::Component {
    ENGINE_COMPONENT(Level, engine::Component)

public:
    engine::Ref<engine::TextMesh> levelIndexText;         // shows the number
    std::string gameObjectNameStr;                        // the button object's name
    int levelIndex = 0;                                   // the level number, 0 until set
    std::vector<engine::Ref<engine::SceneObject>> stars;  // first to third star picture
    engine::Ref<engine::SceneObject> lockSp;
    engine::Ref<engine::UIItem> item;
    bool isHaveBtnEvent = false;

    static constexpr float kFadeSeconds = 1;
    static constexpr int kPictureLevels = 5;  // levels with their own vehicle picture

    void PressLevelBtn();

    // The number a button object's name carries: 7 characters end in 2 digits, 8 in 3, other
    // lengths give 0.
    static int NumberOfName(const engine::SceneObject& object);
    // How many stars a stored value shows: 0, 1 and 2 as they are, any other value all three.
    static int ShownStars(int stored);

protected:
    void Awake() override;      // number and label
    void OnEnable() override;   // click handler when unlocked
    void OnDisable() override;  // handler removed
    void Start() override;      // stars and lock

private:
    void CrossFadeAndLoad(int from, int to);
    int listener_ = 0;
};

class Level_new01 : public engine::Component {
    ENGINE_COMPONENT(Level_new01, engine::Component)

public:
    engine::Ref<engine::SceneObject> lockObj;
    engine::Ref<engine::TextMesh> levelIndexText;
    int levelIndex = 0;
    std::vector<engine::Ref<engine::SceneObject>> gainStars;
    engine::Ref<engine::UIItem> item;
    engine::Ref<engine::UICollider> bg;        // of the object named "bg"
    engine::Ref<engine::SceneObject> huiStar;  // the star row backing
    bool isHaveBtnEvent = false;

    void PressLevelBtn();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    int listener_ = 0;
};
