#pragma once
// The level select's vehicle windows. A window (Select) is lit once a level above 5 x (N - 1) is
// unlocked, N being the number its object's name ends in; the one window holding the five vehicle
// pictures shows the picture stored under "fiveCar" and hands them to MyGameManager. Select02 is
// a strip of the same pictures, 12.8 units apart.
#include <vector>

#include "engine/core/Core.h"
#include "engine/sprite2d/SpriteRenderer.h"

class Select : public engine::Component {
    ENGINE_COMPONENT(Select, engine::Component)

public:
    int carIndex = 0;                                        // the window number, from 1
    engine::Color oldColor;                                  // lit or dim
    std::vector<engine::Ref<engine::SceneObject>> fiveCars;  // only on one window
    int fiveCarsCount = 0;
    engine::Ref<engine::SceneObject> curFiveCar;  // the picture shown

    static inline const engine::Color kDim{0.23f, 0.23f, 0.23f, 0.65f};
    static constexpr float kFadeSeconds = 1;

    void FadeIn();
    void FadeOut();

    // The picture a stored "fiveCar" value shows: itself within 1 .. count, else 1 (logged).
    static int ShownPicture(int stored, int count, const engine::Object* context);

protected:
    void Start() override;
};

class Select02 : public engine::Component {
    ENGINE_COMPONENT(Select02, engine::Component)

public:
    engine::Color oldColor;  // all zero unless the scene sets it
    std::vector<engine::Ref<engine::SceneObject>> fiveCars;
    engine::Ref<engine::SceneObject> curCar2Five;
    int fiveCarCount = 0;
    int curFiveCarIndex = 0;  // from 1

    void FadeIn();
    void FadeOut();
    void MoveLeft();
    void MoveRight();
    void MoveComplete() {}

protected:
    void Start() override;

private:
    void Move(float dx);
};
