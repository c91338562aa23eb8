/*
 * Holds one listener on the static reward event between OnEnable and OnDisable and passes each
 * total on to the scene event.
 */
#include "promotion/ui/QuelixOfferWallRewardRegister.h"

#include "promotion/core/QuelixDebug.h"
#include "promotion/ui/QuelixOfferWallList.h"

ENGINE_REGISTER(QuelixOfferWallRewardRegister) {
    t.Field("OnOfferWallRewardEvent", &QuelixOfferWallRewardRegister::OnOfferWallRewardEvent);
}

void QuelixOfferWallRewardRegister::OnEnable() {
    // A nonzero id means already registered; a second listener would forward each reward twice.
    if (listenerId) return;
    engine::Ref<QuelixOfferWallRewardRegister> self(this);
    listenerId = QuelixOfferWallList::OnOfferWallReward.AddListener([self](int value) {
        // A raise already running may still hold this handler after OnDisable, so the reference is
        // tested first.
        if (self) self->ReceiveOfferReward(value);
    });
}

void QuelixOfferWallRewardRegister::OnDisable() {
    if (!listenerId) return;
    QuelixOfferWallList::OnOfferWallReward.RemoveListener(listenerId);
    listenerId = 0;
}

void QuelixOfferWallRewardRegister::ReceiveOfferReward(int value) {
    QuelixDebug::Log(gameObject().name + ".ReceiveOfferReward. value:(" + std::to_string(value) + ")");
    OnOfferWallRewardEvent.Invoke(value);
}
