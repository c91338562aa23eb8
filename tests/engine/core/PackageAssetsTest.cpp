// Reading files of the application package by their phone-style URL, and writing a copy whole.
#include "engine/core/PackageAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;
using engine::PackageAssets;

namespace {

// Binary mode keeps every byte as stored, with no newline translation. A file that can't be opened
// gives an empty string, so comparing with non-empty content also proves the file exists.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PackageAssetsTest : public testing_support::EngineFixture {
protected:
    PackageAssetsTest() : EngineFixture(Options()) {}
    // Static because it runs while the base class is still being constructed, when no member of
    // this object may be used yet.
    static testing_support::FixtureOptions Options() {
        testing_support::FixtureOptions o;
        o.loadBuildList = false;
        o.openPrefs = false;
        o.assetsRoot = package().path() + "/assets";
        return o;
    }
    // One folder made on first use and shared by the tests of this process. A function-local
    // static is needed since Options() asks for its path before any SetUp has run.
    static testing_support::TempDir& package() {
        static testing_support::TempDir dir;
        return dir;
    }
    // The files are written again for each test, before the base SetUp brings up the engine on
    // that folder. build.json sits beside the streaming folder on purpose: it is a real file that
    // the escaping URLs below could reach.
    void SetUp() override {
        fs::create_directories(package().path() + "/assets/streaming/sub");
        std::ofstream(package().path() + "/assets/streaming/Level1.txt", std::ios::binary) << kBytes;
        std::ofstream(package().path() + "/assets/streaming/sub/deep.txt") << "deep";
        std::ofstream(package().path() + "/assets/build.json") << "{}";
        EngineFixture::SetUp();
    }
    // Binary-safe: a NUL, a two-byte letter and no final newline.
    inline static const std::string kBytes = std::string("{\"a\":\"1\"}\0\xc3\xa9", 12);
};

TEST_F(PackageAssetsTest, AStreamingAssetIsReadWholeByItsPackageUrl) {
    const std::string url = PackageAssets::Url("Level1.txt");
    // The disk path has a streaming folder that the URL doesn't show: the assets root stands
    // before the "!", and "/assets/" after it means the streaming folder.
    EXPECT_EQ(url, "jar:file://" + fs::path(package().path() + "/assets").lexically_normal().generic_string() +
                       "!/assets/Level1.txt");
    std::string bytes, error;
    ASSERT_TRUE(PackageAssets::Read(url, bytes, error)) << error;
    EXPECT_EQ(bytes, kBytes);
    // The same string is used again while it still holds 12 bytes, so a read that appended instead
    // of replacing would fail here.
    ASSERT_TRUE(PackageAssets::Read(PackageAssets::Url("sub/deep.txt"), bytes, error)) << error;
    EXPECT_EQ(bytes, "deep");
}

TEST_F(PackageAssetsTest, UrlsOutsideThePackageOrItsAssetsAreRefusedAndLeaveTheBytes) {
    const std::string base = "jar:file://" + PackageAssets::dataPath();
    for (const std::string& url : std::vector<std::string>{
             "file://" + PackageAssets::dataPath() + "/streaming/Level1.txt",  // not the package scheme
             "jar:file:///elsewhere!/assets/Level1.txt",                        // another package
             base + "!/assets/../build.json",                                   // out of the streaming folder
             base + "!/assets/sub/../../build.json",
             base + "!/assets//etc/passwd",
             base + "!/assets/Level2.txt",  // absent
             base + "!/assets/sub",         // a folder
             base + "!/assets/",
         }) {
        SCOPED_TRACE(url);
        // Filled beforehand so that a failed read which clears or partly fills the output is
        // noticed.
        std::string bytes = "earlier", error;
        EXPECT_FALSE(PackageAssets::Read(url, bytes, error));
        EXPECT_EQ(bytes, "earlier");
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(PackageAssetsTest, AWholeWriteReplacesTheFileAndAFailedOneLeavesNoPart) {
    const std::string path = dataRoot() + "/copies/Level1.txt";
    std::string error;
    // The first text is 21 bytes and the second 12, so writing over it without truncating would
    // leave a tail of 9 old bytes. The test doesn't create the copies folder itself.
    ASSERT_TRUE(PackageAssets::WriteWhole(path, "first, longer content", error)) << error;
    ASSERT_TRUE(PackageAssets::WriteWhole(path, kBytes, error)) << error;
    EXPECT_EQ(Slurp(path), kBytes);
    EXPECT_FALSE(fs::exists(path + ".part"));

    // A folder where the file should go cannot be replaced by it.
    fs::create_directories(dataRoot() + "/copies/Taken.txt/inside");
    EXPECT_FALSE(PackageAssets::WriteWhole(dataRoot() + "/copies/Taken.txt", "x", error));
    EXPECT_FALSE(error.empty());
    // The inner folder shows that the failed write didn't clear its target away to make room.
    EXPECT_TRUE(fs::is_directory(dataRoot() + "/copies/Taken.txt/inside"));
    EXPECT_FALSE(fs::exists(dataRoot() + "/copies/Taken.txt.part"));
}

}  // namespace
