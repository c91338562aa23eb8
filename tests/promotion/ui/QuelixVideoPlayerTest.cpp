// The promotion video view over real clips written at test time: where a handed path is played
// from (its copy in the temporary cache, or the path itself with "file:///"), restarts, the
// black view and the two looks, sound, and the fitting of the view into its limit area.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioSource.h"
#include "engine/media/VideoClipWriter.h"
#include "engine/ui/Canvas.h"
#include "promotion/ui/QuelixVideoPlayer.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::App;

// Reads a whole file unchanged. A file that cannot be opened gives an empty string, so two missing
// files would compare equal; tests that compare copies need to know that the source was written.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Builds each view by hand from scene objects and plays clips written into temporary folders. A
// test normally writes a clip with Clip, makes a view with NewView, hands it a path, waits with
// Prepared and then compares Shown with the black texture or the player's own.
class QuelixVideoPlayerTest : public testing_support::EngineFixture {
protected:
    QuelixVideoPlayerTest() : EngineFixture({.loadBuildList = false}) {}

    // Makes the missing folders, then writes the clip; calling it again for the same path replaces
    // the file. A failed write is reported but does not stop the test, and the path is returned
    // all the same.
    std::string Clip(const fs::path& path, int frames = 20) {
        fs::create_directories(path.parent_path());
        std::string error;
        EXPECT_TRUE(engine::VideoClipWriter::Write(path.string(), {.frames = frames}, error)) << error;
        return path.string();
    }
    // Lies in the test's own folder, away from the place of the copies, so a clip put here has to
    // be copied before it is played from the cache.
    fs::path Outside() const { return fs::path(dir.path()) / "media"; }
    // Spells out the expected folder for copies independently of the player, so that a change of
    // the place shows up as a failure.
    fs::path InnerCache() const { return fs::path(App::temporaryCachePath()) / "cacheQuelix"; }

    // A view as the card templates hold it: the player with its raw-image view and one state set.
    QuelixVideoPlayer& NewView() {
        // Each call replaces available, unavailable and behaviour, so after a second call these
        // fields speak for the newest view and no longer for the earlier one.
        auto o = engine::SceneObject::Create("VideoView");
        o->AddComponent<engine::RectTransform>();
        auto raw = o->AddComponent<engine::RawImage>();
        auto states = o->AddComponent<QuelixVideoPlayerStates>();
        available = engine::SceneObject::Create("Playing");
        unavailable = engine::SceneObject::Create("NoVideo");
        behaviour = o->AddComponent<engine::AudioSource>();  // any behaviour will do
        states->availableItems = {available};
        states->unAvailableItems = {unavailable};
        states->unAvailableBehaviours = {behaviour};
        auto view = o->AddComponent<QuelixVideoPlayer>();
        // The picture and the states are wired after the component has been added, so the player's
        // work on being added cannot depend on them. The first test shows the split: videoCtrl
        // exists at once, while black is checked after a frame.
        view->videoRawImage = raw;
        view->playerState = {states};
        return *view;
    }
    // Waiting also ends on failure, so a clip that cannot be played does not use up the five
    // seconds. The second isPrepared test then turns a failure or a timeout into false.
    bool Prepared(QuelixVideoPlayer& v) {
        return PumpUntil([&] { return v.videoCtrl->isPrepared() || v.videoCtrl->hasFailed(); }, std::chrono::seconds(5)) &&
               v.videoCtrl->isPrepared();
    }
    engine::TexturePtr Shown(QuelixVideoPlayer& v) { return v.videoRawImage->texture; }

    testing_support::TempDir dir;
    engine::Ref<engine::SceneObject> available, unavailable;
    engine::Ref<engine::AudioSource> behaviour;
};

