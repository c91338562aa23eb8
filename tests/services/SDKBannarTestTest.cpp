/*
 * Drives a console of drop-down lists that edits the options of a banner component. A choice is
 * parsed and written to the component, and all lists of the same kind are then expected to show
 * the component's value; the fixture makes two lists per kind so that this can be seen. The tests
 * follow a choice through to the position and size held by the ad SDK. A server switch decides
 * whether the forced house banner may be given up, and a refusal puts the lists back and opens a
 * message box.
 */
#include "services/SDKBannarTest.h"

#include "services/MessageBox.h"

#include "sdk/ads/Ads.h"
#include "tests/promotion/ui/DemoControls.h"
#include "tests/services/FacadeFixture.h"

namespace {

using Flag = QuelixResponseBodyQuelixFlag;
using Option = SDKBannerAdComponent::QuelixBannerOption;

class SDKBannarTestTest : public facade_fixture::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        // Network banners are allowed at the start of each test; the refusal test turns them off
        // later.
        Switch(&Flag::enable_cash_ad_banner, true);
        controls = std::make_unique<demo_controls::Controls>();
        auto holder = engine::SceneObject::Create("BannerConsole");
        // The holder stays inactive while the components are added and joined, so the console
        // finds its banner and lists in place when it starts.
        holder->SetActive(false);
        banner = holder->AddComponent<SDKBannerAdComponent>();
        // BOTTOM and Banner are both the second entry of their lists. A list that merely showed
        // its first entry would read TOP or SmartBanner and fail the first test.
        banner->ShowOption = BannerShowOptions(sdk::AdBannerPosition::BOTTOM, QuelixBannerType::Banner);
        console = holder->AddComponent<SDKBannarTest>();
        console->admobBannerLoader = banner;
        for (int i = 0; i < 2; ++i) {
            console->bannerSizeTypeItemList.push_back(controls->DropDown("Size" + std::to_string(i)));
            console->positionTypeItemList.push_back(controls->DropDown("Position" + std::to_string(i)));
            console->bannerQuelixOptionTypeItemList.push_back(controls->DropDown("Option" + std::to_string(i)));
        }
        holder->SetActive(true);
        StepFrames(3);
    }
    static std::vector<std::string> Values(const std::vector<engine::Ref<DropDownItem>>& lists) {
        std::vector<std::string> out;
        // An empty reference gives a marker text, so a lost list shows up as a failed comparison
        // and not as a crash.
        for (auto& dd : lists) out.push_back(dd ? dd->Value() : "(none)");
        return out;
    }
    using Strings = std::vector<std::string>;

    std::unique_ptr<demo_controls::Controls> controls;
    engine::Ref<SDKBannerAdComponent> banner;
    engine::Ref<SDKBannarTest> console;
};

TEST_F(SDKBannarTestTest, TheListsShowTheComponentsOptionsInDeclarationOrder) {
    EXPECT_EQ(console->bannerSizeTypeItemList[0]->itemList, (Strings{"SmartBanner", "Banner"}));
    EXPECT_EQ(console->positionTypeItemList[0]->itemList, (Strings{"TOP", "BOTTOM"}));
    EXPECT_EQ(console->bannerQuelixOptionTypeItemList[1]->itemList, (Strings{"None", "ForceQuelixBanner"}));
    EXPECT_EQ(Values(console->bannerSizeTypeItemList), (Strings{"Banner", "Banner"}));
    EXPECT_EQ(Values(console->positionTypeItemList), (Strings{"BOTTOM", "BOTTOM"}));
    EXPECT_EQ(Values(console->bannerQuelixOptionTypeItemList), (Strings{"None", "None"}));
}

TEST_F(SDKBannarTestTest, AChoiceInOneListMovesTheBannerAndEveryListOfItsKind) {
    // The position is chosen in the second list and the size further down in the first, so lists
    // at both places are tried as the source of a change.
    console->positionTypeItemList[1]->SetValue("TOP");
    StepFrames(2);
    EXPECT_EQ(banner->ShowOption.Position, sdk::AdBannerPosition::TOP);
    EXPECT_EQ(Values(console->positionTypeItemList), (Strings{"TOP", "TOP"}));
    // The choice has to reach the SDK as well as the component's option.
    EXPECT_EQ(sdk::Ads::bannerPosition(), sdk::AdBannerPosition::TOP);

    console->bannerSizeTypeItemList[0]->SetValue("SmartBanner");
    StepFrames(2);
    EXPECT_EQ(banner->ShowOption.Size, QuelixBannerType::SmartBanner);
    EXPECT_EQ(Values(console->bannerSizeTypeItemList), (Strings{"SmartBanner", "SmartBanner"}));
    EXPECT_EQ(sdk::Ads::bannerSize(), sdk::AdBannerSize::SMART);
}

