/*
 * Keeps the house widgets filled with a current game and lays out the banner. Update decides when
 * to check; CheckInfoState then asks the widget's kind whether a game is ready and which one,
 * hands it to the cards and switches the content root. The kinds pass both questions to the
 * promotion manager. In the other direction, the manager creates, hides and lays out widgets
 * through hooks installed by a system here. Banner layout is separate from content: it depends on
 * the stored type and position, the screen direction and the canvas scaler.
 */
#include "promotion/ui/QuelixItem.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/ui/QuelixOrientationManager.h"

ENGINE_REGISTER(QuelixItem) {
    t.Field("isOfferWallRewardItem", &QuelixItem::isOfferWallRewardItem);
    t.Field("itemRoot", &QuelixItem::itemRoot);
    t.Field("updateTimeInterval", &QuelixItem::updateTimeInterval);
    t.Field("updateTimeLeft", &QuelixItem::updateTimeLeft);
    t.Field("detailItem", &QuelixItem::detailItem);
    t.Field("additionDetailItems", &QuelixItem::additionDetailItems);
    t.Method("SetOfferWallRewardItemFlag", &QuelixItem::SetOfferWallRewardItemFlag);
}

ENGINE_REGISTER_RECORD(QuelixBanner::QuelixBannerSizePreset) {
    t.Field("type", &QuelixBannerSizePreset::type);
    t.Field("lengthRation", &QuelixBannerSizePreset::lengthRation);
    t.Field("heightPreset", &QuelixBannerSizePreset::heightPreset);
}

ENGINE_REGISTER(QuelixBanner) {
    t.Field("bannerSizeLandscapePreset", &QuelixBanner::bannerSizeLandscapePreset);
    t.Field("bannerSizePortraitPreset", &QuelixBanner::bannerSizePortraitPreset);
}
ENGINE_REGISTER(QuelixInterstital) {}
ENGINE_REGISTER(QuelixFullScreenInterstital) {}
ENGINE_REGISTER(QuelixItem_UnSpecialItem) { t.Field("resourceTypes", &QuelixItem_UnSpecialItem::resourceTypes); }
ENGINE_REGISTER(QuelixVideo) {}

namespace {

// Every run: the promotion manager shows, hides and lays out the house widgets through these.
template <class T>
void DisplayAs(engine::Ref<engine::Component>& widget) {
    // Display needs a handle of the concrete type because it may create the widget into it.
    // Writing the handle back lets the caller's slot keep the new widget, so the next call reuses
    // it.
    engine::Ref<T> handle = widget.As<T>();
    QuelixItem::Display(handle);
    widget = handle;
}

class QuelixItemRunState : public engine::System {
public:
    QuelixItemRunState() {
        auto& hooks = QuelixSystemManagers::widgetHooks;
        hooks.display = [](engine::Ref<engine::Component>& widget, const char* templateName) {
            // The name selects the class, and creation loads the template named after that same
            // class, so a new kind needs its own branch here.
            const std::string name = templateName;
            if (name == QuelixBanner::StaticType().name)
                DisplayAs<QuelixBanner>(widget);
            else if (name == QuelixInterstital::StaticType().name)
                DisplayAs<QuelixInterstital>(widget);
            else if (name == QuelixFullScreenInterstital::StaticType().name)
                DisplayAs<QuelixFullScreenInterstital>(widget);
            else
                engine::Log::Error("No house widget is made from the template \"" + name + "\"");
        };
        hooks.hide = [](const engine::Ref<engine::Component>& widget) { QuelixItem::Hide(widget); };
        hooks.loadBanner = [](engine::Ref<engine::Component>& widget, QuelixBannerType type,
                              QuelixBannerPosition position) {
            engine::Ref<QuelixBanner> banner = widget.As<QuelixBanner>();
            QuelixBanner::Load(banner, type, position);
            widget = banner;
        };
        hooks.layoutBanner = [](const engine::Ref<engine::Component>& widget, QuelixBannerType type,
                                QuelixBannerPosition position) {
            // Only an existing banner is laid out; unlike loadBanner, this hook creates nothing
            // and leaves the content alone.
            if (auto banner = widget.As<QuelixBanner>()) banner->SetToTargetLayout(type, position);
        };
    }
};
ENGINE_SYSTEM(QuelixItemRunState, 104);

std::string SizeText(engine::Vector2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", v.x, v.y);
    return buf;
}
}  // namespace

// ---- creation --------------------------------------------------------------------------------------------

void QuelixItem::ReportCreateFailure(const std::string& name, bool templateFound) {
    engine::Log::Error("Can't find target item:(" + name + "). (" +
                       (templateFound ? " didn't containt target compoment in prefab" : " didn't have target prefab") +
                       ")");
}

