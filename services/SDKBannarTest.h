#pragma once
// A banner console for a test scene: drop-downs change a banner component's size, position and
// forcing option, and two buttons show and close it. When the server forbids network banners,
// choosing no forcing is put back to the forced house banner with a message box.
#include <string>
#include <vector>

#include "services/SDKBannerAdComponent.h"
#include "ui/DropDownItem.h"

class SDKBannarTest : public engine::Component {
    ENGINE_COMPONENT(SDKBannarTest, engine::Component)

public:
    static inline const std::string kForcedOnlyMessage = "变现横幅广告已关闭。只允许 使用 强制自宣横幅广告";

    engine::Ref<SDKBannerAdComponent> admobBannerLoader;
    std::vector<engine::Ref<DropDownItem>> bannerSizeTypeItemList;
    std::vector<engine::Ref<DropDownItem>> positionTypeItemList;
    std::vector<engine::Ref<DropDownItem>> bannerQuelixOptionTypeItemList;
    std::vector<std::string> bannerSizeTypes;  // not read
    std::vector<std::string> positionTypes;    // not read

    void ChangeAdmobBannerSizeType(engine::Ref<DropDownItem> changeItem);
    void ChangeLayoutPosition(engine::Ref<DropDownItem> changeItem);
    void ChangeAdmobBannerQuelixOptionType(engine::Ref<DropDownItem> changeItem);
    void CloseBannerAd();
    void ShowBannerAd();

protected:
    void Start() override;  // the lists show the component's options, then listen
};
