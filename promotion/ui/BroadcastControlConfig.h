#pragma once
// The show and close clock of the broadcast panels that accept the same kinds of broadcast, in
// the same order: closing one panel closes them all and they come back together. Its times are
// scaled time, so the clock stands still while the game is paused.
#include <memory>
#include <vector>

#include "promotion/core/QuelixTypes.h"

class BroadcastControlConfig {
public:
    using Ptr = std::shared_ptr<BroadcastControlConfig>;

    std::vector<QuelixBroadcastType> requireTypes;
    bool inShowState = false;
    bool isFirstTimeShow = false;
    float lastShowTime = -1;   // -1 until the first show
    float lastCloseTime = -1;  // -1 until the first close
    bool hasShowCloseButton = false;

    static float nowTime();
    // Same length and the same kinds in the same order; two empty lists match.
    bool CheckIfMatchType(const std::vector<QuelixBroadcastType>& types) const { return requireTypes == types; }
    void ChangeToState(bool showFlag);

    // Every clock of the run, shared by all panels across scene changes; a new run starts empty.
    static std::vector<Ptr>& configs();
};
