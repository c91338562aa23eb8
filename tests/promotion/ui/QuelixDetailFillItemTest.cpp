/*
 * Checks what a card shows, reports and opens once it is filled with a game record. Records come
 * from GameJson through ParseGame, and some are changed by hand afterwards to hold values that a
 * server might get wrong. FillInfo writes the widgets the test attached, binds the media slots and
 * collects their ids, so widgets and slots have to be in place before it is called. Clicks then
 * act on the record the card holds, and the tests read the manager's click count and the device's
 * list of opened links.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Random.h"
#include "sdk/device/Device.h"
#include "tests/promotion/ui/CardFixture.h"

using namespace card_fixture;

namespace {

// Gives a free game, as it names no price, with three resources that the slots later find as icon,
// rectangle ad and short video. The extra text is pasted in as raw JSON members after the
// resources; the comma before it is added here, so callers pass it without one.
std::string GameJson(const std::string& extra = "") {
    return R"({"game_id":"g1","name":"Game One","url":"market://details?id=com.g1","install":"10,000 - 50,000",)"
           R"("rating_value":4.5,"rating_count":"120","gtoken":"30","gtoken_desc":"Play 3 levels","resources":[)" +
           Resource("icon1", 0) + "," + Resource("rect1", 2) + "," + Resource("video1", 4) + "]" +
           (extra.empty() ? "" : "," + extra) + "}";
}

int ShownCount(const std::vector<engine::Ref<engine::SceneObject>>& items) {
    int n = 0;
    for (auto& o : items) n += o->activeSelf() ? 1 : 0;
    return n;
}

}  // namespace

class QuelixDetailFillItemTest : public CardFixture {};

TEST_F(QuelixDetailFillItemTest, FillWritesTheTextsAndTheRatingBar) {
    auto& card = NewCard();
    card.gameName = ChildWith<engine::Text>(card, "Name");
    card.rating_ValueText = ChildWith<engine::Text>(card, "RatingText");
    card.rating_Count = ChildWith<engine::Text>(card, "Count");
    card.install = ChildWith<engine::Text>(card, "Install");
    card.price = ChildWith<engine::Text>(card, "Price");
    card.offerWallReward = ChildWith<engine::Text>(card, "Reward");
    card.rating_value = ChildWith<engine::Image>(card, "Bar");
    card.FillInfo(ParseGame(GameJson(R"("price":"$1.99")")));
    EXPECT_EQ(card.gameName->text, "Game One");
    EXPECT_EQ(card.rating_ValueText->text, "(4.5)");
    EXPECT_EQ(card.rating_Count->text, "(120)");
    // Only the lower bound of "10,000 - 50,000" is kept, without the space before the hyphen and
    // in brackets.
    EXPECT_EQ(card.install->text, "(10,000)");
    EXPECT_EQ(card.price->text, "$1.99");
    EXPECT_EQ(card.offerWallReward->text, "30");
    // The bar shows the rating as a share of five stars: 4.5 / 5 = 0.9.
    EXPECT_FLOAT_EQ(card.rating_value->fillAmount, 0.9f);
    ASSERT_TRUE(card.gameInfo);
    EXPECT_EQ(card.gameInfo->game_id, "g1");
}

TEST_F(QuelixDetailFillItemTest, InstallTextShowsThePartBeforeTheFirstHyphen) {
    struct Case {
        const char* install;
        const char* shown;
    };
    auto& card = NewCard();
    card.install = ChildWith<engine::Text>(card, "Install");
    // " 5 -" checks the trimming on both sides, "1-2-3" that the first hyphen decides and "500+"
    // that a text without a hyphen is shown whole. An empty text has to stay empty and not become
    // a pair of empty brackets.
    for (auto c : {Case{"10,000 - 50,000", "(10,000)"}, Case{" 5 -", "(5)"}, Case{"1-2-3", "(1)"},
                   Case{"500+", "(500+)"}, Case{"", ""}}) {
        SCOPED_TRACE(c.install);
        auto game = ParseGame(GameJson());
        game->install = c.install;
        card.FillInfo(game);
        EXPECT_EQ(card.install->text, c.shown);
    }
}

TEST_F(QuelixDetailFillItemTest, ABrokenServerRatingStillFillsBetweenZeroAndOne) {
    struct Case {
        float rating;
        float fill;
    };
    auto& card = NewCard();
    card.rating_value = ChildWith<engine::Image>(card, "Bar");
    // A rating of 7 would give 1.4 and -2 would give -0.4, so both are held to the ends of the
    // bar. NaN needs care of its own, because every ordered comparison with it is false and a
    // plain range check may let it through; it has to end at 0.
    for (auto c : {Case{2.5f, 0.5f}, Case{5, 1}, Case{7, 1}, Case{-2, 0},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{std::numeric_limits<float>::infinity(), 1}}) {
        SCOPED_TRACE(c.rating);
        // None of the cases expects 0.3, so a fill that left the bar untouched would fail.
        card.rating_value->fillAmount = 0.3f;
        auto game = ParseGame(GameJson());
        // Set on the parsed record, since JSON has no way to write NaN or infinity.
        game->rating_value = c.rating;
        card.FillInfo(game);
        EXPECT_FLOAT_EQ(card.rating_value->fillAmount, c.fill);
    }
}

TEST_F(QuelixDetailFillItemTest, FreeAndPaidGamesShowTheirOwnDownloadButtons) {
    auto& card = NewCard();
    for (int i = 0; i < 3; ++i) {
        // Both groups start in the wrong state for a free game, paid shown and free hidden, so the
        // first fill has to change each of them.
        card.payforDownLoadButtons.push_back(Child(card, "Pay" + std::to_string(i), true));
        card.freeDownLoadButtons.push_back(Child(card, "Free" + std::to_string(i), false));
    }
    card.freeFlags = {Child(card, "FreeBadge", false), Child(card, "FreeBadge2", false)};
    std::set<int> freePicked, paidPicked;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        for (auto& b : card.freeDownLoadButtons) b->SetActive(false);
        card.FillInfo(ParseGame(GameJson()));  // no price: free
        EXPECT_EQ(ShownCount(card.payforDownLoadButtons), 0);
        EXPECT_EQ(ShownCount(card.freeFlags), 2);
        EXPECT_EQ(ShownCount(card.freeDownLoadButtons), 1);
        for (int i = 0; i < 3; ++i)
            if (card.freeDownLoadButtons[i]->activeSelf()) freePicked.insert(i);

        // The same card goes from free to paid and back in each round, so buttons and badges left
        // over from the other kind would be counted.
        card.FillInfo(ParseGame(GameJson(R"("price":"$0.99")")));
        EXPECT_EQ(ShownCount(card.freeFlags), 0);
        EXPECT_EQ(ShownCount(card.freeDownLoadButtons), 0);
        EXPECT_EQ(ShownCount(card.payforDownLoadButtons), 1);
        for (int i = 0; i < 3; ++i)
            if (card.payforDownLoadButtons[i]->activeSelf()) paidPicked.insert(i);
    }
    // With three equally likely buttons, 20 rounds that all pick the same one are practically
    // impossible, so a single value means a fixed choice.
    EXPECT_GT(freePicked.size(), 1u) << "the free button is picked at random";
    EXPECT_GT(paidPicked.size(), 1u) << "the paid button is picked at random";
}

TEST_F(QuelixDetailFillItemTest, EachFillShowsExactlyOneRandomDecoration) {
    auto& card = NewCard();
    // Two start visible, so a fill has to hide items as well as show one.
    card.randomShowItems = {Child(card, "A", true), Child(card, "B", true), Child(card, "C", false)};
    std::set<int> picked;
    for (int round = 0; round < 30; ++round) {
        card.FillInfo(ParseGame(GameJson()));
        ASSERT_EQ(ShownCount(card.randomShowItems), 1);
        for (int i = 0; i < 3; ++i)
            if (card.randomShowItems[i]->activeSelf()) picked.insert(i);
    }
    // If the three are equally likely, the chance that 30 fills miss one of them is about 1 in
    // 64,000.
    EXPECT_EQ(picked.size(), 3u);
}

TEST_F(QuelixDetailFillItemTest, ACardWithAVideoReportsOnlyTheVideoAndTheIcon) {
    using T = QuelixResourceType;
    // Fills a card's slots in the order given. The order matters, because the collected ids are
    // compared as a list.
    auto slots = [](QuelixDetailFillItem& card, std::vector<T> pictures, bool video) {
        for (T t : pictures) {
            QuelixDetailFillItem::ImageInfo s;
            s.resourceType = t;
            card.imageInfos.push_back(s);
        }
        if (video) {
            QuelixDetailFillItem::VideoInfo v;
            v.resourceType = T::ShortVideo;
            card.videoInfos.push_back(v);
        }
    };
    auto& withVideo = NewCard("WithVideo");
    slots(withVideo, {T::RectangleHouseAd, T::Icon}, true);
    auto& withoutVideo = NewCard("WithoutVideo");
    slots(withoutVideo, {T::RectangleHouseAd, T::Icon}, false);
    auto& missingType = NewCard("MissingType");
    slots(missingType, {T::FullScreenHouseAd, T::Icon}, false);
    auto game = ParseGame(GameJson());
    withVideo.FillInfo(game);
    withoutVideo.FillInfo(game);
    missingType.FillInfo(game);
    // The rectangle ad is left out although its slot exists and the game has one: the video takes
    // its place, and its id comes before the icon's.
    EXPECT_EQ(withVideo.resource_ids, (std::vector<std::string>{"video1", "icon1"}));
    EXPECT_EQ(withoutVideo.resource_ids, (std::vector<std::string>{"rect1", "icon1"}));
    // The game has no full-screen ad, so that slot adds no id and does not hold up the icon after
    // it.
    EXPECT_EQ(missingType.resource_ids, (std::vector<std::string>{"icon1"}));
    EXPECT_FALSE(missingType.imageInfos[0].infoLoader) << "a slot whose type the game lacks is unbound";
}

TEST_F(QuelixDetailFillItemTest, VideoSlotReportsItsPathOnFirstRefreshOnDownloadAndOnClear) {
    auto& card = NewCard();
    QuelixDetailFillItem::VideoInfo v;
    v.resourceType = QuelixResourceType::ShortVideo;
    card.videoInfos.push_back(v);
    std::vector<std::string> paths;
    // The listener goes on the copy stored in the card, not on the local v, and before FillInfo,
    // or the first report would be missed.
    card.videoInfos[0].stateChangeEvent.AddListener([&](std::string p) { paths.push_back(p); });
    auto game = ParseGame(GameJson());
    card.FillInfo(game);
    ASSERT_EQ(paths, (std::vector<std::string>{""})) << "first refresh reports the empty path";
    StepFrames(2);
    EXPECT_EQ(paths.size(), 1u) << "an unchanged path is not reported again";

    // The download finishes (a loader of our own, so no network answer can overtake it).
    auto loader = std::make_shared<QuelixResourceInfoLoader>(game->GetResource(QuelixResourceType::ShortVideo, false));
    // Handing over the bytes completes the loader at once and gives it a file path, with no
    // download to wait for.
    loader->SetData(std::vector<uint8_t>{1, 2, 3, 4});
    ASSERT_EQ(loader->state, QuelixResourceInfoLoaderState::Success);
    // The slot compares its loader's path with the last one it reported, so the swap shows up on
    // the next frame.
    card.videoInfos[0].infoLoader = loader;
    StepFrames(1);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[1], loader->GetFilePath());
    EXPECT_FALSE(paths[1].empty());

    card.ClearInfo();
    // No frame is stepped after ClearInfo, so the empty path has to be reported within the call
    // itself.
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[2], "");
    EXPECT_FALSE(card.gameInfo);
}

TEST_F(QuelixDetailFillItemTest, AnEmptyRecordKeepsTheLookButItsClickDoesNothing) {
    auto& card = NewCard();
    card.gameName = ChildWith<engine::Text>(card, "Name");
    card.imageInfos.emplace_back();  // an icon slot: the previous game's media ids stay too
    card.FillInfo(ParseGame(GameJson()));
    ASSERT_FALSE(card.resource_ids.empty());
    ExpectLogLine("Null Game Info");
    auto empty = std::make_shared<QuelixResponseGameInfoAndResource>();
    // The record has a link but no game id, so a card that checked the link alone would open it.
    empty->url = "market://details?id=com.empty";
    card.FillInfo(empty);
    EXPECT_EQ(card.gameName->text, "Game One") << "the previous game's look stays";
    // The card does take the empty record although its look stays, so a click must be judged by
    // that record and not by the texts and media ids still left from the earlier game.
    EXPECT_EQ(card.gameInfo, empty);
    const size_t opened = sdk::Device::OpenedUrls().size();
    card.SendClickQuelixEvent();
    card.OpenQuelixItem();
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(sdk::Device::OpenedUrls().size(), opened);
    // Unlike an empty record, a null one leaves the card holding nothing, and opening it must cope
    // with that.
    card.FillInfo(nullptr);
    EXPECT_FALSE(card.gameInfo);
    card.OpenQuelixItem();
    EXPECT_EQ(sdk::Device::OpenedUrls().size(), opened);
}

TEST_F(QuelixDetailFillItemTest, AClickReportsAndOpensTheStorePageThroughTheGate) {
    auto& card = NewCard();
    QuelixDetailFillItem::ImageInfo icon;
    card.imageInfos.push_back(icon);
    card.FillInfo(ParseGame(GameJson()));
    int raised = 0;
    // Adds one only when the event hands over this very card.
    card.onClickEvent.AddListener([&](engine::Ref<QuelixDetailFillItem> c) { raised += c.get() == &card; });
    card.SendClickQuelixEvent();
    card.OpenQuelixItem();
    card.InvokeClickEvent();
    // Reporting, opening and raising the event are separate calls; a count of 1 after all three
    // shows that just one of them reports.
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(raised, 1);
    ASSERT_FALSE(sdk::Device::OpenedUrls().empty());
    EXPECT_EQ(sdk::Device::OpenedUrls().back(), "market://details?id=com.g1");

    const size_t opened = sdk::Device::OpenedUrls().size();
    // Only the link changes and the game stays a valid one, so a refusal here can come from
    // nothing but the link.
    card.gameInfo->url = "javascript:alert(1)";
    card.OpenQuelixItem();
    EXPECT_EQ(sdk::Device::OpenedUrls().size(), opened) << "the gate refuses what is no store or https page";
}
