/*
 * Connects three groups of drop-downs and two buttons to one banner component in a test scene.
 * Start fills the drop-downs from the component's options and subscribes to their changes. A
 * change writes the chosen value back to the component, refreshes its group and asks for the
 * banner again through LoadBannerAd. The forcing option needs more care, because the component may
 * override the choice while network banners are off.
 */
#include "services/SDKBannarTest.h"

#include "services/DemoDialogs.h"
#include "services/SDKManager.h"

ENGINE_REGISTER(SDKBannarTest) {
    using Self = SDKBannarTest;
    t.Field("admobBannerLoader", &Self::admobBannerLoader);
    t.Field("bannerSizeTypeItemList", &Self::bannerSizeTypeItemList);
    t.Field("positionTypeItemList", &Self::positionTypeItemList);
    t.Field("bannerQuelixOptionTypeItemList", &Self::bannerQuelixOptionTypeItemList);
    t.Field("bannerSizeTypes", &Self::bannerSizeTypes);
    t.Field("positionTypes", &Self::positionTypes);
    t.Method("ChangeAdmobBannerSizeType", &Self::ChangeAdmobBannerSizeType);
    t.Method("ChangeLayoutPosition", &Self::ChangeLayoutPosition);
    t.Method("ChangeAdmobBannerQuelixOptionType", &Self::ChangeAdmobBannerQuelixOptionType);
    t.Method("CloseBannerAd", &Self::CloseBannerAd);
    t.Method("ShowBannerAd", &Self::ShowBannerAd);
}

void SDKBannarTest::Start() {
    // Without a banner component the lists stay unfilled and unsubscribed; the other methods make
    // the same test.
    if (!admobBannerLoader) return;
    DropDownItem::Init(bannerSizeTypeItemList, admobBannerLoader->ShowOption.Size);
    DropDownItem::Init(positionTypeItemList, admobBannerLoader->ShowOption.Position);
    DropDownItem::Init(bannerQuelixOptionTypeItemList, admobBannerLoader->quelixBannerOption);
    // The listeners may be called after this component is gone, so they hold a reference and test
    // it.
    engine::Ref<SDKBannarTest> self(this);
    DropDownItem::AddListener(
        [self](engine::Ref<DropDownItem> dd) {
            if (self) self->ChangeAdmobBannerSizeType(dd);
        },
        bannerSizeTypeItemList);
    DropDownItem::AddListener(
        [self](engine::Ref<DropDownItem> dd) {
            if (self) self->ChangeLayoutPosition(dd);
        },
        positionTypeItemList);
    DropDownItem::AddListener(
        [self](engine::Ref<DropDownItem> dd) {
            if (self) self->ChangeAdmobBannerQuelixOptionType(dd);
        },
        bannerQuelixOptionTypeItemList);
}

void SDKBannarTest::ChangeAdmobBannerSizeType(engine::Ref<DropDownItem> changeItem) {
    if (!admobBannerLoader) return;
    // The value is read into a local copy that starts at the current size, so the component's
    // option changes only after a successful read.
    QuelixBannerType size = admobBannerLoader->ShowOption.Size;
    if (changeItem && changeItem->TryGetEnumValue(size)) {
        admobBannerLoader->ShowOption.Size = size;
        // The whole group is set again, so several drop-downs for the same option agree.
        DropDownItem::Init(bannerSizeTypeItemList, size);
    }
    // Also reached after an invalid choice, which simply asks for the banner with the old size.
    admobBannerLoader->LoadBannerAd();
}

void SDKBannarTest::ChangeLayoutPosition(engine::Ref<DropDownItem> changeItem) {
    if (!admobBannerLoader) return;
    sdk::AdBannerPosition position = admobBannerLoader->ShowOption.Position;
    if (changeItem && changeItem->TryGetEnumValue(position)) {
        admobBannerLoader->ShowOption.Position = position;
        DropDownItem::Init(positionTypeItemList, position);
    }
    admobBannerLoader->LoadBannerAd();
}

void SDKBannarTest::ChangeAdmobBannerQuelixOptionType(engine::Ref<DropDownItem> changeItem) {
    if (!admobBannerLoader) return;
    try {
        // Closing comes first because it gives up this object's claim on the house banner.
        // LoadBannerAd registers a forced component but doesn't remove one, so a change to None
        // would otherwise leave the old claim in place.
        admobBannerLoader->CloseBanner();
        auto option = admobBannerLoader->quelixBannerOption;
        if (changeItem && changeItem->TryGetEnumValue(option)) {
            admobBannerLoader->quelixBannerOption = option;
            DropDownItem::Init(bannerQuelixOptionTypeItemList, option);
        }
        admobBannerLoader->LoadBannerAd();  // forces the house banner when network banners are off
        auto facade = SDKManager::Instance();
        if (facade && facade->CheckIfEnableCashAd_Banner()) return;
        // LoadBannerAd may have turned None back into ForceQuelixBanner, so the lists are set from
        // the component's field and not from the local option.
        DropDownItem::Init(bannerQuelixOptionTypeItemList, admobBannerLoader->quelixBannerOption);
        demo_dialogs::ShowTip(kForcedOnlyMessage, "OK", [] { demo_dialogs::CloseMessageBox(); });
    } catch (const std::exception& e) {
        engine::Log::Error(e.what(), this);
    }
}

void SDKBannarTest::CloseBannerAd() {
    if (admobBannerLoader) admobBannerLoader->CloseBanner();
}

void SDKBannarTest::ShowBannerAd() {
    if (admobBannerLoader) admobBannerLoader->LoadBannerAd();
}
