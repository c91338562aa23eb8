#pragma once
// The gallery: the saved pictures one page at a time, newest first, in a strip that loops. A ring
// of 2k + 1 page elements under pageRoot moves from one end of the strip to the other as the
// player pages with the buttons or drags; a drag snaps to the nearest page. The page distance d is
// the element template's image width plus pagesOffset; pageRoot's local x is the page position P,
// and page n sits at P = -n x d. Page indices are unbounded; the element and the picture of page
// n are those at n wrapped into the ring and into the list. All movement runs on unscaled time.
//
// While open with setTimeScale it holds a freeze lock of the time-scale service (a TimeFreezer on
// its own object); closing releases it, so the game gets back its own scale.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screenshot/MobileScreenshotElement.h"
#include "screenshot/ScreenshotData.h"

class MobileScreenshotManager;

class MobileScreenshotScrollView : public engine::Component {
    ENGINE_COMPONENT(MobileScreenshotScrollView, engine::Component)

public:
    bool setTimeScale = true;                      // hold the game while open
    engine::Ref<MobileScreenshotManager> manager;  // its target size starts each decoded picture
    int preLoadCountInSidee = 1;                   // k: elements on each side of the shown page
    int preLoadDataLimit = -1;                     // L: -1 keeps every picture; else made odd
    bool loop = true;                              // false: the buttons stop at the ends
    std::vector<ScreenshotDataPtr> dataList;
    std::vector<engine::Ref<MobileScreenshotElement>> screenshotElementList;  // the ring
    engine::Ref<MobileScreenshotElement> elementPrefab;                       // hidden once the ring is made
    engine::Color elementEmptyColor{0.5f, 0.5f, 0.5f, 1};
    float pagesOffset = 10;  // gap between pages, canvas units
    engine::Ref<engine::RectTransform> pageRoot;
    float targetPagePosition = 0;
    float pageMoveSpeed = 800;   // units per second toward the target
    float pageMoveDuration = 1;  // s to reach a new target
    int loopClampCount = 5;      // indices stay within plus or minus count x this
    engine::Ref<engine::Transform> loadingFlag;
    float rotationSpeed = 0;  // degrees per second of the loading mark
    engine::Ref<engine::Button> leftButton, rightButton;
    engine::Ref<engine::SceneObject> emptyListTip;
    engine::Ref<engine::Text> pageIndexText;
    std::string pageIndexFormat;  // "D" and the count's number of digits
    int _currentDataIndex = 0;    // page index at P
    int _targetDataIndex = 0;     // page index of the target
    bool onDraging = false;

    // Shows the list; a showIndex of 0 or more jumps there, -1 keeps P where it was.
    void Load(const std::vector<ScreenshotDataPtr>& list, int showIndex);
    // Normalises k and L, then makes the ring once.
    void Init();
    void PageStep(int step);  // with tween
    void PageStep(int step, bool withoutTween);
    void ShowPageElement(int targetIndex, bool withoutTween);
    int CaculatePageIndex(float position) const;
    void OnBeginDrag();
    void OnDrag();
    void OnEndDrag();
    // Loads the pages around t into the ring and, with L in force, releases pictures farther
    // than (L - 1) / 2 from t around the circle.
    void FreshElementDatas(int targetIndex);
    bool InPreLoadRange(int index, int showedIndex) const;
    void LoadAllSprites();
    static int RepeatIndex(int index, int count);  // 0 for an empty count
    engine::Ref<MobileScreenshotElement> Element(int index) const;
    ScreenshotDataPtr Data(int index) const;
    engine::Ref<MobileScreenshotElement> currentElement();
    ScreenshotDataPtr currentData();

    float PagePosition() const;
    void SetPagePosition(float p);  // y and z stay
    int TargetDataIndex() const;
    void SetTargetDataIndex(int n);
    float PageDistance() const;  // d

    void HoldTime();
    void ReleaseTime();  // the game's own scale at once when no other lock is left
    bool holdingTime() const { return holdingTime_; }

protected:
    void Update() override;     // steps 2 to 5 of a frame while open
    void OnDisable() override;  // releases the time hold
    void OnReset() override;    // names the object after the class

private:
    void RecycleElements();
    void FreshPageIndexText(int index);
    bool holdingTime_ = false;
};
