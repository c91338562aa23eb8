/*
 * Passes a button release on to the SDKManager facade, or logs an error when there is none.
 */
#include "services/TwitterButton.h"

#include "services/SDKManager.h"

// The cast picks the overload without arguments; the bare name would be ambiguous.
ENGINE_REGISTER(TwitterButton) { t.Method("OnPointerUp", static_cast<void (TwitterButton::*)()>(&TwitterButton::OnPointerUp)); }

void TwitterButton::OpenTwitter() {
    auto facade = SDKManager::Instance();
    if (!facade) {
        engine::Log::Error("OpenTwitter: there is no SDKManager");
        return;
    }
    facade->OpenTwitter();
}
