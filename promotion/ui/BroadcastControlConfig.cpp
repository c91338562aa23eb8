#include "promotion/ui/BroadcastControlConfig.h"

#include "engine/core/Core.h"

namespace {
std::vector<BroadcastControlConfig::Ptr> shared;

// A new engine is a new run: the clocks of an earlier one are gone.
class BroadcastControlConfigRunState : public engine::System {
public:
    BroadcastControlConfigRunState() { shared.clear(); }
};
ENGINE_SYSTEM(BroadcastControlConfigRunState, 104);
}  // namespace

std::vector<BroadcastControlConfig::Ptr>& BroadcastControlConfig::configs() { return shared; }

float BroadcastControlConfig::nowTime() { return engine::Time::time(); }

void BroadcastControlConfig::ChangeToState(bool showFlag) {
    inShowState = showFlag;
    if (showFlag) {
        isFirstTimeShow = lastShowTime < 0;
        lastShowTime = nowTime();
        hasShowCloseButton = false;
    } else {
        lastCloseTime = nowTime();
    }
}
