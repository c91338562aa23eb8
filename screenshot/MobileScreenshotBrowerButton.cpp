/*
 * Keeps the count of unseen pictures in memory and in the preferences, and shows it on the
 * registered badge. Changes go through the static FreshElementCount, which clamps, stores and then
 * redraws the badge if there is one, so counting also works without a badge. Clicks are passed on
 * to the screenshot manager.
 */
#include "screenshot/MobileScreenshotBrowerButton.h"

#include <algorithm>

#include "engine/store/Prefs.h"
#include "engine/tween/TypedTween.h"
#include "engine/ui/Selectable.h"
#include "screenshot/MobileScreenshotManager.h"

using namespace engine;

ENGINE_REGISTER(MobileScreenshotBrowerButton) {
    t.Field("dotFlag", &MobileScreenshotBrowerButton::dotFlag);
    t.Field("targetElementCountText", &MobileScreenshotBrowerButton::targetElementCountText);
    t.Field("rootTransform", &MobileScreenshotBrowerButton::rootTransform);
    t.Method("ShowScreenshotBrowser", &MobileScreenshotBrowerButton::ShowScreenshotBrowser);
    t.Method("ShowScreenshotBrowserWithIndex", &MobileScreenshotBrowerButton::ShowScreenshotBrowserWithIndex);
}

int MobileScreenshotBrowerButton::elementCount = 0;

namespace {

Ref<MobileScreenshotBrowerButton> registered;
bool countLoaded = false;

class BadgeRunState : public System {
public:
    // Puts the shared state back to its starting values, so no badge or count in memory carries
    // over; the stored count is untouched and is read again on the next use.
    BadgeRunState() {
        registered.Reset();
        MobileScreenshotBrowerButton::elementCount = 0;
        countLoaded = false;
    }
};

}  // namespace

ENGINE_SYSTEM(BadgeRunState, 100);

Ref<MobileScreenshotBrowerButton> MobileScreenshotBrowerButton::Instance() { return registered; }

int MobileScreenshotBrowerButton::Count() {
    // Without this, a run with no badge would count from 0 and store 1 over the stored count.
    if (!countLoaded) {
        countLoaded = true;
        elementCount = std::max(0, GetElementCount());
    }
    return elementCount;
}

int MobileScreenshotBrowerButton::GetElementCount() { return Prefs::GetInt(kElementCountKey, 0); }

void MobileScreenshotBrowerButton::SetElementCount(int n) { Prefs::SetInt(kElementCountKey, n); }

// Goes through Count so the stored number is loaded first: with 4 stored and nothing read yet,
// adding 1 gives 5.
void MobileScreenshotBrowerButton::AddElementCount(int n) { FreshElementCount(Count() + n); }

void MobileScreenshotBrowerButton::ClearElementCount() { FreshElementCount(0); }

void MobileScreenshotBrowerButton::FreshElementCount(int n) {
    // Marks the new number as current, so a later Count does not read the store over it.
    countLoaded = true;
    elementCount = std::max(0, n);
    SetElementCount(elementCount);
    if (registered) registered->FreshElementCount(false);
}

void MobileScreenshotBrowerButton::Start() {
    registered = Ref<MobileScreenshotBrowerButton>(this);
    if (!rootTransform) rootTransform = GetComponent<RectTransform>();
    if (auto button = GetComponent<Button>()) {
        Ref<MobileScreenshotBrowerButton> self(this);
        button->onClick.AddListener([self] {
            if (self) self->ShowScreenshotBrowser();
        });
    }
    countLoaded = true;
    elementCount = std::max(0, GetElementCount());
    // The bool argument picks the member overload, which only redraws; an int would pick the
    // static one, which also stores.
    FreshElementCount(true);
}

void MobileScreenshotBrowerButton::OnReset() { rootTransform = GetComponent<RectTransform>(); }

void MobileScreenshotBrowerButton::FreshElementCount(bool withoutTween) {
    if (targetElementCountText) targetElementCountText->text = std::to_string(elementCount);
    if (!dotFlag) return;
    Transform& dot = *dotFlag;
    if (withoutTween) {
        tw::Kill(dot);
        dot.SetLocalScale(elementCount == 0 ? Vector3(0, 0, 0) : Vector3(1, 1, 1));
        return;
    }
    // Compares with exactly 1, so a dot caught in the middle of a tween counts as not there yet
    // and grows back to 1. Only a dot at rest pulses, to 1.2 and back in 0.4 s.
    const bool atOne = dot.localScale() == Vector3(1, 1, 1);
    tw::Kill(dot);
    if (elementCount == 0)
        tw::Scale(dot, 0.0f, 0.2f).SetUpdate(true);
    else if (!atOne)
        tw::Scale(dot, 1.0f, 0.5f).SetEase(Ease::OutBack).SetUpdate(true);
    else
        tw::Scale(dot, 1.2f, 0.2f).SetLoops(2, LoopType::Yoyo).SetUpdate(true);
}

void MobileScreenshotBrowerButton::ShowScreenshotBrowser() {
    if (auto manager = MobileScreenshotManager::Instance()) manager->Show(0);
}

void MobileScreenshotBrowerButton::ShowScreenshotBrowserWithIndex() {
    // Count loads the stored number if needed, so the index is right even before a badge has
    // started.
    const int index = Count();
    if (auto manager = MobileScreenshotManager::Instance()) manager->Show(index);
}
