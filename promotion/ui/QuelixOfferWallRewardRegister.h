#pragma once
// Forwards the offer wall's reward to an event bound in the scene, where the game grants it:
// a listener of QuelixOfferWallList::OnOfferWallReward while enabled.
#include "engine/core/Core.h"
#include "engine/core/Event.h"

class QuelixOfferWallRewardRegister : public engine::Component {
    ENGINE_COMPONENT(QuelixOfferWallRewardRegister, engine::Component)

public:
    engine::Event<int> OnOfferWallRewardEvent;  // the total reward of one claim

protected:
    void OnEnable() override;   // starts listening
    void OnDisable() override;  // stops listening

private:
    void ReceiveOfferReward(int value);
    int listenerId = 0;  // 0: not listening
};