TEST_F(QuelixVideoPlayerTest, SetUpAddsALoopingUrlPlayerWithItsSoundOnAnAudioSource) {
    QuelixVideoPlayer& v = NewView();
    ASSERT_TRUE(v.videoCtrl);
    EXPECT_EQ(&v.videoCtrl->gameObject(), &v.gameObject());
    EXPECT_EQ(v.videoCtrl->source, engine::VideoSource::Url);
    EXPECT_TRUE(v.videoCtrl->isLooping);
    EXPECT_TRUE(v.videoCtrl->waitForFirstFrame);
    EXPECT_TRUE(v.videoCtrl->playOnAwake) << "enabled at set-up: starts by itself when enabled";
    EXPECT_EQ(v.videoCtrl->renderMode, engine::VideoRenderMode::APIOnly);
    EXPECT_EQ(v.videoCtrl->audioOutputMode, engine::VideoAudioOutputMode::AudioSource);
    EXPECT_EQ(v.videoCtrl->controlledAudioTrackCount, 1);
    auto source = v.videoCtrl->GetTargetAudioSource(0);
    ASSERT_TRUE(source);
    EXPECT_EQ(source.get(), v.GetComponent<engine::AudioSource>().get()) << "the object's own audio source";
    EXPECT_FALSE(source->playOnAwake);
    // The black view and the unavailable look are checked one frame later, once the view's fields
    // are wired and it has been updated.
    StepFrames(1);
    EXPECT_EQ(Shown(v), QuelixVideoPlayer::BlackTexture()) << "black from the first frame";
    EXPECT_TRUE(unavailable->activeSelf());
    EXPECT_FALSE(available->activeSelf());
}

// The path handed over is already the place its copy would have, so it must come back unchanged in
// both videoFilePath and the player's url.
TEST_F(QuelixVideoPlayerTest, AFileAtItsCopyPlaceIsPlayedFromThereWithoutPrefix) {
    const std::string inside = Clip(InnerCache() / "v_1.mp4");
    QuelixVideoPlayer& v = NewView();
    v.SetVideoFilePath(inside);
    EXPECT_EQ(v.videoFilePath, inside);
    EXPECT_EQ(v.videoCtrl->url, inside);
    EXPECT_EQ(Shown(v), QuelixVideoPlayer::BlackTexture()) << "black until the first frame";
    EXPECT_TRUE(available->activeSelf()) << "the video look as soon as a path arrives";
    EXPECT_FALSE(unavailable->activeSelf());
    EXPECT_FALSE(behaviour->enabled());
    ASSERT_TRUE(Prepared(v));
    // Being prepared is not enough for the view: it takes a frame step to put the player's texture
    // in place of the black one.
    StepFrames(1);
    // Guards the next comparison, which two null textures would also pass.
    ASSERT_TRUE(v.videoCtrl->texture());
    EXPECT_EQ(Shown(v), v.videoCtrl->texture()) << "the view shows the player's frame";
    EXPECT_EQ(v.preVideoFilePath, inside);
}

// The copy keeps the file name of its source, here 4_game.mp4, inside the cache folder. An
// existing copy is taken as it stands, without comparing it with the source.
TEST_F(QuelixVideoPlayerTest, AnyOtherFileIsCopiedOnceAndTheCopyIsPlayed) {
    const std::string source = Clip(Outside() / "4_game.mp4", 20);
    const std::string copy = QuelixVideoPlayer::GetInnerCacheFilePath(source);
    EXPECT_EQ(copy, (InnerCache() / "4_game.mp4").string());
    QuelixVideoPlayer& v = NewView();
    v.SetVideoFilePath(source);
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(Bytes(copy), Bytes(source));
    EXPECT_EQ(v.videoFilePath, copy) << "inside the temporary cache: no prefix";
    ASSERT_TRUE(Prepared(v));

    Clip(source, 5);  // the source changes; the copy made first stays the one used
    EXPECT_NE(Bytes(copy), Bytes(source));
    EXPECT_EQ(QuelixVideoPlayer::CheckCopyVideoFile(source), copy);
    EXPECT_NE(Bytes(copy), Bytes(source)) << "a file is copied once";
}

// An unfinished copy carries the extra ending .part. It must neither count as the finished copy
// nor be left behind once a full copy has been made.
TEST_F(QuelixVideoPlayerTest, ACopyCutShortEarlierIsNotReused) {
    const std::string source = Clip(Outside() / "cut.mp4", 30);
    fs::create_directories(InnerCache());
    const std::string left = (InnerCache() / "cut.mp4.part").string();
    // The stream is a temporary, closed at the end of this statement, so the 100 bytes are on disk
    // before the copy is asked for.
    std::ofstream(left, std::ios::binary) << Bytes(source).substr(0, 100);  // a copy that never finished
    const std::string copy = QuelixVideoPlayer::CheckCopyVideoFile(source);
    EXPECT_EQ(copy, (InnerCache() / "cut.mp4").string());
    EXPECT_EQ(Bytes(copy), Bytes(source)) << "the whole file";
    EXPECT_FALSE(fs::exists(left));
    QuelixVideoPlayer& v = NewView();
    v.SetVideoFilePath(source);
    ASSERT_TRUE(Prepared(v));
    // The frame count proves that the clip is complete and not just that it opens: a shortened
    // file could not give the 30 frames written above.
    EXPECT_EQ(v.videoCtrl->frameCount(), 30u);
}

