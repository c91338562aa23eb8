#pragma once
// One page showing a picture in its image view: the preview's picture and a gallery page.
#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "screenshot/ScreenshotData.h"

class MobileScreenshotManager;

class MobileScreenshotElement : public engine::Component {
    ENGINE_COMPONENT(MobileScreenshotElement, engine::Component)

public:
    engine::Ref<engine::Image> image;                  // its own image view unless set
    engine::Ref<MobileScreenshotManager> manager;      // the manager's instance at the first load
    engine::Color emptyColor{0.5f, 0.5f, 0.5f, 1};     // shown without a picture
    ScreenshotDataPtr data;

    // Shows the record: its picture in white, or emptyColor for an empty record or none. Costs
    // only a comparison when the record and its sprite are unchanged.
    void Load(const ScreenshotDataPtr& record);
    void ReLoad();
    void Clear();
    float Width() const;  // of the image's rectangle
    float Position() const;
    void SetPosition(float x);  // local x; y and z stay

protected:
    void Awake() override;  // takes its own image view when none is set
    void OnReset() override;
};