// ---- content check ---------------------------------------------------------------------------------------

void QuelixItem::Start() { SetOfferWallRewardItemFlag(); }

// Without this, a widget shown again with the same game would skip the fill, and with it the new
// impression.
void QuelixItem::OnDisable() { ignoreCheckSameInfo = true; }

void QuelixItem::Update() {
    // While nothing is ready, the check runs on frames divisible by 30, about twice a second at 60
    // frames per second. Frames in between fall through to the interval below, so a new widget
    // with updateTimeLeft at 0 and a positive interval checks on its first Update.
    if (waitToShow && engine::Time::frameCount() % 30 == 0) {
        CheckInfoState();
        return;
    }
    if (updateTimeLeft <= 0 && updateTimeInterval > 0)
        CheckInfoState();
    else if (updateTimeInterval > 0)
        updateTimeLeft -= engine::Time::unscaledDeltaTime();
}

void QuelixItem::CheckInfoState() {
    if (!detailItem) {
        QuelixDebug::LogError(gameObject().name + " -> no detailItem: nothing to show on", this);
        return;
    }
    const bool ready = IsQuelixInfoReady();
    if (ready) {
        // The game on the main card is passed as the one to avoid. The comparison is by pointer,
        // so getting the same record back leaves the cards untouched and reports no second
        // impression, unless the widget was disabled since the last fill.
        Game shown = detailItem->gameInfo;
        Game next = GetQuelixInfo(shown);
        if (next != shown || ignoreCheckSameInfo) {
            DisplayOnCards(next);
            ignoreCheckSameInfo = false;
        }
        waitToShow = false;
    } else {
        waitToShow = true;
        DisplayOnCards(nullptr);
    }
    // Both outcomes restart the countdown, including checks forced by Display, so the next
    // interval check is a full updateTimeInterval away.
    updateTimeLeft = updateTimeInterval;
    // The root is switched after the cards are filled, so it doesn't appear with the previous
    // content.
    if (itemRoot && itemRoot->activeSelf() != ready) itemRoot->SetActive(ready);
}

void QuelixItem::DisplayOnCards(const Game& game) {
    auto show = [&game](const engine::Ref<QuelixDetailFillItem>& card) {
        if (!card) return;
        if (game) {
            card->FillInfo(game);
            // The report follows the fill so that it concerns the new game; true makes it wait for
            // the card's screen gate.
            card->SendDisplayedQuelixEvent(true);
        } else {
            card->ClearInfo();
        }
    };
    show(detailItem);
    for (const auto& card : additionDetailItems) show(card);
}

// The cards hold their own copies, so after changing the widget's flag at run time this must be
// called again.
void QuelixItem::SetOfferWallRewardItemFlag() {
    if (detailItem) detailItem->isOfferWallRewardItem = isOfferWallRewardItem;
    for (const auto& card : additionDetailItems)
        if (card) card->isOfferWallRewardItem = isOfferWallRewardItem;
}

// ---- kinds -----------------------------------------------------------------------------------------------

bool QuelixBanner::IsQuelixInfoReady() {
    // A missing manager counts as not ready, here and in the other kinds, so the widget clears its
    // cards, hides its root and keeps polling.
    auto* m = Manager();
    return m && m->IsQuelixBannerReady();
}
QuelixItem::Game QuelixBanner::GetQuelixInfo(const Game& cullItem) {
    auto* m = Manager();
    return m ? m->GetQuelixBannerInfo(true, cullItem) : nullptr;
}

bool QuelixInterstital::IsQuelixInfoReady() {
    auto* m = Manager();
    return m && m->IsQuelixInterstitialReady();
}
QuelixItem::Game QuelixInterstital::GetQuelixInfo(const Game& cullItem) {
    auto* m = Manager();
    return m ? m->GetQuelixInterstitialInfo(true, cullItem) : nullptr;
}

bool QuelixFullScreenInterstital::IsQuelixInfoReady() {
    auto* m = Manager();
    return m && m->IsQuelixFullScreenInterstitialReady();
}
QuelixItem::Game QuelixFullScreenInterstital::GetQuelixInfo(const Game& cullItem) {
    auto* m = Manager();
    return m ? m->GetQuelixFullScreenInterstitialInfo(true, cullItem) : nullptr;
}

