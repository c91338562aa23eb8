// The video test screen: what a folder lists, the numbered buttons over the list, the speed
// steps and the controls over a real clip with the status line they show.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/media/VideoClipWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestInput.h"
#include "promotion/ui/MedaiPlayerTestDemo.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// NewDemo stands in for the screen's template, so a test can choose the number of buttons. Start
// runs with the first stepped frame, which lets a test set fields before it.
class MedaiPlayerTestDemoTest : public testing_support::EngineFixture {
protected:
    MedaiPlayerTestDemoTest() : EngineFixture({.loadBuildList = false}) {}

    // One byte is enough where only names are scanned; tests that play something write a real clip
    // instead.
    void Touch(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    // The screen with n numbered buttons and a player under it; Start has not run yet.
    MedaiPlayerTestDemo& NewDemo(int buttonCount) {
        auto canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto o = engine::SceneObject::Create("Demo");
        o->transform().SetParent(&canvas->transform(), false);
        auto d = o->AddComponent<MedaiPlayerTestDemo>();
        for (int i = 0; i < buttonCount; ++i) {
            auto b = engine::SceneObject::Create("Button" + std::to_string(i));
            b->transform().SetParent(&o->transform(), false);
            b->AddComponent<engine::RectTransform>()->SetSizeDelta({80, 40});
            // Buttons are 80 wide and 100 apart, leaving gaps of 20: button 1 is centred at -200
            // and button 3 at 0. A tap at one button's place therefore cannot land on its
            // neighbour.
            b->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-300.0f + 100.0f * i, 0});
            b->AddComponent<engine::Image>();
            d->buttons.push_back(b->AddComponent<engine::Button>());
            auto label = engine::SceneObject::Create("Label");
            label->transform().SetParent(&b->transform(), false);
            label->AddComponent<engine::Text>();
        }
        auto view = engine::SceneObject::Create("View");
        view->transform().SetParent(&o->transform(), false);
        view->AddComponent<engine::RawImage>()->rectTransform().SetAnchoredPosition({0, 200});  // clear of the buttons
        d->videoPlayer = view->AddComponent<QuelixVideoPlayer>();
        d->videoPlayer->videoRawImage = view->GetComponent<engine::RawImage>();
        // The screen's controls and the view share this one player, as in the real template.
        d->scrMedia = d->videoPlayer->videoCtrl;
        d->folderInputField = engine::SceneObject::Create("Folder")->AddComponent<engine::Text>();
        d->videoFileInputField = engine::SceneObject::Create("File")->AddComponent<engine::Text>();
        d->infoText = engine::SceneObject::Create("Info")->AddComponent<engine::Text>();
        d->stateInfoText = engine::SceneObject::Create("State")->AddComponent<engine::Text>();
        return *d;
    }
    static std::string Label(const engine::Ref<engine::Button>& b) {
        return b->GetComponentInChildren<engine::Text>(true)->text;
    }

    testing_support::TempDir dir;
};

