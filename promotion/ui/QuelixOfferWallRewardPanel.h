#pragma once
// What the game grants for an offer-wall claim: a panel announcing the total, bound in the scene
// to the reward register's event. Closed by its own button.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Text.h"

class QuelixOfferWallRewardPanel : public engine::Component {
    ENGINE_COMPONENT(QuelixOfferWallRewardPanel, engine::Component)

public:
    engine::Ref<engine::SceneObject> rootItem;  // shown by a reward, hidden by Close
    engine::Ref<engine::Text> rewardText;
    std::string format = "Offer Wall Reward ({0})";  // {0}: the total reward

    void ShowReward(int totalReward);
    void Close();
};
