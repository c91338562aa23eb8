// The game's broadcast panels on the cover, the interstitial card's video slot and the video test
// screen, loaded from the committed asset files: what each is bound to, and that a video slot's
// path reaches its view and plays.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/media/VideoClipWriter.h"
#include "engine/ui/Canvas.h"
#include "promotion/core/QuelixCache.h"
#include "promotion/ui/MedaiPlayerTestDemo.h"
#include "promotion/ui/QuelixBroadcast.h"
#include "promotion/ui/QuelixItem.h"
#include "promotion/ui/QuelixVideoPlayer.h"
#include "tests/support/EngineFixture.h"

namespace {

using T = QuelixBroadcastType;

// Each test loads its own scene, then follows the wiring from a slot to its view: BoundView finds
// the listener, TakeOut makes the view run, and PlaysThroughTheSlot sends it a path.
class BroadcastAssetsTest : public testing_support::EngineFixture {
protected:
    // Writes a 20-frame clip into the test's own folder. A failed write is reported but the path
    // is still returned, so the playing step fails after it too.
    std::string Clip() {
        const std::string path = (std::filesystem::path(dir.path()) / "4_clip.mp4").string();
        std::string error;
        EXPECT_TRUE(engine::VideoClipWriter::Write(path, {.frames = 20}, error)) << error;
        return path;
    }
    // Gives null when the object is absent or has no such component. The pointer does not keep the
    // panel alive, so it holds only as long as the loaded scene does.
    static QuelixBroadcast* Panel(const char* name) {
        auto o = engine::SceneObject::Find(name);
        return o ? o->GetComponent<QuelixBroadcast>().get() : nullptr;
    }
    // The view a video slot's event reaches: its one listener, SetVideoFilePath on a view.
    static QuelixVideoPlayer* BoundView(const QuelixDetailFillItem::VideoInfo& slot) {
        const auto& listeners = slot.stateChangeEvent.persistent;
        // Exactly one listener is accepted: a slot wired twice, or to another method, gives null
        // and fails the caller's assertion.
        if (listeners.size() != 1 || listeners[0].method != "SetVideoFilePath") return nullptr;
        // The event stores its target as a general object, so the cast also proves that the target
        // really is a video view.
        return dynamic_cast<QuelixVideoPlayer*>(listeners[0].target.get());
    }
    // The widget or panel around a view stays hidden while it holds nothing: the view is moved to
    // the top of its canvas, still bound to its slot, so that it runs.
    static void TakeOut(QuelixVideoPlayer& view) {
        engine::Transform& t = view.transform();
        t.SetParent(&t.root(), false);
    }
    // Hands the slot's event a path and waits for the view's player to show a frame.
    bool PlaysThroughTheSlot(QuelixDetailFillItem::VideoInfo& slot, QuelixVideoPlayer& view, const std::string& path) {
        // The path goes through the event and not straight to the view, so a broken binding in the
        // asset shows up as a clip that never becomes ready.
        slot.stateChangeEvent.Invoke(path);
        const bool ok = PumpUntil([&] { return view.videoCtrl->isPrepared(); }, std::chrono::seconds(5));
        // One more frame runs after the player is ready, so the view has had an update in which to
        // hand the texture to its image before the two are compared.
        StepFrames(1);
        return ok && view.videoRawImage->texture == view.videoCtrl->texture();
    }

    // Made anew for each test along with the fixture, so a clip from one test is not seen by the
    // next.
    testing_support::TempDir dir;
};

TEST_F(BroadcastAssetsTest, TheCoverHoldsATextAPictureAndAVideoPanelHiddenWhileTheyHoldNothing) {
    ASSERT_TRUE(LoadScene("Conver"));
    StepFrames(1);
    // The expected content of one panel: its accepted kinds and how many picture and video slots
    // it has. BroadcastPicture, for example, has one picture slot and no video slot.
    struct Case {
        const char* name;
        std::vector<T> kinds;
        size_t pictures, videos;
    };
    for (const Case& c : {Case{"BroadcastText", {T::TextOnly}, 0, 0}, Case{"BroadcastPicture", {T::TextAndMedia}, 1, 0},
                          Case{"BroadcastVideo", {T::MediaOnly}, 0, 1}}) {
        SCOPED_TRACE(c.name);
        QuelixBroadcast* p = Panel(c.name);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->requireTypes, c.kinds);
        EXPECT_TRUE(p->closeButton && p->closeDelayRoot && p->m_txtCloseDelayLeft && p->itemRoot && p->textInfoRoot &&
                    p->m_textInfo);
        EXPECT_EQ(p->imageInfos.size(), c.pictures);
        EXPECT_EQ(p->videoInfos.size(), c.videos);
        for (auto& s : p->imageInfos) {
            EXPECT_EQ(s.resourceType, QuelixResourceType::BroadcastImage);
            EXPECT_TRUE(s.image);
        }
        auto* tap = p->itemRoot->GetComponent<engine::Button>().get();
        ASSERT_TRUE(tap);
        // An assertion that stops the test, since the two checks after it index the first
        // listener.
        ASSERT_EQ(tap->onClick.persistent.size(), 1u);
        EXPECT_EQ(tap->onClick.persistent[0].method, "OnClickBroadcast");
        EXPECT_EQ(tap->onClick.persistent[0].target.get(), p);
        EXPECT_FALSE(p->itemRoot->activeSelf()) << "no broadcast: hidden";
    }
    // The loop has already asserted that this panel exists, so the pointer is used without another
    // check.
    QuelixBroadcast* video = Panel("BroadcastVideo");
    auto& slot = video->videoInfos[0];
    EXPECT_EQ(slot.resourceType, QuelixResourceType::BroadcastVideo);
    QuelixVideoPlayer* view = BoundView(slot);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->videoRawImage);
    EXPECT_EQ(view->playerState.size(), 1u);
    auto fit = view->GetComponent<QuelixVideoAspectAdjust>();
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->adjustType, AspectAdjustType::FitInside);
    // The fitter has to follow the same player that the view drives; with another one it would
    // size the image by the wrong clip.
    EXPECT_EQ(fit->videoPlayer.get(), view->videoCtrl.get());
    TakeOut(*view);
    ASSERT_TRUE(PlaysThroughTheSlot(slot, *view, Clip()));
    // The fitted size is measured a frame later, once the fitter has had an update with the
    // picture in place.
    StepFrames(1);
    const engine::Vector2 area = fit->limitAreaRect->rect().size();
    const engine::Vector2 shown = view->videoRawImage->rectTransform().rect().size();
    // The clip is 64 by 36. In an area of 128 by 100, for example, the scale would be the smaller
    // of 128/64 and 100/36, which is 2, so the picture would be 128 by 72: full width, with room
    // left in height.
    EXPECT_EQ(shown, QuelixVideoAspectAdjust::FitSize(AspectAdjustType::FitInside, {64, 36}, area));
    EXPECT_TRUE(shown.x <= area.x && shown.y <= area.y && (shown.x == area.x || shown.y == area.y))
        << "fitted inside, touching two sides";
}

