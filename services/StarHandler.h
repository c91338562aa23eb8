#pragma once
// The rate-me prompt's star part: a row of stars that light up to the one under the pointer; a
// click on any of them sends the player to the rating page. Never switches the prompt off for
// good; maybe later only closes it. Each answer ends the prompt and closes the dialog.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Sprite.h"

class StarHandler : public engine::Component {
    ENGINE_COMPONENT(StarHandler, engine::Component)

public:
    std::string menuAnalyticsName = "rating";  // first word group of its analytics counters
    engine::Ref<engine::SceneObject> StarRoot;  // its children are the stars, in order
    engine::Sprite SelectedSprite;
    engine::Sprite UnselectedSprite;

    void StarClicked();
    void NeverClicked();
    void MaybeClicked();
    void HoverStar(int id);      // stars 0..id selected
    void HoverExitStar(int id);  // stars 0..id unselected
    void LogButtonClickEvent(const std::string& buttonType);

protected:
    void OnEnable() override;  // counts its display
    void Start() override;     // numbers the stars and hands them this handler

private:
    void ShowStars(int id, const engine::Sprite& sprite);
    void ClosePrompt();
};
