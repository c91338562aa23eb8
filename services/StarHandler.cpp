/*
 * Runs a rating prompt: Start binds the stars, hovering repaints them, and three answers end it.
 * Each answer logs its tap first, then does its own work, if any, and finishes in ClosePrompt. The
 * stars hold no chosen rating; a click on one opens the rating page whichever star it was.
 */
#include "services/StarHandler.h"

#include "engine/ui/Image.h"
#include "services/AnalyticsEvent.h"
#include "services/AppInfos.h"
#include "services/MessageBox.h"
#include "services/RatemeLevelHandler.h"
#include "services/SDKManager.h"
#include "services/StarButton.h"

ENGINE_REGISTER(StarHandler) {
    t.Field("menuAnalyticsName", &StarHandler::menuAnalyticsName);
    t.Field("StarRoot", &StarHandler::StarRoot);
    t.Field("SelectedSprite", &StarHandler::SelectedSprite);
    t.Field("UnselectedSprite", &StarHandler::UnselectedSprite);
    t.Method("StarClicked", &StarHandler::StarClicked);
    t.Method("NeverClicked", &StarHandler::NeverClicked);
    t.Method("MaybeClicked", &StarHandler::MaybeClicked);
    t.Method("HoverStar", &StarHandler::HoverStar);
    t.Method("HoverExitStar", &StarHandler::HoverExitStar);
    t.Method("LogButtonClickEvent", &StarHandler::LogButtonClickEvent);
}

void StarHandler::OnEnable() { AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}"); }

void StarHandler::Start() {
    if (!StarRoot) {
        engine::Log::Error("StarHandler: no StarRoot, so there are no stars to rate with", this);
        return;
    }
    int index = 0;
    for (auto* child : StarRoot->transform().children()) {
        if (auto star = child->gameObject().GetComponent<StarButton>()) {
            star->ID = index;
            star->Handler = engine::Ref<StarHandler>(this);
        }
        // Counts children without a StarButton too, because ShowStars uses ID as a position among
        // all children. If the second of three children has none, the others get 0 and 2.
        ++index;
    }
}

void StarHandler::ShowStars(int id, const engine::Sprite& sprite) {
    if (!StarRoot) return;
    const auto& children = StarRoot->transform().children();
    // The range includes id, so id 2 repaints children 0, 1 and 2; the size check stops an id past
    // the row, and children without an Image are skipped.
    for (int k = 0; k <= id && k < static_cast<int>(children.size()); ++k)
        if (auto image = children[static_cast<size_t>(k)]->gameObject().GetComponent<engine::Image>())
            image->sprite = sprite;
}

void StarHandler::HoverStar(int id) { ShowStars(id, SelectedSprite); }
void StarHandler::HoverExitStar(int id) { ShowStars(id, UnselectedSprite); }

void StarHandler::ClosePrompt() {
    // The level handler, when there is one, hears of the close before the message box is closed.
    if (auto rateme = RatemeLevelHandler::Instance()) rateme->OnRatemeDialogClose();
    MessageBox::CloseMessageBox();
}

void StarHandler::StarClicked() {
    LogButtonClickEvent("ok");
    if (auto facade = SDKManager::Instance())
        facade->ShowGameRatePage();
    else
        engine::Log::Error("StarHandler: there is no SDKManager to open the rating page", this);
    ClosePrompt();
}

void StarHandler::NeverClicked() {
    LogButtonClickEvent("never");
    // The facade is tested before its appInfos is read; if either is absent, the choice is not
    // stored, but the prompt still closes.
    if (auto facade = SDKManager::Instance(); facade && facade->appInfos)
        facade->appInfos->SetIsRatemeDisabled(true);
    else
        engine::Log::Error("StarHandler: there is no SDKManager with AppInfos to keep the prompt away", this);
    ClosePrompt();
}

// Stores nothing itself, unlike the "never" answer.
void StarHandler::MaybeClicked() {
    LogButtonClickEvent("maybelater");
    ClosePrompt();
}

void StarHandler::LogButtonClickEvent(const std::string& buttonType) {
    // With menuAnalyticsName "Rate", the "ok" answer logs "Rate ok tap times {0}".
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " " + buttonType + " tap times {0}");
}