TEST_F(BroadcastAssetsTest, TheInterstitialCardPlaysTheGamesShortVideoOverItsPicture) {
    ASSERT_TRUE(LoadScene("Help"));
    // The card is not part of the scene: it is a template, so the test makes a copy in the loaded
    // scene and checks the wiring on that copy.
    auto copy = engine::Instantiate(engine::Templates::Load("QuelixInterstital"));
    ASSERT_TRUE(copy);
    auto item = copy->GetComponent<QuelixInterstital>();
    ASSERT_TRUE(item && item->detailItem);
    QuelixDetailFillItem& card = *item->detailItem;
    ASSERT_EQ(card.videoInfos.size(), 1u);
    EXPECT_EQ(card.videoInfos[0].resourceType, QuelixResourceType::ShortVideo);
    QuelixVideoPlayer* view = BoundView(card.videoInfos[0]);
    ASSERT_TRUE(view);
    TakeOut(*view);
    StepFrames(1);
    // This object is switched on while the view has a video and off while it has none, which is
    // what lets the picture underneath show.
    auto shown = view->playerState[0]->availableItems[0];
    EXPECT_FALSE(shown->activeSelf()) << "no video: the picture under the view shows";
    EXPECT_TRUE(view->playerState[0]->unAvailableItems.empty());
    ASSERT_TRUE(PlaysThroughTheSlot(card.videoInfos[0], *view, Clip()));
    EXPECT_TRUE(shown->activeSelf());
    // An empty path clears the view. The checks follow with no frame between, so hiding the item
    // and stopping the player must both happen inside the event call.
    card.videoInfos[0].stateChangeEvent.Invoke("");
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(view->videoCtrl->isPlaying());
}

TEST_F(BroadcastAssetsTest, TheVideoTestScreenIsWiredToItsViewAndItsControls) {
    ASSERT_TRUE(LoadScene("Help"));
    auto copy = engine::Instantiate(engine::Templates::Load("MedaiPlayerTestDemo"));
    ASSERT_TRUE(copy);
    auto demo = copy->GetComponent<MedaiPlayerTestDemo>();
    ASSERT_TRUE(demo);
    ASSERT_TRUE(demo->videoPlayer && demo->scrMedia);
    // The screen and its view must share one player; otherwise the buttons would control one clip
    // while the view showed another.
    EXPECT_EQ(demo->videoPlayer->videoCtrl.get(), demo->scrMedia.get());
    EXPECT_EQ(demo->buttons.size(), 8u);
    EXPECT_TRUE(demo->folderInputField && demo->videoFileInputField && demo->infoText && demo->stateInfoText &&
                demo->videoSoundMute);
    StepFrames(1);
    // The cache folder's name ends in a slash and the field shows it without one, so "/x/cache/"
    // is expected as "/x/cache".
    EXPECT_EQ(demo->folderInputField->text, QuelixCache::CachesDir().substr(0, QuelixCache::CachesDir().size() - 1))
        << "it starts on the media cache folder";
    for (auto& b : demo->buttons) EXPECT_EQ(b->GetComponentInChildren<engine::Text>(true)->text, "Null");
    demo->LoadVideo(Clip());
    ASSERT_TRUE(PumpUntil([&] { return demo->scrMedia->isPrepared(); }, std::chrono::seconds(5)));
    auto speed = engine::SceneObject::Find("SpeedButton")->GetComponent<engine::Button>();
    // Pressed through the button's own event, so this covers the wiring in the template as well as
    // the step from speed 1 to 2.
    speed->onClick.Invoke();
    EXPECT_EQ(demo->currentSpeed, 2);
    // This setter raises the toggle's change event, and the wired handler writes the line checked
    // next.
    demo->videoSoundMute->SetIsOn(true);
    EXPECT_EQ(demo->infoText->text, " -> mute :True");
    ExpectLogLine("ScanVideoFile: ");
}

}  // namespace
