#pragma once
// The gallery button with its badge: a dot and a number of kept pictures not looked at yet. The
// number is stored under "MobileScreenshotBrowerButton_ElementCount" at every change and read
// from the store on first use; it never drops below 0. All badge tweens run on unscaled time.
#include "engine/core/Core.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class MobileScreenshotBrowerButton : public engine::Component {
    ENGINE_COMPONENT(MobileScreenshotBrowerButton, engine::Component)

public:
    static constexpr const char* kElementCountKey = "MobileScreenshotBrowerButton_ElementCount";
    static int elementCount;  // in memory; see Count()

    engine::Ref<engine::Transform> dotFlag;              // scale 0 hidden, 1 shown
    engine::Ref<engine::Text> targetElementCountText;    // the count in digits
    engine::Ref<engine::RectTransform> rootTransform;    // its own rectangle unless set

    static engine::Ref<MobileScreenshotBrowerButton> Instance();  // the badge registered last
    // The in-memory count, read from the store on first use in the run.
    static int Count();
    static void AddElementCount(int n);
    static void FreshElementCount(int n);  // the new count (negative: 0), stored, shown with tween
    static void ClearElementCount();
    static int GetElementCount();
    static void SetElementCount(int n);

    // Text and dot of this badge: set at once, or by tween (grow, pulse or shrink).
    void FreshElementCount(bool withoutTween);
    // Opens the gallery at its first picture, or at the index of the unseen count.
    void ShowScreenshotBrowser();
    void ShowScreenshotBrowserWithIndex();

protected:
    void Start() override;  // registers, listens to its button's clicks, shows the stored count
    void OnReset() override;
};