TEST_F(SDKBannarTestTest, AValueThatDoesNotParseChangesNothing) {
    // A copy of the options, compared later with the component's own to show that neither bad
    // choice altered them.
    const BannerShowOptions before = banner->ShowOption;
    console->bannerSizeTypeItemList[0]->SetValue("Huge");
    console->positionTypeItemList[0]->SetValue("LEFT");
    StepFrames(2);
    EXPECT_EQ(banner->ShowOption, before);
    // The list given the bad text falls back to an empty value, while its neighbour keeps Banner:
    // a failed parse is not spread to the other list and does not restore the first one.
    EXPECT_EQ(Values(console->bannerSizeTypeItemList), (Strings{"", "Banner"}));
    EXPECT_TRUE(log.Contains("Parse Value() to  EnumType(QuelixBannerType) Exception :"));
}

TEST_F(SDKBannarTestTest, ForcingTheHouseBannerAndBack) {
    console->bannerQuelixOptionTypeItemList[0]->SetValue("ForceQuelixBanner");
    StepFrames(2);
    EXPECT_EQ(banner->quelixBannerOption, Option::ForceQuelixBanner);
    EXPECT_EQ(Values(console->bannerQuelixOptionTypeItemList), (Strings{"ForceQuelixBanner", "ForceQuelixBanner"}));
    // The way back is chosen in the other list, so either one can undo what the first did.
    console->bannerQuelixOptionTypeItemList[1]->SetValue("None");
    StepFrames(2);
    EXPECT_EQ(banner->quelixBannerOption, Option::None);
    EXPECT_EQ(Values(console->bannerQuelixOptionTypeItemList), (Strings{"None", "None"}));
    EXPECT_FALSE(MessageBox::_instance) << "no message while network banners are allowed";
}

TEST_F(SDKBannarTestTest, NoneWhileTheServerForbidsNetworkBannersPutsForceBackWithAMessage) {
    // The house banner is forced while network banners are still allowed. The switch goes off
    // afterwards, so that going back to None is the step refused.
    console->bannerQuelixOptionTypeItemList[0]->SetValue("ForceQuelixBanner");
    StepFrames(2);
    Switch(&Flag::enable_cash_ad_banner, false);
    log.Clear();
    console->bannerQuelixOptionTypeItemList[1]->SetValue("None");
    // No frame is stepped before these checks: the option and both lists have to be back by the
    // time SetValue returns.
    EXPECT_EQ(banner->quelixBannerOption, Option::ForceQuelixBanner);
    EXPECT_EQ(Values(console->bannerQuelixOptionTypeItemList), (Strings{"ForceQuelixBanner", "ForceQuelixBanner"}));
    auto box = MessageBox::_instance;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->messageText->text, SDKBannarTest::kForcedOnlyMessage);
    EXPECT_EQ(box->okButtonText->text, "OK");
    ASSERT_TRUE(box->okAction);
    box->okAction();  // its one button closes it
    // The box is expected to be gone one frame after its action has run.
    StepFrames(1);
    EXPECT_FALSE(MessageBox::_instance);
}

TEST_F(SDKBannarTestTest, WithoutABannerComponentNothingHappens) {
    // Only the console's reference is cleared; the component itself stays on the holder.
    console->admobBannerLoader.Reset();
    // The handlers are called directly and no frame runs in between, so the component's own
    // updates cannot add SDK calls to the count.
    const size_t calls = sdk::Ads::Calls().size();
    console->ChangeAdmobBannerSizeType(console->bannerSizeTypeItemList[0]);
    console->ChangeLayoutPosition(console->positionTypeItemList[0]);
    console->ChangeAdmobBannerQuelixOptionType(console->bannerQuelixOptionTypeItemList[0]);
    console->ShowBannerAd();
    console->CloseBannerAd();
    EXPECT_EQ(sdk::Ads::Calls().size(), calls);
}

}  // namespace
