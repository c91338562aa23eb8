#pragma once
// A panel of the promotion server's broadcast messages: a text, a picture or a video, and a
// link. It asks the manager for the next broadcast of the kinds it accepts, shows it, replaces it
// every updateTimeInterval seconds of unscaled time, reports an impression for each broadcast it
// displays and a click when the player follows the link (opened through the device's URL gate).
// Its close button appears after a delay with a countdown; a close hides every panel on the same
// clock (BroadcastControlConfig) for closeWaitForShowDuration seconds of game time.
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "promotion/core/QuelixResponseBroadcastInfo.h"
#include "promotion/core/QuelixTypes.h"
#include "promotion/ui/BroadcastControlConfig.h"
#include "promotion/ui/QuelixDetailFillItem.h"

class QuelixBroadcast : public engine::Component {
    ENGINE_COMPONENT(QuelixBroadcast, engine::Component)

public:
    using Info = std::shared_ptr<QuelixResponseBroadcastInfo>;

    std::vector<QuelixBroadcastType> requireTypes;  // empty: every kind; also the clock's key
    float closeWaitForShowDuration = 100;           // s of game time the panels stay away after a close
    float firstCloseButtonDelay = 100;              // s before the close button, the first time
    float normalCloseButtonDelay = 100;             // s before the close button, later
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::SceneObject> closeDelayRoot;  // the countdown
    engine::Ref<engine::Text> m_txtCloseDelayLeft;
    engine::Ref<engine::SceneObject> itemRoot;
    engine::Ref<engine::SceneObject> textInfoRoot;
    engine::Ref<engine::Text> m_textInfo;
    std::vector<engine::Ref<engine::SceneObject>> showStateItems, hideStateItems;
    std::vector<QuelixDetailFillItem::ImageInfo> imageInfos;
    std::vector<QuelixDetailFillItem::VideoInfo> videoInfos;
    float updateTimeInterval = 60;  // s of unscaled time; 0 or less: no refresh
    float updateTimeLeft = 0;
    bool allowShowNow = false;

    Info broadcastInfo;
    bool waitToShow = true;
    bool ignoreCheckSameInfo = false;
    BroadcastControlConfig::Ptr config;

    // The shared clock of these kinds, made (and put into the show state) when there is none.
    static void GetConfig(BroadcastControlConfig::Ptr& config, const std::vector<QuelixBroadcastType>& requireTypes);
    bool CheckControlConfig();
    void CheckInfoState();
    void DisplayInfo(const Info& info);
    void ToggleShowState(bool show);
    void OnClickBroadcast();
    void OnCloseClick();

protected:
    void Start() override;  // wires the close button, reads the clock, starts hidden
    void Update() override;
    void OnDisable() override;  // the next pick is displayed even when it is the one held

private:
    bool hiddenByClock_ = false;  // hidden by a closed clock since this panel last asked
};