TEST_F(MedaiPlayerTestDemoTest, AFolderListsItsVideoFilesByExtensionWithoutItsTrailingSlash) {
    const fs::path folder = fs::path(dir.path()) / "videos";
    // The names cover the matching rules: case is ignored, so MOVIE.MP4 and Trailer.Mp4 count,
    // while a file called just "mp4" has no extension and does not.
    for (const char* name : {"MOVIE.MP4", "b.mp4", "clip.mov", "mp4", "notes.txt", "Trailer.Mp4"}) Touch(folder / name);
    fs::create_directories(folder / "inner.mp4");  // a folder, not a file
    // Matches by name but lies one level down, so it would appear in the list if the scan went
    // into subfolders.
    Touch(folder / "inner.mp4" / "deep.mp4");
    // Starts with an old entry to show that a scan replaces the list and does not add to it.
    std::vector<std::string> list{"stale"};
    std::string where = folder.string() + "/";
    MedaiPlayerTestDemo::ScanVideoFiles(list, where, {"mp4"});
    EXPECT_EQ(where, folder.string()) << "one trailing slash dropped and written back";
    // The order is by character code, where capitals come before small letters, so "Trailer.Mp4"
    // stands ahead of "b.mp4".
    EXPECT_EQ(list, (std::vector<std::string>{"MOVIE.MP4", "Trailer.Mp4", "b.mp4"}));
    EXPECT_TRUE(log.Contains("ScanVideoFile: 3 in Folder" + folder.string() + "->"));

    // The folder name lost its slash in the first scan and is passed on as it is, so this also
    // covers a name without one.
    MedaiPlayerTestDemo::ScanVideoFiles(list, where, {"mov", "txt"});
    EXPECT_EQ(list, (std::vector<std::string>{"clip.mov", "notes.txt"}));

    // A folder that does not exist counts as an empty one: nothing is thrown, and the slash is
    // still dropped.
    std::string missing = dir.path() + "/none/";
    MedaiPlayerTestDemo::ScanVideoFiles(list, missing, {"mp4"});
    EXPECT_TRUE(list.empty()) << "the list is cleared";
    EXPECT_EQ(missing, dir.path() + "/none");
    ExpectLogLine("ScanVideoFile: ");
}

TEST_F(MedaiPlayerTestDemoTest, MoreButtonsThanFilesReadNullAndPressingOneLogsTheIndex) {
    const fs::path folder = fs::path(dir.path()) / "two";
    std::string error;
    fs::create_directories(folder);
    ASSERT_TRUE(engine::VideoClipWriter::Write((folder / "a.mp4").string(), {}, error)) << error;
    ASSERT_TRUE(engine::VideoClipWriter::Write((folder / "b.mp4").string(), {}, error)) << error;
    MedaiPlayerTestDemo& d = NewDemo(5);
    // Start runs here and scans the default folder, which gives the labels and the folder text
    // checked next.
    StepFrames(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Label(d.buttons[i]), "Null") << "the media cache folder holds no video";
    EXPECT_EQ(d.folderInputField->text, d.videoFolder);

    d.ScanVideoFile(folder.string() + "/", false);
    EXPECT_EQ(d.videoFolder, folder.string());
    EXPECT_EQ(d.folderInputField->text, folder.string());
    std::vector<std::string> labels;
    for (auto& b : d.buttons) labels.push_back(Label(b));
    // Buttons take the files in list order, and those past the end of the list are reset to
    // "Null".
    EXPECT_EQ(labels, (std::vector<std::string>{"a.mp4", "b.mp4", "Null", "Null", "Null"}));

    // Taps go by position on the canvas, so the layout is brought up to date first.
    engine::Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(engine::uitest::Tap(d.buttons[3]->gameObject()));
    // The line holds the pressed index and the number of files: index 3 with 2 files gives
    // "(3/2)", as the valid indexes are 0 and 1. The view's path stays empty, so nothing was
    // loaded.
    EXPECT_TRUE(log.Contains("OnPlayVideoButtonClick. error button Index:(3/2): "));
    EXPECT_EQ(d.videoPlayer->videoFilePath, "");
    ASSERT_TRUE(engine::uitest::Tap(d.buttons[1]->gameObject()));
    const std::string played = (folder / "b.mp4").string();
    EXPECT_EQ(d.currentVideoName, played);
    EXPECT_EQ(d.videoFileInputField->text, played);
    // The screen keeps the chosen file's own path for display, while the view is given the path of
    // the copy in the inner cache.
    EXPECT_EQ(d.videoPlayer->videoFilePath, QuelixVideoPlayer::GetInnerCacheFilePath(played)) << "played through its copy";
    EXPECT_TRUE(PumpUntil([&] { return d.scrMedia->isPrepared(); }, std::chrono::seconds(5)));
    ExpectLogLine("OnPlayVideoButtonClick. error button Index:(3/2)");
    ExpectLogLine("ScanVideoFile: ");
}

