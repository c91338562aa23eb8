/*
 * Exercises the life of one downloaded resource: bytes handed to SetData are checked against the
 * record's MD5, stored in the cache directory and turned into a sprite on demand, with the
 * loader's state deciding which of these answers is given. The first group of tests feeds bytes in
 * directly, so no network is involved. The second group starts a local server with a test
 * certificate and passes its answers through the same SetData call. Loaders within a test share
 * the cache directory, and the picture limits are static, so a test that changes them has to put
 * them back.
 */
#include "promotion/core/QuelixResourceInfoLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Core.h"
#include "engine/media/Texture2D.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/NetSystem.h"
#include "promotion/core/QuelixCache.h"
#include "tests/promotion/core/LocalPromotionServer.h"
#include "tests/support/EngineFixture.h"
#include "tools/promoserver/PromoServer.h"
#include "tools/promoserver/TestCertificates.h"

namespace fs = std::filesystem;
using State = QuelixResourceInfoLoaderState;
using namespace std::chrono_literals;

namespace {

// Copies by length rather than up to a terminator, so zero bytes inside a string survive.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Binary mode keeps picture bytes unchanged on platforms that translate line ends. A file that
// cannot be opened reads as an empty string, so a comparison with real content fails for a missing
// file too.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Encodes a real picture at a chosen size, which the tests later expect back from the sprite. One
// pixel is set because sizes and bytes are compared, not colours.
std::vector<uint8_t> Png(int w, int h) {
    engine::Texture2D t(w, h, engine::TextureFormat::RGB24);
    t.SetPixel(0, 0, engine::Color::red());
    return t.EncodeToPNG();
}

// A PNG whose header claims another size (IHDR width and height at byte 16, big-endian).
std::vector<uint8_t> Claiming(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    // Writes the highest byte first: 30000 is 0x7530, so bytes 16 to 19 become 00 00 75 30, and
    // the height fills bytes 20 to 23 likewise. The input needs at least 24 bytes. It is taken by
    // value, so the caller's picture stays intact, and the header chunk's checksum is left as it
    // was.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
    }
    return png;
}

// An empty md5 means the record carries no digest to check. The URL is only text for log messages
// in the tests that feed bytes directly; tests that really download replace it.
std::shared_ptr<QuelixResponseResourceInfo> Info(const std::string& id, QuelixResourceType type,
                                                 const std::string& name, const std::string& md5 = "") {
    auto r = std::make_shared<QuelixResponseResourceInfo>();
    r->resource_id = id;
    r->resource_type = type;
    r->name = name;
    r->md5 = md5;
    r->url = "https://cdn.test/" + name;
    return r;
}

// The cast to unsigned char is needed because toupper is undefined for negative char values other
// than EOF.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class QuelixResourceInfoLoaderTest : public testing_support::EngineFixture {
protected:
    QuelixResourceInfoLoaderTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

}  // namespace

