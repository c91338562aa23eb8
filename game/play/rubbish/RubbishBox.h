#pragma once
// The rubbish box's trigger: counts the colliders tagged "Rubbish" inside it and, once it holds
// the level's number of pieces, opens the win panel 0.5 s later. Each tagged collider counts, so
// a piece with two of them counts twice. Pieces that enter are listed in
// MyGameManager::collectRubbishes (and taken off when they leave), which fills the in-level
// rubbish bar against curLevelTotalNum.
#include <vector>

#include "engine/core/Core.h"

class RubbishBox : public engine::Component {
    ENGINE_COMPONENT(RubbishBox, engine::Component)

public:
    engine::Ref<engine::SceneObject> winObj;  // the win panel template
    std::vector<int> collectRubbishes = DefaultTable();  // pieces needed, by level - 1
    bool isShowWin = false;  // the win has been scheduled
    int num = 0;             // tagged colliders inside now (entries minus exits)

    static constexpr int kLevels = 30;
    static constexpr float kWinDelay = 0.5f;  // s, scaled
    static std::vector<int> DefaultTable();

    // Pieces level `level` needs. A level past the table's end logs an error once and takes its
    // last entry; below 1 the first; an empty table needs 1.
    int Needed(int level);
    void ShowWin();  // the win sequence, unless the level is already won or lost

protected:
    void Start() override;   // publishes the level's target to curLevelTotalNum
    void Update() override;  // schedules the win once enough pieces are inside
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool outOfTableLogged_ = false;
};
