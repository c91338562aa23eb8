#pragma once
// A house-ad panel for a new game that falls back to the more-games screens. The panel created
// last is the one Show opens. The facade never holds a preloaded house-ad picture, so opening
// takes the not-ready path: the more-games screens, or the panel with its no-ready items.
// The new-game link opens through the device's URL gate; the link is also part of the click
// event's name.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "services/AnalyticsEvent.h"

class InterstitalHouseAdPanel : public AnalyticsEvent {
    ENGINE_COMPONENT(InterstitalHouseAdPanel, AnalyticsEvent)

public:
    static engine::Ref<InterstitalHouseAdPanel> instance;  // the panel created last

    engine::Ref<engine::SceneObject> itemRoot;  // the panel's own object
    std::string newGamePanelGameLink;           // the link the new-game button opens
    std::vector<engine::Ref<engine::SceneObject>> newGameReadyItems;
    std::vector<engine::Ref<engine::SceneObject>> newGameNoReadyItems;
    std::function<void()> onCloseCallback;  // run by the close button; kept for later closes
    bool initHide = true;                   // hide the panel on its first frame

    // Opens the registered panel. Neither the more-games path nor a missing panel runs
    // actionAfterClose.
    static void Show(const std::string& analyticsKeyWord, std::function<void()> actionAfterClose,
                     bool showMoreGamesWhileNoReady, bool showPublisherPage);
    void OnClickNewGame();
    void CloseNewGamesPanel();
    void TogglePanel(bool flag);  // clears initHide

    static void ToggleOjectActive(engine::SceneObject* obj, bool flag);
    static void ToggleOjectActive(const engine::Ref<engine::SceneObject>& obj, bool flag) {
        ToggleOjectActive(obj.get(), flag);
    }
    static void ToggleOjectActive(const std::vector<engine::Ref<engine::SceneObject>>* list, bool flag);

protected:
    void Awake() override;  // registers as instance
    void Start() override;  // hides itemRoot while initHide is still set

private:
    void Open(std::function<void()> actionAfterClose, bool showMoreGamesWhileNoReady, bool showPublisherPage);
};