TEST_F(QuelixVideoPlayerTest, APathThatIsNoFileIsUsedAsItIsWithThePrefixOutsideTheAppFolders) {
    struct Case {
        std::string path, location;
    };
    const std::string temp = App::temporaryCachePath(), streaming = App::streamingAssetsPath();
    for (const Case& c : {Case{"/nowhere/x.mp4", "file:////nowhere/x.mp4"}, Case{"clips/x.mp4", "file:///clips/x.mp4"},
                          Case{temp + "/gone.mp4", temp + "/gone.mp4"},
                          Case{streaming + "/intro.mp4", streaming + "/intro.mp4"}}) {
        SCOPED_TRACE(c.path);
        // A new view for each case keeps an earlier case's player state and looks from passing the
        // checks.
        QuelixVideoPlayer& v = NewView();
        v.SetVideoFilePath(c.path);
        EXPECT_EQ(v.videoFilePath, c.location);
        EXPECT_TRUE(available->activeSelf()) << "a location that cannot play keeps the available look";
        // The result is not tested, as the checks that follow must hold whether or not the failure
        // has been reported by then: still black, and still the available look.
        PumpUntil([&] { return v.videoCtrl->hasFailed(); }, std::chrono::seconds(5));
        StepFrames(2);
        EXPECT_EQ(Shown(v), QuelixVideoPlayer::BlackTexture());
        EXPECT_TRUE(available->activeSelf());
    }
    ExpectLogLine("VideoPlayer: cannot play");
}

TEST_F(QuelixVideoPlayerTest, AFileThatCannotBeCopiedIsPlayedFromItsOwnPathThroughFourSlashes) {
    const std::string source = Clip(Outside() / "stuck.mp4");
    // Opening an output stream does not create folders, so the parent must exist before the
    // blocking file can be written.
    fs::create_directories(App::temporaryCachePath());
    // A plain file under this name keeps the cache folder from being created, which makes the copy
    // fail on any platform without touching permissions.
    std::ofstream(InnerCache().string()) << "a file where the folder should be";
    QuelixVideoPlayer& v = NewView();
    v.SetVideoFilePath(source);
    EXPECT_TRUE(log.Contains("QuelixCache --> Copy File from " + source + " To InnerCache :" +
                             QuelixVideoPlayer::GetInnerCacheFilePath(source) + " Error. -> "));
    EXPECT_EQ(v.videoFilePath, "file:///" + source);
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    ASSERT_EQ(v.videoFilePath.rfind("file:////", 0), 0u) << "an absolute path gets four slashes";
    ASSERT_TRUE(Prepared(v)) << "and the player still finds the file";
    ExpectLogLine("QuelixCache --> Copy File from");
}

// Two things decide about a restart: whether the location is the same and whether the player is
// still playing. The same path is handed over twice, first during play and then after Stop.
TEST_F(QuelixVideoPlayerTest, TheSameLocationWhilePlayingDoesNotRestartButAStoppedOneDoes) {
    const std::string inside = Clip(InnerCache() / "same.mp4", 40);
    QuelixVideoPlayer& v = NewView();
    v.SetVideoFilePath(inside);
    ASSERT_TRUE(Prepared(v));
    // Play has to be past the first frames, since a restart at frame 0 could not be told from
    // going on.
    ASSERT_TRUE(PumpUntil([&] { return v.videoCtrl->frame() >= 3; }, std::chrono::seconds(5), 0.1f));
    const long at = v.videoCtrl->frame();
    ASSERT_EQ(Shown(v), v.videoCtrl->texture());
    // No frame is stepped between this call and the checks, so they see the direct effect of the
    // call and looping cannot lower the frame number.
    v.SetVideoFilePath(inside);
    EXPECT_EQ(Shown(v), v.videoCtrl->texture()) << "not blackened for a start";
    EXPECT_TRUE(v.videoCtrl->isPrepared());
    EXPECT_GE(v.videoCtrl->frame(), at) << "not started again";
    v.videoCtrl->Stop();
    v.SetVideoFilePath(inside);
    // Playing but not yet prepared is the mark of a new start: the player has been told to play
    // and still has to open the clip.
    EXPECT_FALSE(v.videoCtrl->isPrepared()) << "stopped: it starts again";
    EXPECT_TRUE(v.videoCtrl->isPlaying());
    ASSERT_TRUE(Prepared(v));
    EXPECT_EQ(v.videoCtrl->frame(), 0);
}

