#pragma once
// Watches the back key (Escape in the window) and opens the exit dialog from its template, after
// asking for an interstitial at the exit-dialog position; not in a loading scene, not while its
// dialog is open, and not over a house interstitial or a more-games screen.
#include "engine/core/Core.h"

class CheckExitGame : public engine::Component {
    ENGINE_COMPONENT(CheckExitGame, engine::Component)

public:
    bool showAdaBeforeDialog = true;                  // ask for the exit-dialog interstitial first
    engine::Ref<engine::SceneObject> exitGamePrefab;  // the dialog's template, carrying ExitGame
    engine::Ref<engine::SceneObject> exitGameInstance;  // the dialog opened last; empty once it is gone

protected:
    void Update() override;  // a missing template logs every frame
};
