#pragma once
// The help screen of the main screen set (scene "Help"): a page with a close button back to the
// cover, and the shared more-games and social buttons.
#include "engine/core/Core.h"
#include "engine/sprite2d/UICollider.h"
#include "engine/sprite2d/UIItem.h"

class UI_Help : public engine::Component {
    ENGINE_COMPONENT(UI_Help, engine::Component)

public:
    engine::Ref<engine::UICollider> bg;  // touch blocker, as on the cover

    void CloseBtn(engine::Ref<engine::UIItem> item);  // back to "Conver"
    void PressMoreGamesBtn();
    void PressFbBtn();
    void PressTtBtn();

protected:
    void Start() override;  // blocker off, menu music
};
