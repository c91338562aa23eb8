// The cover with its three broadcast panels fed by the local promotion server (a text, a picture
// and a playing video), and the video test screen playing a clip, drawn as the player sees them.
// Each picture is checked where the server's media must show; with PROMOTION_SHOTS_DIR set the
// pictures are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Assets.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/PixelReadback.h"
#include "engine/media/ScreenCapture.h"
#include "engine/media/VideoClipWriter.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/MedaiPlayerTestDemo.h"
#include "promotion/ui/QuelixBroadcast.h"
#include "promotion/ui/QuelixVideoPlayer.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/promotion/ui/gl/PicturesKit.h"
#include "tests/support/GLFixture.h"

namespace {

using namespace std::chrono_literals;

// An orange poster with a white band along the bottom: plainly the server's picture.
std::string Poster() {
    // The size has the 16:9 shape of the clips used here.
    const int w = 320, h = 180;
    std::vector<uint8_t> px(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The limit is 180 × 3 / 4 = 135 and is itself still orange, so the white band takes
            // rows 136 to 179. Pixels near the middle row, 90, are well clear of it.
            const bool band = y > h * 3 / 4;
            uint8_t* p = &px[(y * w + x) * 4];
            p[0] = band ? 255 : 240, p[1] = band ? 255 : 140, p[2] = band ? 255 : 30, p[3] = 255;
        }
    auto bytes = engine::ImageCodec::EncodePNG(w, h, 4, px.data());
    return {bytes.begin(), bytes.end()};
}

// Draws into a 1280 × 720 view and reads single pixels back. Media are made at test time, so the
// expected colours are known beforehand.
class BroadcastPicturesTest : public testing_support::GLFixture {
protected:
    BroadcastPicturesTest() : GLFixture(1280, 720) {}

    // The 60 frames leave room to wait for a frame well into the clip before a picture is taken.
    std::string Clip(const std::string& name) {
        const std::string path = (std::filesystem::path(tmp.path()) / name).string();
        std::string error;
        EXPECT_TRUE(engine::VideoClipWriter::Write(path, {.width = 320, .height = 180, .frames = 60}, error)) << error;
        return path;
    }
    static engine::Color32 Pixel(engine::Vector2 p) { return promotion_pictures::PixelAt(p); }
    // Drops the depth and uses the position directly as a pixel position, which holds for views
    // whose pivot is in their middle.
    static engine::Vector2 CentreOf(const engine::Component& c) {
        auto p = c.transform().position();
        return {p.x, p.y};
    }
    void Keep(const std::string& file) { promotion_pictures::Keep(tmp.path(), file); }
    // A frame of the clip shows one of the writer's bright colours, never the dark plate.
    static bool Bright(engine::Color32 c) { return std::max({c.r, c.g, c.b}) > 180; }

    testing_support::TempDir tmp;
};

}  // namespace

