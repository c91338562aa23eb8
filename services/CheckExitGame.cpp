/*
 * Polls the back key each frame and opens the exit dialog once a chain of guards has let the press
 * through.
 */
#include "services/CheckExitGame.h"

#include "engine/input/Input.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixMoreGamesList.h"
#include "services/SDKManager.h"

ENGINE_REGISTER(CheckExitGame) {
    t.Field("showAdaBeforeDialog", &CheckExitGame::showAdaBeforeDialog);
    t.Field("exitGamePrefab", &CheckExitGame::exitGamePrefab);
    t.Field("exitGameInstance", &CheckExitGame::exitGameInstance);
}

namespace {
bool PromotionOverlayShown() {
    // Without a manager, only the more-games list decides.
    if (auto manager = QuelixSystemManagers::Instance()) {
        if (manager->InShowingInterstitalTypeQuelixItem()) return true;
        if (manager->InShowingQuelixMoregames()) return true;
    }
    auto list = QuelixMoreGamesList::Instance();
    return list && list->InShowingQuelixMoregameList();
}
}  // namespace

void CheckExitGame::Update() {
    if (!exitGamePrefab) engine::Log::Error(gameObject().name + " --> Null ExitGame Prefab", &gameObject());
    if (!engine::Input::GetKeyDown(engine::kBackKey)) return;
    // Matches any scene name containing "Loading", with that exact case.
    if (engine::Scenes::ActiveSceneName().find("Loading") != std::string::npos) return;
    // A dialog already being destroyed counts as closed, so a new press need not wait until it is
    // gone.
    if (exitGameInstance && !exitGameInstance->IsDestroying()) return;
    if (PromotionOverlayShown()) return;
    if (showAdaBeforeDialog) SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::ExitDialog, false);
    // Instantiate needs the template; the error above only reports its absence and does not end
    // the update.
    if (!exitGamePrefab) return;
    exitGameInstance = engine::Instantiate(exitGamePrefab);
    if (exitGameInstance) exitGameInstance->name = "ExitGame";
}
