/*
 * Tests how screenshots are named, written, listed and read back as files on the disk. The fixture
 * puts a settable time into LocalClock, the manager turns it into a file name, and the tests save
 * a texture under that name or write a file by hand. The outcome is checked through the raw bytes,
 * the log, the listing or a ScreenshotData record loaded from the path. The manager works its
 * folder out once, so a test that wants another outcome has to prepare the disk before its first
 * call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/App.h"
#include "engine/core/LocalClock.h"
#include "screenshot/MobileScreenshotManager.h"
#include "screenshot/TextureUtility.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class MobileScreenshotStorageTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The function reads the member now at each call, so a test that changes now moves the
        // next file name without setting the clock again.
        LocalClock::SetNow([this] { return now; });
    }
    void TearDown() override {
        // The function set in SetUp holds a pointer to this fixture, so it is taken out before the
        // fixture goes away; left in, a later read of the clock would reach a dead object.
        LocalClock::SetNow({});
        EngineFixture::TearDown();
    }
    std::string Folder() { return App::persistentDataPath() + "/CityWorks/"; }
    // A file that cannot be opened gives an empty vector, and the size checks in IsPng and IsJpg
    // then answer false before a byte is read.
    static std::vector<uint8_t> Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Makes the missing parent folders first, so a name with a subfolder works at once, and
    // replaces the content of a file that is already there.
    static void Touch(const std::string& path, const std::string& content = "x") {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static bool IsPng(const std::vector<uint8_t>& b) { return b.size() > 4 && b[0] == 0x89 && b[1] == 'P'; }
    static bool IsJpg(const std::vector<uint8_t>& b) { return b.size() > 3 && b[0] == 0xFF && b[1] == 0xD8; }

    // The single-digit parts show the zero padding: this time becomes 20260304050607 in a name.
    DateTime now{2026, 3, 4, 5, 6, 7, 0};
};

}  // namespace

TEST_F(MobileScreenshotStorageTest, NamesAreTheLocalTimeAndOnlyLowerCaseJpgOrEmptyGivesJpg) {
    struct Case {
        const char* format;
        const char* ext;
    };
    for (auto c : {Case{"jpg", "jpg"}, Case{"", "jpg"}, Case{"JPG", "png"}, Case{"png", "png"}, Case{"bmp", "png"}}) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(MobileScreenshotManager::GetFullFileName(c.format), Folder() + "20260304050607." + c.ext);
    }
    // The content follows the extension.
    auto picture = TextureUtility::CreateColorTexture(Color::red(), 8, 4);
    auto png = MobileScreenshotManager::TextureToFile(picture, MobileScreenshotManager::GetFullFileName("JPG"));
    EXPECT_TRUE(IsPng(Bytes(png->path)));
    now.second = 8;
    auto jpg = MobileScreenshotManager::TextureToFile(picture, MobileScreenshotManager::GetFullFileName("jpg"));
    EXPECT_TRUE(IsJpg(Bytes(jpg->path)));
    // The record holds the very texture that was passed in, and that texture is compressed once
    // the saves are done, so a caller must not count on it staying as it was.
    EXPECT_EQ(jpg->tex, picture);
    EXPECT_TRUE(picture->isCompressed());
    EXPECT_TRUE(log.Contains("Save Screenshot " + jpg->path));
}

TEST_F(MobileScreenshotStorageTest, TheFolderNameLosesWhatCouldLeaveOrBreakTheFolder) {
    EXPECT_EQ(MobileScreenshotManager::RemoveInvlidFileNameChar("a\\b/c:d*e?f\"g|h<i>j"), "abcdefghij");
    struct Case {
        const char* product;
        const char* folder;
    };
    // Pairs of dots go wherever they stand, and dots and spaces go from the end, but the single
    // inner dot of "v1.2" stays. A name with nothing left, such as "...", becomes "Screenshots",
    // so the result is not empty in these cases.
    for (auto c : {Case{"City:Works?", "CityWorks"}, Case{"../x", "x"}, Case{"a..b", "ab"},
                   Case{"name. . ", "name"}, Case{"tab\there\x1f", "tabhere"}, Case{"...", "Screenshots"},
                   Case{"", "Screenshots"}, Case{" ..", "Screenshots"}, Case{"v1.2", "v1.2"}}) {
        SCOPED_TRACE(c.product);
        EXPECT_EQ(MobileScreenshotManager::SafeFolderName(c.product), c.folder);
    }
    // The folder of this run: the persistent-data folder and the product name, worked out once.
    EXPECT_EQ(MobileScreenshotManager::GetScreenshotFolder(), Folder());
    EXPECT_TRUE(fs::is_directory(Folder()));
    EXPECT_TRUE(log.Contains("ScreenShot Folder: " + Folder()));
    // The separator is taken from the given path, with "/" as the answer when the path holds none.
    EXPECT_EQ(MobileScreenshotManager::FolderSeparatedStr("C:\\x"), "\\");
    EXPECT_EQ(MobileScreenshotManager::FolderSeparatedStr(""), "/");
}

TEST_F(MobileScreenshotStorageTest, AFolderThatCannotBeMadeFallsBackToThePersistentDataFolder) {
    // A plain file already has the folder's name, so the directory cannot be created. It has to be
    // there before GetScreenshotFolder runs for the first time.
    Touch(App::persistentDataPath() + "/CityWorks", "a file where the folder should be");
    ExpectLogLine("Access Denied! --> Use Self persistentDataPath Folder:" + App::persistentDataPath());
    const std::string p = App::persistentDataPath() + "/";
    EXPECT_EQ(MobileScreenshotManager::GetScreenshotFolder(), p);
    Touch(p + "20260101000000.jpg");
    Touch(p + "notes.txt");
    EXPECT_EQ(MobileScreenshotManager::LoadScreenshotPaths(), std::vector<std::string>{p + "20260101000000.jpg"});
}

TEST_F(MobileScreenshotStorageTest, ListingGivesOnlyThePicturesOfTheFolderNewestFirst) {
    const std::string f = Folder();
    // The order comes from the names and not from the order of writing. Names with the same second
    // are ordered by their endings, so .png stands before .jpg. The picture in "sub" would come
    // first if subfolders were searched.
    for (auto name : {"20260101000000.jpg", "20260101000001.jpg", "20260101000001.png", "20251231235959.png",
                      "notes.txt", "20260101000002.jpg.part", "sub/20270101000000.jpg"})
        Touch(f + name);
    EXPECT_EQ(MobileScreenshotManager::LoadScreenshotPaths(),
              (std::vector<std::string>{f + "20260101000001.png", f + "20260101000001.jpg", f + "20260101000000.jpg",
                                        f + "20251231235959.png"}));
    EXPECT_TRUE(fs::exists(f + "notes.txt")) << "other files are not touched";
}

TEST_F(MobileScreenshotStorageTest, AFailedSaveKeepsTheOldFileAndGivesAnEmptyRecord) {
    const std::string path = MobileScreenshotManager::GetFullFileName("jpg");
    Touch(path, "the older picture");
    ExpectLogLine("Save Screenshot Error : ");
    // Wider than a JPG can be: the encoder refuses it.
    auto tooWide = TextureUtility::CreateTexture(70000, 1, TextureFormat::RGB24, false);
    // A JPG stores its width in 16 bits, 65535 at most, so 70000 makes the encoding fail although
    // the path is good.
    auto record = MobileScreenshotManager::TextureToFile(tooWide, path);
    EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(record));
    const auto kept = Bytes(path);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the older picture");
    // The listing skips .part files, so one left behind by a failed save would go unnoticed there.
    EXPECT_FALSE(fs::exists(path + ".part"));
    EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(MobileScreenshotManager::TextureToFile(tooWide, "")));
    EXPECT_TRUE(log.Contains("invalid file path"));
}

TEST_F(MobileScreenshotStorageTest, TwoSavesWithinOneSecondShareANameAndTheLaterWins) {
    const std::string first = MobileScreenshotManager::GetFullFileName("png");
    MobileScreenshotManager::TextureToFile(TextureUtility::CreateColorTexture(Color::red(), 4, 4), first);
    // Names stop at whole seconds: 7.000 and 7.900 seconds both end in 07.
    now.millisecond = 900;
    const std::string second = MobileScreenshotManager::GetFullFileName("png");
    ASSERT_EQ(first, second);
    MobileScreenshotManager::TextureToFile(TextureUtility::CreateColorTexture(Color::blue(), 4, 4), second);
    // A new record has only its path, so Load must read the file. PNG loses nothing, which allows
    // the exact comparison with blue.
    ScreenshotData read(first);
    ASSERT_TRUE(read.Load(nullptr));
    EXPECT_EQ(read.tex->GetPixel32(1, 1), Color32(0, 0, 255, 255));
    EXPECT_EQ(MobileScreenshotManager::LoadScreenshotPaths().size(), 1u);
}

TEST_F(MobileScreenshotStorageTest, LoadReadsTheFileOnceAndAgainAfterDispose) {
    const std::string path = Folder() + "20260101000000.png";
    fs::create_directories(Folder());
    MobileScreenshotManager::TextureToFile(TextureUtility::CreateColorTexture(Color::green(), 16, 8), path);
    ScreenshotData record(path);
    auto first = record.Load(nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(record.Load(nullptr), first) << "the same sprite while loaded";
    EXPECT_EQ(record.tex->width(), 16) << "the picture's own size replaces the target size";
    EXPECT_EQ(first->rect.width, 16);
    EXPECT_EQ(first->pivot, Vector2(0.5f, 0.5f));
    // Dispose drops the texture but keeps the path, which is all a later Load needs.
    record.Dispose();
    EXPECT_FALSE(record.tex);
    EXPECT_EQ(record.path, path);
    auto again = record.Load(nullptr);
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    fs::remove(path);
    record.Dispose();
    EXPECT_FALSE(record.Load(nullptr)) << "a file that is gone";
    EXPECT_EQ(record.shotFileName(), "20260101000000.png");
    EXPECT_EQ(ScreenshotData("plain").shotFileName(), "plain");
}

TEST_F(MobileScreenshotStorageTest, FilesThatDoNotDecodeWithinTheCapsAreNoPicture) {
    fs::create_directories(Folder());
    const std::string garbage = Folder() + "20260101000000.jpg";
    Touch(garbage, "not a picture at all");
    // A PNG whose header claims 30000 x 30000 pixels, far beyond the caps.
    const uint8_t huge[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                            0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 2, 0, 0, 0, 0x5C, 0x6D, 0x4F, 0x54};
    const std::string bomb = Folder() + "20260101000001.png";
    // The length is passed along because the bytes contain zeros; a string made from the pointer
    // alone would end at the first one.
    Touch(bomb, std::string(reinterpret_cast<const char*>(huge), sizeof huge));
    ExpectLogLine("is no picture");
    for (const auto& path : {garbage, bomb}) {
        SCOPED_TRACE(path);
        ScreenshotData record(path);
        EXPECT_FALSE(record.Load(nullptr));
        EXPECT_FALSE(record.tex);
    }
}

TEST_F(MobileScreenshotStorageTest, RecordsAreEqualByPath) {
    auto a = std::make_shared<ScreenshotData>("/p/1.jpg");
    auto b = std::make_shared<ScreenshotData>("/p/1.jpg");
    // Only one of the two records gets a texture, so their equality shows that pixels play no
    // part.
    b->tex = TextureUtility::CreateColorTexture(Color::red(), 1, 1);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a->Equals(b.get()));
    EXPECT_TRUE(a != std::make_shared<ScreenshotData>("/p/2.jpg"));
    EXPECT_TRUE(ScreenshotDataPtr() == ScreenshotDataPtr());
    // An empty record and a null pointer differ under the operator, yet IsNullOrEmpty accepts
    // both.
    EXPECT_TRUE(ScreenshotData::Empty() != ScreenshotDataPtr());
    EXPECT_FALSE(a->Equals(nullptr));
    EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(ScreenshotData::Empty()));
    EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(ScreenshotDataPtr()));
    EXPECT_FALSE(ScreenshotData::IsNullOrEmpty(a));
}