TEST_F(QuelixVideoPlayerTest, AnEmptyLocationStopsBlackensAndShowsTheUnavailableLook) {
    const std::string inside = Clip(InnerCache() / "stop.mp4");
    QuelixVideoPlayer& v = NewView();
    v.SetVideoFilePath(inside);
    ASSERT_TRUE(Prepared(v));
    StepFrames(1);
    // Makes sure a picture is showing, or the black view checked below would prove nothing.
    ASSERT_NE(Shown(v), QuelixVideoPlayer::BlackTexture());
    v.SetVideoFilePath("");
    EXPECT_EQ(v.videoFilePath, "");
    EXPECT_EQ(v.preVideoFilePath, "");
    EXPECT_FALSE(v.videoCtrl->isPlaying());
    EXPECT_EQ(Shown(v), QuelixVideoPlayer::BlackTexture());
    EXPECT_FALSE(available->activeSelf());
    EXPECT_TRUE(unavailable->activeSelf());
    EXPECT_TRUE(behaviour->enabled());
    // Further frames must not bring back the last picture of the stopped player.
    StepFrames(3);
    EXPECT_EQ(Shown(v), QuelixVideoPlayer::BlackTexture());
}

// The mute value exists twice, in the component and on the audio source. set_mute changes both,
// the static SetMute changes the source alone, and FreshMuteState puts the component's value on
// the source again.
TEST_F(QuelixVideoPlayerTest, MuteReachesTheControlledAudioSourcesAndReportsAWrongSetUp) {
    QuelixVideoPlayer& v = NewView();
    auto source = v.videoCtrl->GetTargetAudioSource(0);
    v.set_mute(true);
    EXPECT_TRUE(v.mute());
    EXPECT_TRUE(source->mute);
    EXPECT_TRUE(QuelixVideoPlayer::GetMute(v.videoCtrl.get()));
    QuelixVideoPlayer::SetMute(v.videoCtrl.get(), false);
    EXPECT_FALSE(source->mute);
    EXPECT_TRUE(v.mute()) << "the component keeps its own value";
    v.FreshMuteState();
    EXPECT_TRUE(source->mute);

    QuelixVideoPlayer::SetMute(nullptr, true);
    EXPECT_TRUE(log.Contains(" -> Null videoCtrl gameobject "));
    EXPECT_FALSE(QuelixVideoPlayer::GetMute(nullptr));
    // With the sound not going to an audio source, the static calls have nothing to act on:
    // SetMute logs an error and leaves the source muted, and GetMute answers false even though the
    // source is muted.
    v.videoCtrl->audioOutputMode = engine::VideoAudioOutputMode::Direct;
    QuelixVideoPlayer::SetMute(v.videoCtrl.get(), false);
    EXPECT_TRUE(log.Contains("VideoView -> Error videoCtrl.audioOutputMode of Direct"));
    EXPECT_TRUE(source->mute) << "ignored after the error";
    EXPECT_FALSE(QuelixVideoPlayer::GetMute(v.videoCtrl.get()));
    ExpectLogLine(" -> Null videoCtrl gameobject ");
    ExpectLogLine("Error videoCtrl.audioOutputMode of Direct");
}

