/*
 * Passes a pointer-up on to the SDKManager facade; when there is no facade, it logs an error and
 * opens nothing.
 */
#include "services/FaceBookButton.h"

#include "services/SDKManager.h"

ENGINE_REGISTER(FaceBookButton) { t.Method("OnPointerUp", static_cast<void (FaceBookButton::*)()>(&FaceBookButton::OnPointerUp)); }

void FaceBookButton::OpenFacebook() {
    auto facade = SDKManager::Instance();
    if (!facade) {
        engine::Log::Error("OpenFacebook: there is no SDKManager");
        return;
    }
    facade->OpenFacebook();
}
