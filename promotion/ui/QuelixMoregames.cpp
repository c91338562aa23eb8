/*
 * Switches between tab windows by sliding them past three marker positions. Start places the
 * initial tab without a slide, and a button press later reaches ChangeToTap through OnTapClick.
 * ChangeToTap finishes running slides, then starts one slide out and one in. shownIndex_ tells
 * which entry of taps is shown, while currentTap is only a copy of it.
 */
#include "promotion/ui/QuelixMoregames.h"

#include "engine/core/Serde.h"
#include "engine/ui/UITweens.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixItem.h"

ENGINE_REGISTER_RECORD(QuelixMoregamesTap) {
    t.Field("tapIndex", &QuelixMoregamesTap::tapIndex);
    t.Field("disactiveInHide", &QuelixMoregamesTap::disactiveInHide);
    t.Field("tapButton", &QuelixMoregamesTap::tapButton);
    t.Field("tapWindow", &QuelixMoregamesTap::tapWindow);
    t.Field("scrollList", &QuelixMoregamesTap::scrollList);
}

ENGINE_REGISTER(QuelixMoregames) {
    t.Field("destroyToClose", &QuelixMoregames::destroyToClose);
    t.Field("hideTweenType", &QuelixMoregames::hideTweenType);
    t.Field("showTweenType", &QuelixMoregames::showTweenType);
    t.Field("tweenDuration", &QuelixMoregames::tweenDuration);
    t.Field("leftSideHideTransform", &QuelixMoregames::leftSideHideTransform);
    t.Field("centerShowTransform", &QuelixMoregames::centerShowTransform);
    t.Field("rightSideHideTransform", &QuelixMoregames::rightSideHideTransform);
    t.Field("currentTap", &QuelixMoregames::currentTap);
    t.Field("taps", &QuelixMoregames::taps);
    t.Method("OnTapClick", &QuelixMoregames::OnTapClick);
    t.Method("Close", &QuelixMoregames::Close);
    t.Method("CaculateScrollContentSize", &QuelixMoregames::CaculateScrollContentSize);
}

namespace {

// Every run: the promotion manager opens the window through this hook.
class QuelixMoregamesRunState : public engine::System {
public:
    QuelixMoregamesRunState() {
        // The caller holds the window as a plain Component, so the reference is converted for
        // CheckAndCreate and the result is written back for the caller to keep.
        QuelixSystemManagers::showQuelixMoregames = [](engine::Ref<engine::Component>& current) {
            engine::Ref<QuelixMoregames> window = current.As<QuelixMoregames>();
            QuelixItem::CheckAndCreate(window, true);
            current = window;
        };
    }
};

}  // namespace

ENGINE_SYSTEM(QuelixMoregamesRunState, 111);

// Compares button addresses and returns a pointer into taps, which is valid only until the vector
// is resized or reassigned.
QuelixMoregamesTap* QuelixMoregamesTap::GetTapByButton(std::vector<QuelixMoregamesTap>& taps,
                                                      const QuelixMoregameTapButton* tapButton) {
    for (auto& tap : taps)
        if (tap.tapButton.get() == tapButton) return &tap;
    return nullptr;
}

void QuelixMoregames::InitTapWindows() {
    if (taps.empty()) {
        engine::Log::Error("Error Tap Window Count", this);
        return;
    }
    QuelixMoregamesTap* initial = nullptr;
    // A null button would match the first tab that has none, so the lookup runs only when
    // currentTap names a button.
    if (currentTap.tapButton) initial = QuelixMoregamesTap::GetTapByButton(taps, currentTap.tapButton.get());
    InitTapWindows(initial ? initial : &taps.front());
}

void QuelixMoregames::InitTapWindows(QuelixMoregamesTap* initTap) {
    for (auto& tap : taps) {
        if (&tap == initTap || !tap.tapWindow) continue;
        tap.tapWindow->SetAnchoredPosition(leftSideHidePosition());
        if (tap.disactiveInHide) tap.tapWindow->gameObject().SetActive(false);
    }
    ChangeToTap(initTap, true);
}

