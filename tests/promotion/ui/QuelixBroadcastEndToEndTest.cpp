// The cover's broadcast panels against the local HTTPS promotion server: the manager's start-up
// asks for the broadcasts, the picture and the video are downloaded and shown in their panels
// (the video playing), their impressions arrive at the server, and a tap on a panel opens its
// https link through the device's gate and sends the click.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/media/ImageCodec.h"
#include "engine/media/VideoClipWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITestInput.h"
#include "promotion/core/QuelixSystemManagers.h"
#include "promotion/ui/QuelixBroadcast.h"
#include "promotion/ui/QuelixVideoPlayer.h"
#include "sdk/device/Device.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace std::chrono_literals;

// One opaque colour, four bytes per pixel, encoded as a real PNG so that the panel has to decode
// it. The test reads the width of 320 back from the texture as proof that this picture arrived.
std::string Poster() {
    std::vector<uint8_t> px(320 * 180 * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 240, px[i + 1] = 150, px[i + 2] = 30, px[i + 3] = 255;
    auto bytes = engine::ImageCodec::EncodePNG(320, 180, 4, px.data());
    return {bytes.begin(), bytes.end()};
}

class QuelixBroadcastEndToEndTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure in SetUp skips the test body but still runs TearDown, which is why
        // TearDown checks the server before it stops it.
        ASSERT_TRUE(local_promotion_server::SharedCerts().ok) << "openssl could not make the test certificates";
        server = local_promotion_server::StartAndConnect(engine());
        ASSERT_TRUE(server);
        const std::string clip = (std::filesystem::path(dir.path()) / "trailer.mp4").string();
        std::string error;
        // The writer works on a path, so the clip goes through a file in the temporary folder and
        // is read back in binary mode to be served as bytes.
        ASSERT_TRUE(engine::VideoClipWriter::Write(clip, {.width = 160, .height = 90, .frames = 30}, error)) << error;
        std::ifstream in(clip, std::ios::binary);
        server->AddMedia("trailer.mp4", {std::istreambuf_iterator<char>(in), {}});
        server->AddMedia("poster.png", Poster());
        // The first entry has text and a picture, the second a video alone. Each therefore suits
        // one of the media panels, and the text-only panel has nothing to show. The answers are
        // set before Init, whose start-up request they serve.
        server->SetDefault("/game/broadcast",
                           {200, R"({"code":"0000","msg":"success","result":[)"
                                 R"({"id":"b-pic","content":"Harbour festival tonight","image":"{base}/media/poster.png",)"
                                 R"("video":"","link":"https://example.com/festival","sort":1,"type":"0","game":null},)"
                                 R"({"id":"b-vid","content":"","image":"","video":"{base}/media/trailer.mp4",)"
                                 R"("link":"https://example.com/trailer","sort":2,"type":"0","game":null}]})"});
        server->SetDefault("/game/promote/inactive/list", {200, R"({"code":"0000","msg":"success","games":[]})"});
        ASSERT_TRUE(LoadScene("Conver"));
        // The manager is fetched once the scene is loaded, and the assertion stops the test if
        // there is none.
        m = QuelixSystemManagers::Instance();
        ASSERT_TRUE(m);
    }
    void TearDown() override {
        if (server) server->Stop();
        EngineFixture::TearDown();
    }
    std::vector<nlohmann::json> Bodies(const std::string& path) const {
        std::vector<nlohmann::json> out;
        // Parsing with exceptions off turns a malformed body into a discarded value that still
        // takes its place in the list, so an empty result means that no request came to this path.
        for (auto& r : server->Requests())
            if (r.path == path) out.push_back(nlohmann::json::parse(r.body, nullptr, false));
        return out;
    }
    bool Reported(const std::string& path, const std::string& broadcastId) const {
        // The default of an empty string makes a report without the id field count as no match
        // instead of throwing.
        for (auto& b : Bodies(path))
            if (b.value("quelix_broadcast_id", "") == broadcastId) return true;
        return false;
    }
    static QuelixBroadcast& Panel(const char* name) {
        // Both steps are dereferenced unchecked, so the name must be that of an object in the
        // loaded scene that carries a QuelixBroadcast.
        return *engine::SceneObject::Find(name)->GetComponent<QuelixBroadcast>();
    }

    std::unique_ptr<promo::PromoServer> server;
    engine::Ref<QuelixSystemManagers> m;
    testing_support::TempDir dir;
};

TEST_F(QuelixBroadcastEndToEndTest, PictureAndVideoBroadcastsShowReportAndOpenTheirLinksThroughTheGate) {
    m->Init("Zone", "English");
    ASSERT_TRUE(PumpUntil([&] { return !Bodies("/game/broadcast").empty(); })) << "the start-up asks for broadcasts";

    QuelixBroadcast& pictures = Panel("BroadcastPicture");
    QuelixBroadcast& videos = Panel("BroadcastVideo");
    QuelixBroadcast& texts = Panel("BroadcastText");
    engine::Image& poster = *pictures.imageInfos[0].image;
    // An active root is not enough: panels start with it active and hide it on their first frame.
    // The valid sprite shows that the download is finished and decoded.
    ASSERT_TRUE(PumpUntil([&] { return pictures.itemRoot->activeSelf() && poster.sprite.valid(); }))
        << "the picture is downloaded and shown";
    EXPECT_EQ(pictures.m_textInfo->text, "Harbour festival tonight");
    EXPECT_EQ(poster.sprite.texture->width(), 320);

    // The player is reached through the slot's first wired listener, the same connection that
    // hands it the file path. The cast gives null if the scene wires another kind of object there.
    auto* view = dynamic_cast<QuelixVideoPlayer*>(videos.videoInfos[0].stateChangeEvent.persistent[0].target.get());
    ASSERT_TRUE(view);
    // Playing and prepared describe the player alone; comparing the textures also shows that the
    // panel's image displays what the player decodes.
    ASSERT_TRUE(PumpUntil([&] {
        return videos.itemRoot->activeSelf() && view->isPlaying() && view->videoCtrl->isPrepared() &&
               view->videoRawImage->texture == view->videoCtrl->texture();
    })) << "the video is downloaded and plays in its panel";
    EXPECT_EQ(view->videoCtrl->width(), 160);
    // Searching from the end with position 0 can match only at the start, so this is a prefix
    // test: the path must begin with the cache folder.
    EXPECT_EQ(view->videoFilePath.rfind(engine::App::temporaryCachePath(), 0), 0u) << "played from the app's own cache";
    const long first = view->videoCtrl->frame();
    // Any other frame number will do. The clip has just 30 frames, and a test for a larger number
    // could fail if playback started over.
    ASSERT_TRUE(PumpUntil([&] { return view->videoCtrl->frame() != first; }, 5s, 0.1f)) << "and it moves on";
    EXPECT_FALSE(videos.textInfoRoot->activeSelf()) << "a broadcast without text hides the text";
    EXPECT_FALSE(texts.itemRoot->activeSelf()) << "no text-only broadcast";

    const std::string show = "/statistic/game/broadcast/show";
    // Both ids are awaited together, since the two reports may arrive in either order.
    ASSERT_TRUE(PumpUntil([&] { return Reported(show, "b-pic") && Reported(show, "b-vid"); }))
        << "one impression for each broadcast shown";

    // Brings the layout up to date first, so the tap is aimed at the place where the panel now
    // stands.
    engine::Canvas::ForceUpdateCanvases();
    // Counted just before the tap, so the one extra entry belongs to it.
    const size_t opened = sdk::Device::OpenedUrls().size();
    ASSERT_TRUE(engine::uitest::Tap(*pictures.itemRoot));
    ASSERT_EQ(sdk::Device::OpenedUrls().size(), opened + 1);
    EXPECT_EQ(sdk::Device::OpenedUrls().back(), "https://example.com/festival");
    // The link is opened within the tap itself, but the report travels over the network and has to
    // be waited for.
    ASSERT_TRUE(PumpUntil([&] { return Reported("/statistic/game/innerfirstclick", "b-pic"); }))
        << "the click reaches the server";
}

}  // namespace
