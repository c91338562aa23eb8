/*
 * Puts a claim's total into the message format, writes it to the text and then shows the root
 * object, skipping unset references.
 */
#include "promotion/ui/QuelixOfferWallRewardPanel.h"

ENGINE_REGISTER(QuelixOfferWallRewardPanel) {
    t.Field("rootItem", &QuelixOfferWallRewardPanel::rootItem);
    t.Field("rewardText", &QuelixOfferWallRewardPanel::rewardText);
    t.Field("format", &QuelixOfferWallRewardPanel::format);
    t.Method("ShowReward", &QuelixOfferWallRewardPanel::ShowReward);
    t.Method("Close", &QuelixOfferWallRewardPanel::Close);
}

void QuelixOfferWallRewardPanel::ShowReward(int totalReward) {
    std::string message = format;
    // Replaces the first {0} in a copy, so format stays reusable; a format without it is shown
    // unchanged.
    if (auto at = message.find("{0}"); at != std::string::npos)
        message.replace(at, 3, std::to_string(totalReward));
    if (rewardText) rewardText->text = message;
    if (rootItem) rootItem->SetActive(true);
}

void QuelixOfferWallRewardPanel::Close() {
    if (rootItem) rootItem->SetActive(false);
}