// Digests are compared as text, so the right bytes are still refused when the record spells the
// digest in capitals. Empty input is no error: it has a digest of its own.
TEST_F(QuelixResourceInfoLoaderTest, Md5IsLowerCaseHexComparedExactly) {
    EXPECT_EQ(QuelixResourceInfoLoader::Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(QuelixResourceInfoLoader::Md5Hex(Bytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // Leading zero bytes keep their two digits: md5("jk8ssl") begins with 00.
    EXPECT_EQ(QuelixResourceInfoLoader::Md5Hex(Bytes("jk8ssl")), "0000000018e6137ac2caab16074784a6");
    EXPECT_TRUE(QuelixResourceInfoLoader::CheckMd5(Bytes("abc"), "900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_FALSE(QuelixResourceInfoLoader::CheckMd5(Bytes("abc"), "900150983CD24FB0D6963F7D28E17F72"));
    // The record's digest is logged first and the computed one second, so a mere difference in
    // case can be told from different bytes.
    EXPECT_TRUE(log.Contains("FileMD5:900150983CD24FB0D6963F7D28E17F72, current md5 900150983cd24fb0d6963f7d28e17f72"));
}

// State, memory, cache file and log are checked together for each case, because a success has to
// set all of the first three and a failure none of them.
TEST_F(QuelixResourceInfoLoaderTest, SetDataAcceptsMatchingOrUnverifiedBytesAndSavesThemOnce) {
    const auto png = Png(3, 2);
    const std::string md5 = QuelixResourceInfoLoader::Md5Hex(png);
    struct Case {
        const char* what;
        std::string md5;
        // No value stands for a request that brought nothing, an empty vector for an answer
        // without content. Both end in the same failure and log text, even where a digest was
        // given.
        std::optional<std::vector<uint8_t>> bytes;
        State state;
        // An empty string means that the case makes no claim about the log.
        const char* line;
    };
    const Case cases[] = {
        {"empty md5: no digest", "", png, State::Success, ""},
        {"matching md5", md5, png, State::Success, ""},
        {"upper-case md5 of the same bytes", Upper(md5), png, State::Failed, "Error Data File MD5(r2,Icon,"},
        {"other bytes", md5, Bytes("not the picture"), State::Failed, "Error Data File MD5"},
        {"no bytes", "", std::nullopt, State::Failed, "Error downLoad Data, resourceInfo:((icon.png,"},
        {"empty bytes", md5, std::vector<uint8_t>{}, State::Failed, "Error downLoad Data, resourceInfo:("},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // An id per case gives each its own cache file, so a file left by a successful case cannot
        // satisfy or spoil the existence check of a later one.
        std::string id = "r" + std::to_string(n++);
        QuelixResourceInfoLoader loader(Info(id, QuelixResourceType::Icon, "icon.png", c.md5));
        // Puts the loader in the state of a running request by hand, so that the change made by
        // SetData is visible.
        loader.state = State::InRequesting;
        loader.SetData(c.bytes);
        EXPECT_EQ(loader.state, c.state);
        EXPECT_EQ(loader.hasData(), c.state == State::Success);
        // The name joins the numeric type, the id and the extension: an Icon with id r0 gives
        // 0_r0.png.
        const std::string file = QuelixCache::CachesDir() + "0_" + id + ".png";
        EXPECT_EQ(fs::exists(file), c.state == State::Success);
        if (c.state == State::Success) {
            EXPECT_EQ(loader.GetFilePath(), file);
            EXPECT_EQ(Read(file), std::string(png.begin(), png.end()));
        } else {
            EXPECT_EQ(loader.GetFilePath(), "");
            EXPECT_FALSE(loader.GetSprite().valid());
        }
        if (*c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        }
    }

    // An existing cache file is never overwritten: the loader keeps the new bytes in memory.
    std::ofstream(QuelixCache::CachesDir() + "0_old.png") << "first content";
    QuelixResourceInfoLoader kept(Info("old", QuelixResourceType::Icon, "icon.png"));
    kept.SetData(png);
    EXPECT_EQ(kept.state, State::Success);
    EXPECT_EQ(Read(QuelixCache::CachesDir() + "0_old.png"), "first content");
    // The file holds plain text that would not decode, so a valid sprite proves that the bytes in
    // memory are the ones used.
    EXPECT_TRUE(kept.GetSprite().valid());
}

// The id carries the path parts, since the cache file name is built from it; the name x.png is
// harmless. An empty path together with a valid sprite shows that a refused name costs the file
// but not the picture.
TEST_F(QuelixResourceInfoLoaderTest, AnUnsafeResourceNameNeverReachesTheFileSystem) {
    ExpectLogLine("Refused cache file name");
    QuelixResourceInfoLoader loader(Info("../../escape", QuelixResourceType::Icon, "x.png"));
    loader.SetData(Png(1, 1));
    EXPECT_EQ(loader.state, State::Success);  // kept in memory, as for a failed write
    EXPECT_EQ(loader.GetFilePath(), "");
    EXPECT_FALSE(fs::exists(fs::path(QuelixCache::CachesDir()).parent_path().parent_path() / "escape.png"));
    EXPECT_TRUE(loader.GetSprite().valid());
}

TEST_F(QuelixResourceInfoLoaderTest, GetSpriteDecodesOnceAtThePicturesOwnSizeOnlyInSuccess) {
    // Outside Success the getters are plain queries: they give empty answers, leave the state
    // alone and write nothing to the log.
    for (State s : {State::None, State::InRequesting, State::DelayInRequesting, State::Failed}) {
        SCOPED_TRACE(engine::EnumName(s));
        log.Clear();
        QuelixResourceInfoLoader loader(Info("a", QuelixResourceType::Icon, "a.png"));
        loader.state = s;
        EXPECT_FALSE(loader.GetSprite().valid());
        EXPECT_EQ(loader.GetFilePath(), "");
        EXPECT_EQ(loader.state, s);
        EXPECT_TRUE(log.lines().empty());
    }

    engine::Texture2D jpgSource(5, 4, engine::TextureFormat::RGB24);
    // Neither picture is square and their sizes differ, so swapped sides or a size taken from the
    // wrong case would show.
    for (const auto& [what, bytes, w, h] :
         {std::tuple{"png", Png(3, 2), 3, 2}, std::tuple{"jpg", jpgSource.EncodeToJPG(90), 5, 4}}) {
        SCOPED_TRACE(what);
        QuelixResourceInfoLoader loader(Info(what, QuelixResourceType::RectangleHouseAd, std::string("p.") + what));
        loader.SetData(bytes);
        ASSERT_EQ(loader.state, State::Success);
        engine::Sprite sprite = loader.GetSprite();
        ASSERT_TRUE(sprite.valid());
        ASSERT_TRUE(sprite.texture);
        EXPECT_EQ(sprite.texture->width(), w);
        EXPECT_EQ(sprite.texture->height(), h);
        // The sprite covers the whole texture from its origin and turns about its centre.
        EXPECT_EQ(sprite.rect.x, 0);
        EXPECT_EQ(sprite.rect.y, 0);
        EXPECT_EQ(sprite.rect.width, w);
        EXPECT_EQ(sprite.rect.height, h);
        EXPECT_EQ(sprite.pivot.x, 0.5f);
        EXPECT_EQ(sprite.pivot.y, 0.5f);
        EXPECT_EQ(sprite.pixelsPerUnit, 100);
        EXPECT_EQ(loader.GetSprite().texture, sprite.texture);  // made once
    }
}

// SetData checks the digest but does not decode, so each of these inputs first reaches Success.
// The first GetSprite call decodes, and when that fails it moves the loader to Failed and releases
// the bytes.
TEST_F(QuelixResourceInfoLoaderTest, APictureOverTheCapsOrUndecodableFailsTheLoaderAndDropsItsBytes) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // A copy, used both to find a width one over the cap and to restore the static limits at the
    // end.
    auto limits = QuelixResourceInfoLoader::pictureLimits;
    // Big enough to be cut at 60 bytes. The cut keeps the 8-byte signature and the 25-byte header
    // chunk, 33 bytes in all, so the file still looks like a PNG but its data is incomplete.
    const auto whole = Png(64, 64);
    const Case cases[] = {
        {"header claims 30000 x 30000", Claiming(Png(2, 2), 30000, 30000), "except :"},
        {"wider than the cap", Claiming(Png(2, 2), static_cast<uint32_t>(limits.maxWidth) + 1, 2), "too large"},
        {"not a picture", Bytes("<html>expired</html>"), "not a PNG or JPG picture"},
        {"cut short", std::vector<uint8_t>(whole.begin(), whole.begin() + 60), "except :"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        QuelixResourceInfoLoader loader(Info("p" + std::to_string(n++), QuelixResourceType::Icon, "i.png"));
        loader.SetData(c.bytes);
        ASSERT_EQ(loader.state, State::Success);
        EXPECT_FALSE(loader.GetSprite().valid());
        EXPECT_EQ(loader.state, State::Failed);
        EXPECT_FALSE(loader.hasData());
        // The message follows the URL without a separator, so the two are matched as one string.
        EXPECT_TRUE(log.Contains("https://cdn.test/i.pngexcept :"));
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_FALSE(loader.GetSprite().valid());  // no second try
    }
    // The byte cap is checked before the header is read.
    QuelixResourceInfoLoader::pictureLimits.maxBytes = 100;
    // This picture is whole and of modest size, so only its byte count can be the reason for
    // refusal.
    QuelixResourceInfoLoader big(Info("big", QuelixResourceType::Icon, "b.png"));
    big.SetData(Png(64, 64));
    EXPECT_FALSE(big.GetSprite().valid());
    EXPECT_TRUE(log.Contains("more than 100"));
    // Without this, later tests in the same process would inherit the 100-byte cap.
    QuelixResourceInfoLoader::pictureLimits = limits;
}

TEST_F(QuelixResourceInfoLoaderTest, ResetInfoStartsOverAndTheTextFormNamesIdAndState) {
    QuelixResourceInfoLoader loader(Info("7", QuelixResourceType::ShortVideo, "clip.mp4"));
    EXPECT_EQ(loader.ToString(), "(7,None)");
    // Any bytes are accepted here, as no digest is given and the content is not examined until a
    // sprite is asked for.
    loader.SetData(Bytes("video bytes"));
    EXPECT_EQ(loader.ToString(), "(7,Success)");
    EXPECT_EQ(loader.GetFilePath(), QuelixCache::CachesDir() + "4_7.mp4");
    // The new record has the same id and type as the old one, so the empty path below shows that
    // the answer depends on the state and not on the file name alone.
    loader.ResetInfo(Info("7", QuelixResourceType::ShortVideo, "clip.mp4", "0123"));
    EXPECT_EQ(loader.state, State::None);
    EXPECT_FALSE(loader.hasData());
    EXPECT_EQ(loader.GetFilePath(), "");
    EXPECT_EQ(loader.resourceInfo->md5, "0123");
    EXPECT_TRUE(loader.InRequesting() == false);
    // A delayed request counts as being in progress as well.
    loader.state = State::DelayInRequesting;
    EXPECT_TRUE(loader.InRequesting());
    // A loader may hold no record, and its text form then uses fixed wording instead of reading
    // through the null pointer.
    EXPECT_EQ(QuelixResourceInfoLoader(nullptr).ToString(), "(Null Resource Info,None)");

    // A file that disappears is looked up again: the path reads "" until it is back.
    QuelixResourceInfoLoader gone(Info("8", QuelixResourceType::Icon, "i.png"));
    std::ofstream(QuelixCache::CachesDir() + "0_8.png") << "x";
    gone.SetData(Bytes("y"));
    fs::remove(QuelixCache::CachesDir() + "0_8.png");
    // The two lookups differ: GetFilePath still gives the path noted during SetData, while
    // GetCachesDirFilePath notices that the file has gone.
    EXPECT_EQ(gone.GetFilePath(), QuelixCache::CachesDir() + "0_8.png");  // found when saved
    EXPECT_EQ(gone.GetCachesDirFilePath(), "");
}

TEST_F(QuelixResourceInfoLoaderTest, ListOperationsCompareResourceIdsNotObjects) {
    using L = QuelixResourceInfoLoader;
    auto a = std::make_shared<L>(Info("1", QuelixResourceType::Icon, "a.png"));
    // A separate object with a different name but the same id, which is enough to count as equal
    // to the first.
    auto aAgain = std::make_shared<L>(Info("1", QuelixResourceType::Icon, "other.png"));
    auto b = std::make_shared<L>(Info("2", QuelixResourceType::Icon, "b.png"));
    L::List list;
    L::AddWithCheck(list, a);
    L::AddWithCheck(list, aAgain);
    L::AddWithCheck(list, b);
    // Three additions leave two entries, because the second one repeats id 1.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(L::IndexOf(list, aAgain), 0);
    // The search also takes a bare record, so no loader has to be built around it.
    EXPECT_EQ(L::IndexOf(list, b->resourceInfo.get()), 1);
    EXPECT_TRUE(L::Contains(list, aAgain));
    EXPECT_EQ(L::IndexOf(list, std::make_shared<L>(Info("3", QuelixResourceType::Icon, "c.png"))), -1);
    EXPECT_EQ(L::IndexOf(list, nullptr), -1);
    // Removing through the second object takes out the first one's entry. Nothing with id 1 is
    // left afterwards, so the next removal reports false.
    EXPECT_TRUE(L::RemoveWithCheck(list, aAgain));
    EXPECT_FALSE(L::RemoveWithCheck(list, a));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], b);

    std::vector<QuelixResourceInfoLoaderArray::Ptr> items;
    // Asking for a type that has no group yet appends an empty one and returns its list by
    // reference. The vector holds pointers to the groups, so its growth moves the pointers while
    // the lists stay where they are.
    auto& icons = QuelixResourceInfoLoaderArray::GetLoaders(items, QuelixResourceType::Icon);
    icons.push_back(a);
    auto& videos = QuelixResourceInfoLoaderArray::GetLoaders(items, QuelixResourceType::ShortVideo);
    EXPECT_TRUE(videos.empty());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->resourceType, QuelixResourceType::ShortVideo);
    // The first list is still the same one after another entry was appended.
    EXPECT_EQ(&QuelixResourceInfoLoaderArray::GetLoaders(items, QuelixResourceType::Icon), &icons);
    EXPECT_EQ(icons.size(), 1u);
}

// ---- media from the local promotion server --------------------------------------------------------------

namespace {

using local_promotion_server::SharedCerts;

// Adds a running server to the loader fixture, so that bytes come over a verified connection
// before they reach SetData.
class QuelixMediaDownloadTest : public QuelixResourceInfoLoaderTest {
protected:
    void SetUp() override {
        QuelixResourceInfoLoaderTest::SetUp();
        ASSERT_TRUE(SharedCerts().ok);
        server = std::make_unique<promo::PromoServer>(
            promo::PromoServerOptions{SharedCerts().trusted.certFile, SharedCerts().trusted.keyFile, "k", "s", 0});
        ASSERT_TRUE(server->Start());
        // The client needs the issuer of the test certificate to verify the server.
        engine().GetSystem<engine::NetSystem>()->SetCaFile(SharedCerts().trusted.caFile);
    }
    void TearDown() override {
        server->Stop();
        QuelixResourceInfoLoaderTest::TearDown();
    }
    // What the download task does: fetch the URL, hand the body (or nothing) to the loader.
    void Download(QuelixResourceInfoLoader& loader, engine::HttpOptions options = engine::HttpOptions::Media()) {
        auto request = engine::HttpRequest::Get(loader.resourceInfo->url, options);
        request.Send();
        // The deadline turns a lost answer into a failed test instead of an endless wait.
        auto end = std::chrono::steady_clock::now() + 8s;
        while (!request.isDone() && std::chrono::steady_clock::now() < end) {
            StepFrames(1);
            std::this_thread::sleep_for(1ms);
        }
        // A failed assertion leaves only this helper. SetData is then not called, and the caller
        // finds the loader's state unchanged.
        ASSERT_TRUE(request.isDone());
        lastError = request.error();
        // An empty body is treated like an error, so the loader receives no value in both cases.
        if (request.error().empty() && !request.text().empty())
            loader.SetData(Bytes(request.text()));
        else
            loader.SetData(std::nullopt);
    }
    std::shared_ptr<QuelixResponseResourceInfo> Served(const std::string& id, const std::string& name,
                                                       const std::vector<uint8_t>& bytes, const std::string& md5) {
        // The digest is a separate argument and is not computed from the bytes, so a test can
        // publish a file that contradicts its record.
        server->AddMedia(name, std::string(bytes.begin(), bytes.end()));
        auto r = Info(id, QuelixResourceType::Icon, name, md5);
        r->url = server->base() + "/media/" + name;
        return r;
    }
    std::unique_ptr<promo::PromoServer> server;
    std::string lastError;
};

}  // namespace

TEST_F(QuelixMediaDownloadTest, BytesFromTheServerAreCheckedCachedAndShown) {
    const auto png = Png(6, 4);
    QuelixResourceInfoLoader loader(Served("11", "icon.png", png, QuelixResourceInfoLoader::Md5Hex(png)));
    loader.state = State::InRequesting;
    Download(loader);
    ASSERT_EQ(loader.state, State::Success) << lastError;
    EXPECT_EQ(Read(QuelixCache::CachesDir() + "0_11.png"), std::string(png.begin(), png.end()));
    auto sprite = loader.GetSprite();
    ASSERT_TRUE(sprite.valid());
    EXPECT_EQ(sprite.texture->width(), 6);

    // The cached copy is read back through the file URL the download task uses.
    QuelixResourceInfoLoader again(loader.resourceInfo);
    // Both loaders share one record at this point. The copy keeps the new URL from changing the
    // first loader's record as well.
    again.resourceInfo = std::make_shared<QuelixResponseResourceInfo>(*loader.resourceInfo);
    // The first download must have written the file: with an empty path, substr(1) would throw.
    again.resourceInfo->url = QuelixCache::filePathHead + again.GetCachesDirFilePath().substr(1);
    Download(again);
    EXPECT_EQ(again.state, State::Success) << lastError;

    // A server file whose digest is not the record's fails.
    QuelixResourceInfoLoader wrong(Served("12", "wrong.png", png, QuelixResourceInfoLoader::Md5Hex(Bytes("x"))));
    Download(wrong);
    EXPECT_EQ(wrong.state, State::Failed);
    EXPECT_FALSE(fs::exists(QuelixCache::CachesDir() + "0_12.png"));
}

TEST_F(QuelixMediaDownloadTest, AClaimedHugePictureAndAnAnswerOverTheSizeCapFailCleanly) {
    const auto bomb = Claiming(Png(2, 2), 30000, 30000);
    // The digest is taken over the altered bytes, so the check in SetData passes and the claimed
    // size is met only at decoding.
    QuelixResourceInfoLoader loader(Served("13", "bomb.png", bomb, QuelixResourceInfoLoader::Md5Hex(bomb)));
    Download(loader);
    ASSERT_EQ(loader.state, State::Success) << lastError;  // the bytes are what the record says
    EXPECT_FALSE(loader.GetSprite().valid());
    EXPECT_EQ(loader.state, State::Failed);
    EXPECT_TRUE(log.Contains("/media/bomb.pngexcept :"));

    // Twice the cap set below, and without a digest, so only the size can make the download fail.
    const std::vector<uint8_t> large(200000, 7);
    QuelixResourceInfoLoader over(Served("14", "large.png", large, ""));
    auto options = engine::HttpOptions::Media();
    options.maxAnswerBytes = 100000;
    Download(over, options);
    // The transfer itself is refused, so the loader gets no value and logs a missing download
    // instead of a digest mismatch.
    EXPECT_EQ(lastError, "Answer larger than 100000 bytes");
    EXPECT_EQ(over.state, State::Failed);
    EXPECT_TRUE(log.Contains("Error downLoad Data, resourceInfo:((large.png,"));
    EXPECT_FALSE(fs::exists(QuelixCache::CachesDir() + "0_14.png"));
}