// Asking for the tab already shown refreshes its scroll size and the currentTap copy, then stops
// without a slide. The previous tab must be read before shownIndex_ is overwritten.
void QuelixMoregames::ChangeToTap(QuelixMoregamesTap* nextTap, bool withoutTween) {
    if (!nextTap) return;
    nextTap->CaculateScrollContentSize();
    QuelixMoregamesTap* previous = shownTap();
    // A tab from outside taps gets index -1, so shownTap then returns none; the third entry of
    // taps gets index 2.
    const bool inTaps = !taps.empty() && nextTap >= taps.data() && nextTap < taps.data() + taps.size();
    shownIndex_ = inTaps ? static_cast<int>(nextTap - taps.data()) : -1;
    currentTap = *nextTap;
    if (previous == nextTap) return;
    for (auto& tap : taps) tap.SetButtonStateView(tap.tapButton == nextTap->tapButton);
    // Must come before the new window is activated: if that window was still sliding out,
    // completing its slide deactivates it, and the activation below then brings it back.
    FinishWindowTweening();
    if (nextTap->tapWindow) {
        nextTap->tapWindow->transform().SetAsLastSibling();
        nextTap->tapWindow->gameObject().SetActive(true);
    }
    if (withoutTween) {
        if (previous && previous->tapWindow) {
            previous->tapWindow->SetAnchoredPosition(leftSideHidePosition());
            if (previous->disactiveInHide) previous->tapWindow->gameObject().SetActive(false);
        }
        if (nextTap->tapWindow) nextTap->tapWindow->SetAnchoredPosition(centerShowPosition());
        return;
    }
    // Going from tapIndex 0 to 2 moves the old window out to the left and brings the new one in
    // from the right; going from 2 to 0 reverses both. Equal indexes count as forward.
    const bool forward = !previous || nextTap->tapIndex >= previous->tapIndex;
    if (previous)
        TweenTap(previous, centerShowPosition(), forward ? leftSideHidePosition() : rightSideHidePosition(),
                 hideTweenType, previous->disactiveInHide);
    TweenTap(nextTap, forward ? rightSideHidePosition() : leftSideHidePosition(), centerShowPosition(),
             showTweenType, false);
}

// Each slide leaves the list before it is completed, so a slide that can no longer complete
// (its window destroyed) cannot keep this loop going.
void QuelixMoregames::FinishWindowTweening() {
    while (!inTweeningTweens.empty()) {
        engine::tw::TweenRef tween = inTweeningTweens.front();
        inTweeningTweens.erase(inTweeningTweens.begin());
        tween.Complete();
    }
}

void QuelixMoregames::TweenTap(QuelixMoregamesTap* tap, engine::Vector2 start, engine::Vector2 end,
                               engine::Ease ease, bool deactivateAtEnd) {
    if (!tap || !tap->tapWindow) return;
    engine::RectTransform& window = *tap->tapWindow;
    window.SetAnchoredPosition(start);
    auto tween = engine::tw::AnchorPos(window, end, tweenDuration).SetEase(ease).SetUpdate(true);
    std::weak_ptr<engine::Tween> weak = tween.get();
    engine::Ref<QuelixMoregames> self(this);
    engine::Ref<engine::SceneObject> object(&window.gameObject());
    // The callback is kept by the tween itself, so it holds only a weak pointer to it; a shared
    // one would keep the tween alive through its own callback. The window and its object are
    // tested because either may be gone when the slide ends.
    tween.OnComplete([self, weak, object, deactivateAtEnd] {
        if (self) {
            auto me = weak.lock();
            std::erase_if(self->inTweeningTweens, [&me](const engine::tw::TweenRef& t) { return t.get() == me; });
        }
        if (deactivateAtEnd && object) object->SetActive(false);
    });
    inTweeningTweens.push_back(tween);
}

void QuelixMoregames::OnTapClick(engine::Ref<QuelixMoregameTapButton> evt) {
    QuelixMoregamesTap* tap = QuelixMoregamesTap::GetTapByButton(taps, evt.get());
    if (!tap) {
        engine::Log::Error("Cann't Find Target TapWindow", this);
        return;
    }
    ChangeToTap(tap, false);
}

void QuelixMoregames::Close() {
    if (destroyToClose)
        engine::Destroy(&gameObject());
    else
        gameObject().SetActive(false);
}

// Covers the hidden tabs too, whereas a tab change refreshes only the incoming one.
void QuelixMoregames::CaculateScrollContentSize() {
    for (auto& tap : taps) tap.CaculateScrollContentSize();
}
