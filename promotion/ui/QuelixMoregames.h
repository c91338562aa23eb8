#pragma once
// The tabbed more-games window, made by the promotion manager from its template when the player
// asks for more games. Each tab button slides its tab window (normally holding a scrolling list)
// in from one side while the shown one slides out to the other, on unscaled time; a slide still
// running when a new change begins is completed first.
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TypedTween.h"
#include "engine/ui/RectTransform.h"
#include "promotion/ui/QuelixMoregameTapButton.h"
#include "promotion/ui/QuelixScrollList.h"

// A tab: its button, its window and the list inside.
class QuelixMoregamesTap {
    ENGINE_RECORD(QuelixMoregamesTap)
public:
    int tapIndex = -1;             // orders the tabs for the slide direction
    bool disactiveInHide = true;   // the window is deactivated once hidden
    engine::Ref<QuelixMoregameTapButton> tapButton;
    engine::Ref<engine::RectTransform> tapWindow;
    engine::Ref<QuelixScrollList> scrollList;  // optional

    void SetButtonStateView(bool flag) {
        if (tapButton) tapButton->SetButtonStateView(flag);
    }
    void CaculateScrollContentSize() {
        if (scrollList) scrollList->CaculateScrollContentSize();
    }
    // The first tab whose button is the given one, or none.
    static QuelixMoregamesTap* GetTapByButton(std::vector<QuelixMoregamesTap>& taps,
                                              const QuelixMoregameTapButton* tapButton);
};

class QuelixMoregames : public engine::Component {
    ENGINE_COMPONENT(QuelixMoregames, engine::Component)

public:
    bool destroyToClose = true;  // Close destroys the window; false: deactivates it
    engine::Ease hideTweenType = engine::Ease::OutQuad;
    engine::Ease showTweenType = engine::Ease::OutQuad;
    float tweenDuration = 0.3f;  // seconds, unscaled, of both slides
    engine::Ref<engine::RectTransform> leftSideHideTransform, centerShowTransform, rightSideHideTransform;
    std::vector<engine::tw::TweenRef> inTweeningTweens;  // slides now running
    QuelixMoregamesTap currentTap;                       // the tab shown now (its button names it)
    std::vector<QuelixMoregamesTap> taps;                // in display order

    engine::Vector2 leftSideHidePosition() const { return PositionOf(leftSideHideTransform); }
    engine::Vector2 centerShowPosition() const { return PositionOf(centerShowTransform); }
    engine::Vector2 rightSideHidePosition() const { return PositionOf(rightSideHideTransform); }

    void InitTapWindows();
    void InitTapWindows(QuelixMoregamesTap* initTap);
    void ChangeToTap(QuelixMoregamesTap* nextTap, bool withoutTween);
    void OnTapClick(engine::Ref<QuelixMoregameTapButton> evt);
    void Close();
    void CaculateScrollContentSize();
    // The tab shown now as an entry of taps, or none before the first change (or once taps no
    // longer holds it).
    QuelixMoregamesTap* shownTap() {
        return shownIndex_ >= 0 && static_cast<size_t>(shownIndex_) < taps.size() ? &taps[shownIndex_] : nullptr;
    }

protected:
    void Start() override { InitTapWindows(); }

private:
    static engine::Vector2 PositionOf(const engine::Ref<engine::RectTransform>& marker) {
        return marker ? marker->anchoredPosition() : engine::Vector2();
    }
    void FinishWindowTweening();
    void TweenTap(QuelixMoregamesTap* tap, engine::Vector2 start, engine::Vector2 end, engine::Ease ease,
                  bool deactivateAtEnd);

    // An index, not a pointer: taps is public and may be reassigned.
    int shownIndex_ = -1;
};
