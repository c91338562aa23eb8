/*
 * Passes press and release of a UI item on to one flag of the game manager. The subscriptions live
 * only while the component is enabled.
 */
#include "game/play/machinery/UIItemTool01.h"

#include "game/flow/MyGameManager.h"

ENGINE_REGISTER(UIItemTool01) { t.Field("uiItem", &UIItemTool01::uiItem); }

using engine::Ref;
using engine::UIItem;

void UIItemTool01::Awake() {
    uiItem = GetComponent<UIItem>();
    if (!uiItem) engine::Log::Error("UIItemTool01: no UIItem on \"" + gameObject().name + "\"", this);
}

void UIItemTool01::OnEnable() {
    if (!uiItem) return;
    // The returned ids are kept because OnDisable needs them to remove exactly these two
    // listeners.
    down_ = uiItem->onDown.AddListener([](Ref<UIItem>) { MyGameManager::GetInstance()->SliderTouchIsActive = false; });
    release_ =
        uiItem->onRelease.AddListener([](Ref<UIItem>) { MyGameManager::GetInstance()->SliderTouchIsActive = true; });
}

void UIItemTool01::OnDisable() {
    if (!uiItem) return;
    uiItem->onDown.RemoveListener(down_);
    uiItem->onRelease.RemoveListener(release_);
}
