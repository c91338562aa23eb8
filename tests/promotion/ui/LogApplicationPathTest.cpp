/*
 * Tests the copying of streaming files into the media cache, and the tool's log lines, path
 * listing and clock. The fixture starts the engine on a small asset folder of its own, adds the
 * tool to an object and clears the log, so that a test sees just the lines it causes. Copy starts
 * the task and steps frames until the closing line appears; the tests then compare the log and the
 * files on disk. Tests that prepare the cache folder do so before calling Copy, because the task
 * looks at what is already there.
 */
#include "promotion/ui/LogApplicationPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "promotion/core/QuelixCache.h"
#include "tests/promotion/ui/DemoControls.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so comparing with known text also proves
// that the file exists.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Creates the parent folders first. The stream is a temporary that closes at the end of its
// statement, so the bytes are on disk when this returns.
void WriteAll(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Assets of their own, made once per binary: a streaming folder with two files and a subfolder.
const std::string& StreamingAssets() {
    static testing_support::TempDir dir;
    // The files are written during the static's initialisation, which runs once however many
    // fixtures ask. The folder is declared before it because the writing needs its path.
    static const bool made = [] {
        WriteAll(dir.path() + "/streaming/a.bin", "first file");
        WriteAll(dir.path() + "/streaming/b.txt", "second file");
        WriteAll(dir.path() + "/streaming/sub/c.txt", "in a subfolder");
        return true;
    }();
    (void)made;
    return dir.path();
}

class LogApplicationPathTest : public testing_support::EngineFixture {
protected:
    LogApplicationPathTest()
        : EngineFixture({.loadBuildList = false, .openPrefs = false, .assetsRoot = StreamingAssets()}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        // An empty folder name would turn Cached() into bare file names in the working directory.
        ASSERT_FALSE(QuelixCache::CachesDir().empty());
        tool = engine::SceneObject::Create("CacheTool")->AddComponent<LogApplicationPath>();
        log.Clear();  // the cache folder's own line
    }
    // Runs the copy task to its end.
    void Copy(std::vector<std::string> names) {
        tool->ItemPaths = std::move(names);
        tool->TryToCacheItem();
        // Completion is read from the log, which is not cleared here. A second call in the same
        // test would find the first one's closing line and return at once, so call it once per
        // test.
        ASSERT_TRUE(StepUntil([&] { return log.Contains("End ToCache Item Count:"); }, 5));
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines()) {
            std::string t = l.text;
            // Cuts off the changing time stamp: "Start ToCache Item Count:0 ->Time  1.5" becomes
            // "Start ToCache Item Count:0". A line with no stamp is kept whole, because a failed
            // find yields the largest length.
            t = t.substr(0, t.find(" ->Time  "));
            out.push_back(t);
        }
        return out;
    }
    // Joined with no separator because the cache folder's name ends in a slash.
    std::string Cached(const std::string& name) const { return QuelixCache::CachesDir() + name; }

    engine::Ref<LogApplicationPath> tool;
};

TEST_F(LogApplicationPathTest, AnEmptyListWritesOnlyTheStartAndEndLines) {
    Copy({});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Start ToCache Item Count:0", "End ToCache Item Count:0"}));
    for (const auto& l : log.lines()) EXPECT_EQ(l.level, engine::LogLevel::Error) << "without a log field";
}

TEST_F(LogApplicationPathTest, CopiesIntoTheCacheLogsAMissingOneAndKeepsAnExistingOne) {
    WriteAll(Cached("b.txt"), "cached before");
    Copy({"a.bin", "missing.png", "b.txt"});
    EXPECT_EQ(ReadAll(Cached("a.bin")), "first file");
    EXPECT_EQ(ReadAll(Cached("b.txt")), "cached before") << "never written over";
    EXPECT_FALSE(fs::exists(Cached("missing.png")));

    const std::string streaming = engine::App::streamingAssetsPath();
    // A copied name gives three lines: the name, its source path and the result. The missing file
    // gets an error as its third line and the task goes on to the next name. The existing b.txt
    // still gets the usual result line although its content is kept, and the closing count covers
    // all three names.
    const std::vector<std::string> expected{
        "Start ToCache Item Count:3",
        "WriteItemToCache:  a.bin",
        "WriteItemToCache:  " + streaming + "/a.bin",
        "Write ToCache File :" + Cached("a.bin"),
        "WriteItemToCache:  missing.png",
        "WriteItemToCache:  " + streaming + "/missing.png",
        "www.error:     cannot open " + streaming + "/missing.png",
        "WriteItemToCache:  b.txt",
        "WriteItemToCache:  " + streaming + "/b.txt",
        "Write ToCache File :" + Cached("b.txt"),
        "End ToCache Item Count:3",
    };
    EXPECT_EQ(Texts(), expected);
}