// Fitting inside scales by 400/1920, giving 400 × 225. Fitting outside scales by 400/1080, giving
// 711.1 × 400, expected as 712, so parts of a pixel go up. The size in between is the middle of
// the two, 555.6 × 312.5, expected as 556 × 313. NoScaling gives the area's own size, not the
// picture's.
TEST_F(QuelixVideoPlayerTest, TheFittingRulesOnAFullHdPictureInASquare) {
    struct Case {
        AspectAdjustType type;
        float w, h;
    };
    for (auto c : {Case{AspectAdjustType::FitInside, 400, 225}, Case{AspectAdjustType::FitOutside, 712, 400},
                   Case{AspectAdjustType::FitBetweenInsideAndOutSide, 556, 313},
                   Case{AspectAdjustType::NoScaling, 400, 400}, Case{AspectAdjustType::FitVertically, 712, 400},
                   Case{AspectAdjustType::FitHorizontally, 400, 225}}) {
        SCOPED_TRACE(engine::EnumName(c.type));
        const engine::Vector2 size = QuelixVideoAspectAdjust::FitSize(c.type, {1920, 1080}, {400, 400});
        EXPECT_EQ(size.x, c.w);
        EXPECT_EQ(size.y, c.h);
    }
}

// The source size is looked for in an order: the player's frame, then the image's texture, and
// failing both the last known size. The test takes these away and gives them back one by one,
// stepping a frame each time because the adjuster works during the frame update.
TEST_F(QuelixVideoPlayerTest, TheAdjusterSizesTheViewFromItsSourceAndKeepsTheSizeUntilOneIsKnown) {
    auto canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto area = engine::SceneObject::Create("Area");
    area->transform().SetParent(&canvas->transform(), false);
    auto areaRect = area->AddComponent<engine::RectTransform>();
    areaRect->SetSizeDelta({400, 400});
    auto viewObject = engine::SceneObject::Create("View");
    viewObject->transform().SetParent(&area->transform(), false);
    auto raw = viewObject->AddComponent<engine::RawImage>();
    auto fit = area->AddComponent<QuelixVideoAspectAdjust>();
    fit->adjustType = AspectAdjustType::FitInside;
    fit->limitAreaRect = areaRect;
    fit->videoImage = raw;
    auto player = viewObject->AddComponent<engine::VideoPlayer>();
    // Keeps the player without a frame until Play is called below, which is what the first checks
    // rely on.
    player->playOnAwake = false;
    fit->videoPlayer = player;
    StepFrames(1);
    EXPECT_EQ(fit->limitAreaSize, engine::Vector2(400, 400));
    EXPECT_EQ(fit->videoSourceSize, engine::Vector2(100, 100)) << "no picture yet: the last known size stays";
    // The square 100 × 100 start size scales by 4 to fill the square area.
    EXPECT_EQ(raw->rectTransform().rect().size(), engine::Vector2(400, 400));

    fit->videoSourceSize = {0, 0};  // a size of nothing, as a bad asset file could give
    StepFrames(1);
    EXPECT_EQ(fit->targetSize, engine::Vector2(400, 400)) << "no division by zero: the size stays";
    EXPECT_EQ(raw->rectTransform().rect().size(), engine::Vector2(400, 400));

    // With the player gone the image's own texture decides: 1920 × 1080 scaled by 400/1920 gives
    // 400 × 225.
    fit->videoPlayer = {};
    raw->texture = std::make_shared<engine::Texture2D>(1920, 1080);
    StepFrames(1);
    EXPECT_EQ(fit->videoSourceSize, engine::Vector2(1920, 1080));
    EXPECT_EQ(fit->targetSize, engine::Vector2(400, 225));
    EXPECT_EQ(raw->rectTransform().rect().size(), engine::Vector2(400, 225));
    EXPECT_FLOAT_EQ(fit->sizeScale.z, 400.0f / 1920.0f);

    player->url = Clip(Outside() / "small.mp4");  // 64 × 36
    player->Play();
    fit->videoPlayer = player;
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }, std::chrono::seconds(5)));
    StepFrames(1);
    EXPECT_EQ(fit->videoSourceSize, engine::Vector2(64, 36)) << "the player's frame comes first";
    // 64 × 36 has the same shape as the texture before it: 400/64 is 6.25, and 36 × 6.25 is again
    // 225. The check of videoSourceSize is therefore the one that tells the two sources apart.
    EXPECT_EQ(raw->rectTransform().rect().size(), engine::Vector2(400, 225));
    fit->adjustType = AspectAdjustType::FitOutside;
    StepFrames(1);
    // Here the height decides: 400/36 is 11.11, and 64 × 11.11 is 711.1, rounded up to 712.
    EXPECT_EQ(raw->rectTransform().rect().size(), engine::Vector2(712, 400));
}

}  // namespace