TEST_F(BroadcastPicturesTest, TheCoverWithATextAPictureAndAVideoBroadcast) {
    ASSERT_TRUE(local_promotion_server::SharedCerts().ok);
    auto server = local_promotion_server::StartAndConnect(engine());
    ASSERT_TRUE(server);
    std::ifstream clip(Clip("trailer.mp4"), std::ios::binary);
    server->AddMedia("trailer.mp4", {std::istreambuf_iterator<char>(clip), {}});
    server->AddMedia("poster.png", Poster());
    // The replies and media are in place before the scene is loaded and Init is called, so
    // whichever of them asks first finds them. The three entries differ in what they carry, text
    // alone, an image or a video, and that is what sorts them to the three panels.
    server->SetDefault("/game/broadcast",
                       {200, R"({"code":"0000","msg":"success","result":[)"
                             R"({"id":"b-txt","content":"Road works on Main Street until Friday","link":"",)"
                             R"("sort":1,"type":"0","game":null},)"
                             R"({"id":"b-pic","content":"Harbour festival tonight","image":"{base}/media/poster.png",)"
                             R"("link":"https://example.com/festival","sort":2,"type":"0","game":null},)"
                             R"({"id":"b-vid","content":"","video":"{base}/media/trailer.mp4",)"
                             R"("link":"https://example.com/trailer","sort":3,"type":"0","game":null}]})"});
    // An empty list of games is a successful answer too, and keeps promoted games out of this
    // picture.
    server->SetDefault("/game/promote/inactive/list", {200, R"({"code":"0000","msg":"success","games":[]})"});
    ASSERT_TRUE(LoadScene("Conver"));
    auto m = QuelixSystemManagers::Instance();
    ASSERT_TRUE(m);
    m->Init("Zone", "English");
    // The result of Find is used unchecked, so the scene must contain an object of each name with
    // a QuelixBroadcast on it.
    auto panel = [](const char* name) -> QuelixBroadcast& {
        return *engine::SceneObject::Find(name)->GetComponent<QuelixBroadcast>();
    };
    QuelixBroadcast &texts = panel("BroadcastText"), &pictures = panel("BroadcastPicture"),
                    &videos = panel("BroadcastVideo");
    engine::Image& poster = *pictures.imageInfos[0].image;
    // The video slot holds no direct link to its view; the view is found as the first target of
    // the slot's state event. The cast gives null for a target of another type, which the next
    // line catches.
    auto* view = dynamic_cast<QuelixVideoPlayer*>(videos.videoInfos[0].stateChangeEvent.persistent[0].target.get());
    ASSERT_TRUE(view);
    // The parts arrive independently, so the wait covers them together. The last condition matters
    // most: a prepared player may still have the black texture on its view, and a picture taken
    // then would show no clip.
    ASSERT_TRUE(PumpUntil([&] {
        return texts.itemRoot->activeSelf() && pictures.itemRoot->activeSelf() && poster.sprite.valid() &&
               videos.itemRoot->activeSelf() && view->videoCtrl->isPrepared() &&
               view->videoRawImage->texture == view->videoCtrl->texture();
    }, 10s));
    ASSERT_TRUE(PumpUntil([&] { return view->videoCtrl->frame() >= 12; }, 5s, 0.1f));
    // The readback sees what was last drawn, so the state reached above needs frames to get onto
    // the screen.
    StepFrames(2);
    EXPECT_EQ(texts.m_textInfo->text, "Road works on Main Street until Friday");
    // The point lies 60 pixels beside the middle, on the orange of 240, 140, 30. White would pass
    // the red check as well, so the low blue is what rules out the band and a blank panel.
    engine::Color32 c = Pixel(CentreOf(poster) + engine::Vector2{-60, 10});
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.b, 90) << "the poster's orange";
    EXPECT_TRUE(Bright(Pixel(CentreOf(*view->videoRawImage)))) << "a frame of the clip";
    Keep("promotion-broadcast-panels.png");
    server->Stop();
}

TEST_F(BroadcastPicturesTest, TheVideoTestScreenPlayingAClip) {
    ASSERT_TRUE(LoadScene("Help"));
    auto copy = engine::Instantiate(engine::Templates::Load("MedaiPlayerTestDemo"));
    ASSERT_TRUE(copy);
    auto demo = copy->GetComponent<MedaiPlayerTestDemo>();
    ASSERT_TRUE(demo);
    // Gives the new copy a frame to start up before its methods are called.
    StepFrames(1);
    const std::string folder = tmp.path() + "/clips";
    std::filesystem::create_directories(folder);
    // The three clips are written with the same settings, so the brightness check below does not
    // depend on which of them a button plays.
    for (const char* name : {"4_harbour.mp4", "4_sweeper.mp4", "102_broadcast.mp4"}) {
        std::string error;
        ASSERT_TRUE(engine::VideoClipWriter::Write(folder + "/" + name, {.width = 320, .height = 180, .frames = 60},
                                                   error));
    }
    demo->ScanVideoFile(folder, false);
    // The buttons come from the scan, so this index is valid after ScanVideoFile has found at
    // least two clips.
    demo->OnPlayVideoButtonClick(demo->buttons[1].get());
    ASSERT_TRUE(PumpUntil([&] { return demo->scrMedia->isPrepared(); }, 5s));
    // The speed is changed during play, so reaching frame 20 also shows that the clip keeps
    // running afterwards.
    demo->NextSpeed();
    ASSERT_TRUE(PumpUntil([&] { return demo->scrMedia->frame() >= 20; }, 5s, 0.1f));
    StepFrames(2);
    EXPECT_TRUE(Bright(Pixel(CentreOf(*demo->videoPlayer->videoRawImage))));
    Keep("promotion-video-test-screen.png");
    ExpectLogLine("ScanVideoFile: ");
}