TEST_F(LogApplicationPathTest, NamesThatAreNotPlainFileNamesAreRefused) {
    // The first two names lead to files that do exist under the streaming folder, so they are
    // refused for their form and not for being absent.
    Copy({"sub/c.txt", "../streaming/a.bin", "..", ""});
    EXPECT_FALSE(fs::exists(Cached("c.txt")));
    EXPECT_FALSE(fs::exists(fs::path(QuelixCache::CachesDir()) / "sub"));
    EXPECT_EQ(log.Count("Write ToCache File Error:not a plain file name"), 4);
    // The space before the colon matters: this text does not occur inside the "Write ToCache File
    // Error:" lines counted above.
    EXPECT_EQ(log.Count("Write ToCache File :"), 0);
    EXPECT_EQ(log.Count("End ToCache Item Count:4"), 1);
}

TEST_F(LogApplicationPathTest, AFailedWriteLogsAFailureNeverTheSuccessLine) {
    const std::string dir = QuelixCache::CachesDir();
    fs::remove_all(dir);
    // A plain file now holds the folder's name, with the final slash cut off, so nothing can be
    // created beneath it and the write must fail.
    WriteAll(dir.substr(0, dir.size() - 1), "a file where the folder was");
    Copy({"a.bin"});
    EXPECT_EQ(log.Count("Write ToCache File Error:could not write \"a.bin\" into the cache"), 1);
    EXPECT_EQ(log.Count("Write ToCache File :"), 0);
}

TEST_F(LogApplicationPathTest, WithALogFieldLinesGoThereOnALineEach) {
    demo_controls::Controls controls;
    tool->infoText = controls.Field("Info", "old");
    tool->AsppendInfo("hello");
    // A search from the end limited to position 0 tests for a prefix; the time after it varies and
    // is not compared.
    EXPECT_EQ(tool->infoText->text().rfind("old\nhello ->Time  ", 0), 0u) << tool->infoText->text();
    EXPECT_EQ(log.Count("hello"), 0);

    tool->LogApplicationPathInfo();
    const std::string& shown = tool->infoText->text();
    EXPECT_EQ(shown.find("old"), std::string::npos) << "the listing starts an empty log";
    for (const std::string& part :
         {"\nCachesDir:             \n  " + QuelixCache::CachesDir(),
          "\n\ntemporaryCachePath: \n  " + engine::App::temporaryCachePath(),
          "\n\npersistentDataPath: \n  " + engine::App::persistentDataPath(),
          "\n\nstreamingAssetsPath:\n  " + engine::App::streamingAssetsPath()})
        EXPECT_NE(shown.find(part), std::string::npos) << part;
}

TEST_F(LogApplicationPathTest, TheClockShowsRealSecondsInItsFormat) {
    demo_controls::Controls controls;
    tool->timeText = controls.Rect("Clock", controls.Root(), {100, 30})->gameObject().AddComponent<engine::Text>();
    tool->timeFormat = "up {0} s";
    StepSeconds(2);
    // Skips the three characters of "up ", and the number parser stops at the space: "up 2.01 s"
    // gives 2.01.
    const float shown = std::stof(tool->timeText->text.substr(3));
    EXPECT_NEAR(shown, engine::Time::realtimeSinceStartup(), 0.05f);
    EXPECT_EQ(tool->timeText->text.rfind("up ", 0), 0u);
    EXPECT_EQ(tool->timeText->text.substr(tool->timeText->text.size() - 2), " s");
}

TEST_F(LogApplicationPathTest, TheCacheFolderIsOpenedOnlyThroughTheUrlGate) {
    // The refusal line shows that the request reached the gate and that no folder window was
    // opened by the test.
    tool->OpenCacheFolder();
    EXPECT_TRUE(log.Contains("OpenURL refused"));
}

}  // namespace