TEST_F(MedaiPlayerTestDemoTest, NextSpeedStepsThroughTheListAndWrapsToTheFirst) {
    MedaiPlayerTestDemo& d = NewDemo(0);
    struct Case {
        float from, to;
    };
    // From 0.5 the steps are 1, 2 and 4, and then back to 0.5. The last case starts at 3, which is
    // not in the list, and also lands on the first entry.
    for (auto c : {Case{0.5f, 1}, Case{1, 2}, Case{2, 4}, Case{4, 0.5f}, Case{3, 0.5f}}) {
        SCOPED_TRACE(c.from);
        d.currentSpeed = c.from;
        d.NextSpeed();
        EXPECT_EQ(d.currentSpeed, c.to);
        // The chosen speed has to reach the player as well as the screen's own field. These values
        // are exact as floats, so plain equality holds.
        EXPECT_EQ(d.scrMedia->playbackSpeed, c.to);
    }
    d.NormalSpeed();
    EXPECT_EQ(d.currentSpeed, 1);
    EXPECT_EQ(d.scrMedia->playbackSpeed, 1);
    // With no speeds to choose from, the step must leave the current one alone and not index into
    // the empty list.
    d.speedList.clear();
    d.currentSpeed = 2;
    d.NextSpeed();
    EXPECT_EQ(d.currentSpeed, 2) << "nothing for an empty list";
}

TEST_F(MedaiPlayerTestDemoTest, TheControlsDriveThePlayerAndTheStatusLineShowsIt) {
    const fs::path clip = fs::path(dir.path()) / "c.mp4";
    std::string error;
    ASSERT_TRUE(engine::VideoClipWriter::Write(clip.string(), {.frames = 30}, error)) << error;
    MedaiPlayerTestDemo& d = NewDemo(0);
    StepFrames(1);
    d.LoadVideo(clip.string());
    ASSERT_TRUE(PumpUntil([&] { return d.scrMedia->isPrepared(); }, std::chrono::seconds(5)));
    // The status line is rebuilt as frames run, so one passes after the clip is ready and before
    // the text is compared.
    StepFrames(1);
    EXPECT_EQ(d.stateInfoText->text,
              " ->loop True ->Szie :(64 , 36) -> texture size 64.36 ->Speed :1 ->Duration :(" +
                  std::to_string(d.scrMedia->frame()) +
                  " / 30) \n->State :-> isPlaying True-> isPaused False-> isPrepared True");
    d.ToggleInverseLoop();
    EXPECT_FALSE(d.scrMedia->isLooping);
    // Waits until the clip is well past its start, with 0.1 seconds of game time to a step.
    // Without this, the later check for frame 0 could not tell a restart from a resume.
    ASSERT_TRUE(PumpUntil([&] { return d.scrMedia->frame() >= 3; }, std::chrono::seconds(5), 0.1f));
    d.Pause();
    StepFrames(1);
    EXPECT_NE(d.stateInfoText->text.find("isPlaying False-> isPaused True"), std::string::npos);
    d.Play();
    // Checked with no frame in between: Play has already stopped the player by the time it
    // returns, and the clip must be prepared again.
    EXPECT_FALSE(d.scrMedia->isPrepared()) << "a paused player is stopped before it plays again";
    ASSERT_TRUE(PumpUntil([&] { return d.scrMedia->isPrepared(); }, std::chrono::seconds(5)));
    // Frame 0 shows that playing after a pause begins again from the start and does not carry on
    // from frame 3 or later.
    EXPECT_EQ(d.scrMedia->frame(), 0);
    d.ChangeMuteState(true);
    EXPECT_TRUE(log.Contains("ChangeMuteStateTrue -> "));
    EXPECT_EQ(d.infoText->text, " -> mute :True");
    d.Stop();
    StepFrames(1);
    // Stopping lets go of the picture, so the status line reports no texture where it gave the
    // size 64.36 before.
    EXPECT_NE(d.stateInfoText->text.find("texture size  null"), std::string::npos) << d.stateInfoText->text;
    // The mute line remains, so stopping does not write to this field.
    EXPECT_EQ(d.infoText->text, " -> mute :True");
    ExpectLogLine("ChangeMuteState");
    ExpectLogLine("ScanVideoFile: ");
}

}  // namespace
