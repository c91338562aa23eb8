/*
 * Two flags are recomputed from QuelixOfferWallList's static checks in Awake and on every Update,
 * and SetButtonState then carries them over to the scene objects. The click methods keep no state
 * here and forward to the same static API, so the effect of a claim appears at the next check.
 */
#include "promotion/ui/QuelixOfferWallButton.h"

#include "promotion/ui/QuelixOfferWallList.h"

ENGINE_REGISTER(QuelixOfferWallButton) {
    t.Field("offerWallFlag", &QuelixOfferWallButton::offerWallFlag);
    t.Field("waitCliamStateFlag", &QuelixOfferWallButton::waitCliamStateFlag);
    t.Field("childRootItem", &QuelixOfferWallButton::childRootItem);
    t.Field("rootLayoutElement", &QuelixOfferWallButton::rootLayoutElement);
    t.Field("waitCliamRewardStateItems", &QuelixOfferWallButton::waitCliamRewardStateItems);
    t.Field("notWaitClaimRewardStateItems", &QuelixOfferWallButton::notWaitClaimRewardStateItems);
    // CheckButtonState has two overloads, so the lambda picks the one without an argument.
    t.Method("CheckButtonState", [](QuelixOfferWallButton& b) { b.CheckButtonState(); });
    t.Method("SetButtonState", &QuelixOfferWallButton::SetButtonState);
    t.Method("ShowOfferWall", &QuelixOfferWallButton::ShowOfferWall);
    t.Method("TryClaimOfferWallReward", &QuelixOfferWallButton::TryClaimOfferWallReward);
}

void QuelixOfferWallButton::Awake() { CheckButtonState(); }
void QuelixOfferWallButton::Update() { CheckButtonState(); }

void QuelixOfferWallButton::CheckButtonState() { CheckButtonState(false); }

void QuelixOfferWallButton::CheckButtonState(bool) {
    offerWallFlag = QuelixOfferWallList::CheckAllowOfferWallButton();
    // With true, the flag stays false while nobody listens to OnOfferWallReward, even if a clicked
    // game is installed, because a claim would then be refused.
    waitCliamStateFlag = QuelixOfferWallList::CheckNeedClaimReward(true);
    SetButtonState();
}

void QuelixOfferWallButton::SetButtonState() {
    if (childRootItem && childRootItem->activeSelf() != offerWallFlag) childRootItem->SetActive(offerWallFlag);
    SetIgnoreAutoLayout(rootLayoutElement.get(), !offerWallFlag);
    for (const auto& item : waitCliamRewardStateItems)
        if (item && item->activeSelf() != waitCliamStateFlag) item->SetActive(waitCliamStateFlag);
    // The mirror of the loop above: an active item is switched off while a claim waits. An object
    // placed in both lists would end in this loop's state.
    for (const auto& item : notWaitClaimRewardStateItems)
        if (item && item->activeSelf() == waitCliamStateFlag) item->SetActive(!waitCliamStateFlag);
}

void QuelixOfferWallButton::SetIgnoreAutoLayout(engine::LayoutElement* element, bool flag) {
    if (element && element->ignoreLayout != flag) element->ignoreLayout = flag;
}

void QuelixOfferWallButton::ShowOfferWall() { QuelixOfferWallList::ShowOfferWall(); }
void QuelixOfferWallButton::TryClaimOfferWallReward() { QuelixOfferWallList::TryClaimOfferWallReward(); }