bool QuelixItem_UnSpecialItem::IsQuelixInfoReady() {
    auto* m = Manager();
    // The pick below passes the same targetGroup and resourceTypes; keep the two calls alike, or a
    // game could be chosen by other media than those tested.
    return m && m->IsQuelixResourceReady(targetGroup, resourceTypes);
}
QuelixItem::Game QuelixItem_UnSpecialItem::GetQuelixInfo(const Game& cullItem) {
    auto* m = Manager();
    return m ? m->GetQuelixResourceInfo(targetGroup, true, resourceTypes, cullItem) : nullptr;
}

bool QuelixVideo::IsQuelixInfoReady() {
    auto* m = Manager();
    return m && m->IsQuelixVideoReady();
}
QuelixItem::Game QuelixVideo::GetQuelixInfo(const Game& cullItem) {
    auto* m = Manager();
    return m ? m->GetQuelixVideoInfo(true, cullItem) : nullptr;
}

// ---- banner layout ---------------------------------------------------------------------------------------

const QuelixBanner::QuelixBannerSizePreset* QuelixBanner::QuelixBannerSizePreset::GetSizePreset(
    const std::vector<QuelixBannerSizePreset>& list, QuelixBannerType type) {
    // The result points into the list, so it is valid only until that list changes; FreshLayout
    // uses it at once and doesn't keep it.
    for (const auto& p : list)
        if (p.type == type) return &p;
    return nullptr;
}

engine::Vector2 QuelixBanner::QuelixBannerSizePreset::GetBannerSize(float canvasWidth) const {
    // The width is truncated before scaling: a canvas width of 1080.7 with a ratio of 0.6 gives
    // 0.6 × 1080 = 648.
    return {lengthRation * std::trunc(canvasWidth), heightPreset};
}

engine::Ref<QuelixBanner> QuelixBanner::Load(engine::Ref<QuelixBanner>& item, QuelixBannerType type,
                                             QuelixBannerPosition position) {
    Display(item);
    // The item is still empty if its template could not be used, and there is then nothing to lay
    // out.
    if (item) item->SetToTargetLayout(type, position);
    return item;
}

void QuelixBanner::SetToTargetLayout(QuelixBannerType type, QuelixBannerPosition position) {
    // Both values are stored so that FreshLayout can be run again on its own, for instance after
    // the screen direction changes.
    nowType = type;
    nowPosition = position;
    FreshLayout();
}

engine::CanvasScaler* QuelixBanner::canvasScaler() {
    // The search is repeated until a scaler is found, then the result is kept.
    if (!_canvasScaler) _canvasScaler = GetComponentInParent<engine::CanvasScaler>();
    return _canvasScaler.get();
}

const std::vector<QuelixBanner::QuelixBannerSizePreset>& QuelixBanner::bannerSizePreset() const {
    // Any direction other than LandscapeLeft takes the portrait list.
    return QuelixOrientationManager::screenDirection() == engine::ScreenOrientation::LandscapeLeft
               ? bannerSizeLandscapePreset
               : bannerSizePortraitPreset;
}

void QuelixBanner::FreshLayout() {
    const QuelixBannerSizePreset* preset = QuelixBannerSizePreset::GetSizePreset(bannerSizePreset(), nowType);
    QuelixDebug::Log("Type " + engine::EnumName(nowType) + ", Position " + engine::EnumName(nowPosition), this);
    if (!preset) {
        QuelixDebug::Log("Not Such Type Banner:" + engine::EnumName(nowType));
        return;
    }
    // Everything needed is looked up before the rectangle is touched, so a failure leaves the old
    // layout whole.
    engine::CanvasScaler* scaler = canvasScaler();
    if (!scaler) {
        QuelixDebug::LogError(gameObject().name + " -> no CanvasScaler above the banner: layout kept", this);
        return;
    }
    engine::RectTransform* rect = detailItem ? detailItem->rectTransform() : nullptr;
    if (!rect) {
        QuelixDebug::LogError(gameObject().name + " -> no detailItem rectangle to lay out", this);
        return;
    }
    // The size is in canvas reference units, not screen pixels, so it scales with the canvas.
    const engine::Vector2 size = preset->GetBannerSize(scaler->referenceResolution.x);
    // The offset at the end is half the height, which is right only for a centred pivot.
    rect->SetPivot({0.5f, 0.5f});
    QuelixDebug::Log(gameObject().name + " -> banner size :" + SizeText(size), &detailItem->gameObject());
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size.y);
    const bool top = nowPosition == QuelixBannerPosition::Top;
    const engine::Vector2 anchor{0.5f, top ? 1.0f : 0.0f};
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    // The centre sits half a height inside the anchored edge: at height 100, y is -50 from the top
    // or +50 from the bottom, which puts the banner flush with that edge.
    rect->SetAnchoredPosition({0, top ? -size.y / 2 : size.y / 2});
}
