/*
 * Forwards a pointer release, or a call by registered name, to the facade; without one it logs an
 * error and stops.
 */
#include "services/RatemeButton.h"

#include "services/SDKManager.h"

ENGINE_REGISTER(RatemeButton) {
    t.Method("ShowGameRatePage", [](RatemeButton&) { RatemeButton::ShowGameRatePage(); });
}

void RatemeButton::ShowGameRatePage() {
    auto facade = SDKManager::Instance();
    if (!facade) {
        engine::Log::Error("RatemeButton: there is no SDKManager to open the rating page");
        return;
    }
    facade->ShowGameRatePage();
}
