/*
 * Keeps a running count of tagged colliders from the enter and exit events and polls it in Update
 * against the current level's entry in the table. Start publishes the same entry through Needed,
 * so the progress target and the win test agree. Reaching the count sets a flag and schedules
 * ShowWin, which asks the parking score code to begin the win before it opens the panel. The list
 * of pieces lives in the game manager and changes in step with the count.
 */
#include "game/play/rubbish/RubbishBox.h"

#include <algorithm>
#include <string>

#include "engine/physics/Collider.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySoundManager.h"
#include "game/play/level/UI_Game.h"
#include "game/play/parking/ParkingScore.h"

ENGINE_REGISTER(RubbishBox) {
    t.Field("winObj", &RubbishBox::winObj);
    t.Field("collectRubbishes", &RubbishBox::collectRubbishes);
    t.Field("isShowWin", &RubbishBox::isShowWin);
    t.Field("num", &RubbishBox::num);
    t.Method("ShowWin", &RubbishBox::ShowWin);
}

std::vector<int> RubbishBox::DefaultTable() {
    // Levels 1, 2-3, 4-6, 7-11, 12-16, 17-22, 23-29, 30.
    std::vector<int> table;
    const int upTo[] = {1, 3, 6, 11, 16, 22, 29, 30};
    const int pieces[] = {1, 2, 3, 4, 5, 6, 7, 10};
    // One step of row per level is enough because the bounds rise strictly. Level 7 passes upTo[2]
    // = 6, so row goes from 2 to 3 and the level needs 4 pieces. The last bound equals kLevels,
    // which keeps row inside both arrays.
    for (int level = 1, row = 0; level <= kLevels; ++level) {
        if (level > upTo[row]) ++row;
        table.push_back(pieces[row]);
    }
    return table;
}

int RubbishBox::Needed(int level) {
    if (collectRubbishes.empty()) {
        // Update calls this on each frame until the win is scheduled, so the flag keeps the log
        // from filling. Both error cases share it: whichever comes first silences the other.
        if (!outOfTableLogged_) engine::Log::Error("RubbishBox: the table of pieces is empty; 1 piece wins", this);
        outOfTableLogged_ = true;
        return 1;
    }
    const int count = static_cast<int>(collectRubbishes.size());
    if (level > count || level < 1) {
        if (!outOfTableLogged_)
            engine::Log::Error("RubbishBox: level " + std::to_string(level) + " is outside the table of " +
                                   std::to_string(count) + " levels; using its " +
                                   (level < 1 ? "first" : "last") + " entry",
                               this);
        outOfTableLogged_ = true;
        return level < 1 ? collectRubbishes.front() : collectRubbishes.back();
    }
    // Levels count from 1 and the vector from 0: level 4 reads index 3.
    return collectRubbishes[level - 1];
}

void RubbishBox::Start() {
    auto gm = MyGameManager::GetInstance();
    gm->curLevelTotalNum = Needed(gm->curLevel);
}

void RubbishBox::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Rubbish")) return;
    ++num;
    engine::Log::Info(other.gameObject().name, this);
    MyGameManager::GetInstance()->collectRubbishes.emplace_back(&other.gameObject());
}

void RubbishBox::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Rubbish")) return;
    --num;
    // One entry per counted collider: a piece with two colliders is listed twice.
    auto& list = MyGameManager::GetInstance()->collectRubbishes;
    // Erases a single entry, matching the single decrement above. A piece listed twice stays
    // listed until its second collider leaves.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const engine::Ref<engine::SceneObject>& o) { return o.get() == &other.gameObject(); });
    if (it != list.end()) list.erase(it);
}

void RubbishBox::Update() {
    if (isShowWin) return;
    if (num >= Needed(MyGameManager::GetInstance()->curLevel)) {
        // Set before the delay starts, so later frames do not schedule a second win. A piece that
        // leaves during the delay does not cancel it, since ShowWin does not look at num again.
        isShowWin = true;
        Invoke("ShowWin", kWinDelay);
    }
}

void RubbishBox::ShowWin() {
    auto screen = UI_Game::instance;
    // Without a screen the win still begins, just with no bar parts handed over.
    const bool begun = screen ? parking::BeginWin({&screen->progressBar, &screen->p_bg, &screen->p_img}, this)
                              : parking::BeginWin({}, this);
    if (begun) parking::OpenWinPanel(winObj, "RubbishBox", this);
}
