/*
 * Checks how the cache chooses its folder, stores files in it and trims it. Folder choice is
 * tested first as plain path arithmetic, then on disk, where candidates are tried in order and
 * refused if they leave the data root, are the cache root itself or cannot be made as a folder.
 * The remaining tests use the folder resolved for the run, which is looked up once and then kept.
 * An empty path is the sign for "no cache" or "not saved", and callers have to expect it from the
 * folder, save and lookup calls.
 */
#include "promotion/core/QuelixCache.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Core.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;
using Kind = QuelixCache::RuntimeKind;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison with the expected content.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Sets the access time five seconds before the write time, so the trim test can tell which of the
// two ends up in the log. The ASSERT leaves only this helper, not the calling test.
void SetWriteTime(const std::string& path, time_t write) {
    timespec times[2] = {{write - 5, 0}, {write, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Keeps only the permission bits. The zeroed struct makes a failed stat give 0, which matches
// neither the 0700 nor the 0600 expected by the tests.
int Mode(const std::string& path) {
    struct stat st{};
    stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

class QuelixCacheTest : public testing_support::EngineFixture {
protected:
    QuelixCacheTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    // Writes directly into the cache folder, past the save method, so a test can choose any name
    // and age. The stream is a temporary and closes at the end of its statement; the time must be
    // set after that, or the write would replace it.
    std::string Touch(const std::string& name, time_t write, const std::string& content = "x") {
        std::string path = QuelixCache::CachesDir() + name;
        std::ofstream(path) << content;
        SetWriteTime(path, write);
        return path;
    }
};

// Runs as the editor, where the common folder lies two levels above the temporary-cache folder and
// so falls outside the data root.
class QuelixCacheEditorTest : public testing_support::EngineFixture {
protected:
    QuelixCacheEditorTest() : EngineFixture({.loadBuildList = false, .openPrefs = false, .editor = true}) {}
};

}  // namespace

TEST(QuelixCacheFoldersTest, EachKindOfRunGivesItsCommonFolderAndOwnCacheRoot) {
    struct Case {
        Kind kind;
        const char* t;
        const char* common;
        const char* self;
    };
    // The second Android path contains "Android" twice and gives "/data/cacheQuelix/", because the
    // cut is at the first one. An Android path without that word falls back to a cacheQuelix
    // folder below its own cache root, which makes the first two candidates equal. For iOS and the
    // other kinds the common folder is the cache root itself.
    for (const auto& c : {
             // Two levels above the temporary-cache folder.
             Case{Kind::Editor, "/home/dev/run/cache", "/home/dev/cacheQuelix/", "/home/dev/run/cache"},
             // Shared storage: cut before the first "Android".
             Case{Kind::Android, "/storage/emulated/0/Android/data/com.x/cache", "/storage/emulated/0/cacheQuelix/",
                  "/storage/emulated/0/Android/data/com.x/cache/"},
             Case{Kind::Android, "/data/Android/x/Android/cache", "/data/cacheQuelix/", "/data/Android/x/Android/cache/"},
             Case{Kind::Android, "/data/user/0/com.x/cache", "/data/user/0/com.x/cache/cacheQuelix/",
                  "/data/user/0/com.x/cache/"},
             Case{Kind::IOS, "/var/mobile/Library/Caches", "/var/mobile/Library/Caches/", "/var/mobile/Library/Caches/"},
             Case{Kind::Other, "/tmp/run/cache", "/tmp/run/cache/", "/tmp/run/cache/"},
         }) {
        SCOPED_TRACE(c.t);
        auto f = QuelixCache::ResolveFolders(c.kind, c.t);
        EXPECT_EQ(f.common, c.common);
        EXPECT_EQ(f.self, c.self);
        // The order matters, since the choice goes to the first acceptable entry: common folder,
        // cacheQuelix under the own root, then the own root.
        EXPECT_EQ(QuelixCache::Candidates(f),
                  (std::vector<std::string>{c.common, std::string(c.self) + "cacheQuelix/", c.self}));
    }
}

TEST_F(QuelixCacheTest, OnlyAPrivateCacheQuelixFolderInsideTheDataRootIsTaken) {
    const std::string root = dataRoot() + "/run";
    struct Case {
        const char* what;
        Kind kind;
        std::string t;
        std::string blocker;  // a regular file put where a candidate folder would go
        std::string result;
        const char* line;
    };
    // In the case outside the data root, the path root/Android/cache is cut to root/cacheQuelix/,
    // which lies above the run root root/Android, so the second candidate wins. In the editor case
    // two levels above root/cache is the parent of root, again outside. For iOS and Other the
    // first candidate is the cache root itself and is skipped.
    const Case cases[] = {
        {"shared storage inside the root", Kind::Android, root + "/sd/Android/data/app/cache", "",
         root + "/sd/cacheQuelix/", ""},
        {"a file where the common folder would go", Kind::Android, root + "/sd2/Android/data/app/cache",
         root + "/sd2/cacheQuelix", root + "/sd2/Android/data/app/cache/cacheQuelix/", "CreateDirectory Access Denied!"},
        {"common folder outside the data root", Kind::Android, root + "/Android/cache", "",
         root + "/Android/cache/cacheQuelix/", "outside the data root"},
        {"own cache root is never taken", Kind::IOS, root + "/ios/cache", "", root + "/ios/cache/cacheQuelix/",
         "not a folder of its own"},
        {"other kinds likewise", Kind::Other, root + "/other/cache", "", root + "/other/cache/cacheQuelix/",
         "not a folder of its own"},
        {"editor: nothing acceptable", Kind::Editor, root + "/cache", "", "", "outside the data root"},
        {"files block every acceptable candidate", Kind::Android, root + "/blocked/cache",
         root + "/blocked/cache/cacheQuelix", "", "CreateDirectory Access Denied!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a log line left by an earlier one cannot satisfy this one's
        // check.
        log.Clear();
        fs::create_directories(c.t);
        if (!c.blocker.empty()) {
            fs::create_directories(fs::path(c.blocker).parent_path());
            std::ofstream(c.blocker) << "not a folder";
        }
        // In the Android cases with "Android" below the root, the data root is the folder above it.
        std::string runRoot = c.kind == Kind::Android && c.t.find("/Android/cache") != std::string::npos
                                  ? root + "/Android"
                                  : root;
        auto folders = QuelixCache::ResolveFolders(c.kind, c.t);
        EXPECT_EQ(QuelixCache::ChooseFolder(folders, runRoot), c.result);
        // An empty line means the case makes no claim about the log.
        if (*c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        }
        if (!c.result.empty()) {
            EXPECT_TRUE(fs::is_directory(c.result));
            EXPECT_EQ(Mode(c.result), 0700);
        }
        // The blocking file must survive: a candidate that is taken by something else is passed
        // over, not replaced.
        if (!c.blocker.empty()) {
            EXPECT_TRUE(fs::is_regular_file(c.blocker));
        }
    }
    // Nothing was made outside the roots given.
    EXPECT_FALSE(fs::exists(root + "/cacheQuelix"));
    // This is where the editor case's common folder would have been, so its absence shows that the
    // refusal came before any folder was made.
    EXPECT_FALSE(fs::exists(dataRoot() + "/cacheQuelix"));
}

TEST_F(QuelixCacheTest, ALinkOrAFolderOfAnotherKindIsNotFollowedOutOfTheRoot) {
    testing_support::TempDir elsewhere;
    const std::string root = dataRoot() + "/linked";
    const std::string t = root + "/sd/Android/data/app/cache";
    fs::create_directories(t);
    // The link stands exactly where the common candidate would go and leads to a real folder
    // outside the root, so following it would look like success.
    fs::create_directory_symlink(elsewhere.path(), root + "/sd/cacheQuelix");
    auto chosen = QuelixCache::ChooseFolder(QuelixCache::ResolveFolders(Kind::Android, t), root);
    EXPECT_EQ(chosen, t + "/cacheQuelix/");
    EXPECT_TRUE(log.Contains("CreateDirectory Access Denied!"));
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));

    // A candidate whose name climbs out of the root is refused before anything is made.
    QuelixCache::Folders sneaky{root + "/../cacheQuelix/", root + "/x/"};
    // The text of the first candidate begins with the root, yet "/../" leads to its parent. A
    // plain prefix comparison would accept it.
    EXPECT_EQ(QuelixCache::ChooseFolder(sneaky, root), root + "/x/cacheQuelix/");
    EXPECT_FALSE(fs::exists(dataRoot() + "/cacheQuelix"));
}

TEST_F(QuelixCacheTest, ARunOnTheDeviceCachesInsideItsOwnTemporaryCacheFolder) {
    const std::string t = engine::App::temporaryCachePath();
    EXPECT_EQ(QuelixCache::CachesDir(), t + "/cacheQuelix/");
    EXPECT_EQ(QuelixCache::SelfCacheDir(), t + "/");
    EXPECT_EQ(Mode(QuelixCache::CachesDir()), 0700);
    EXPECT_EQ(log.Count("QuelixCache.CachesDir:" + t + "/cacheQuelix/"), 1);
    EXPECT_EQ(QuelixCache::GetCacheFullPath("0_1.png"), t + "/cacheQuelix/0_1.png");
    // A further call must return the stored result; resolving again would raise the log count
    // checked next to 2.
    QuelixCache::CachesDir();
    EXPECT_EQ(log.Count("QuelixCache.CachesDir:"), 1);  // resolved once per run
}

TEST_F(QuelixCacheEditorTest, WithNoAcceptableFolderTheCacheIsOffAndNothingIsWritten) {
    ExpectLogLine("no usable cache folder");
    EXPECT_EQ(QuelixCache::CachesDir(), "");
    EXPECT_EQ(QuelixCache::SelfCacheDir(), "");
    // The empty folder must stop the save. Joined with the bare file name it would otherwise give
    // a path relative to the working directory.
    EXPECT_EQ(QuelixCache::SaveFileToCachesDir("0_1.png", Bytes("abc"), true), "");
    EXPECT_FALSE(QuelixCache::CheckCachesDirFileExit("0_1.png"));
    QuelixCache::ClaimCachesDirFiles(1, 1);
    // The temporary-cache folder and the folders above it were left as they were.
    EXPECT_FALSE(fs::exists(engine::App::temporaryCachePath() + "/0_1.png"));
    EXPECT_FALSE(fs::exists(fs::path(engine::App::dataRoot()).parent_path() / "cacheQuelix"));
}

TEST_F(QuelixCacheTest, SavingKeepsAnExistingFileUnlessToldToOverrideAndRefusesUnsafeNames) {
    const std::string path = QuelixCache::SaveFileToCachesDir("0_11.png", Bytes("first"), false);
    EXPECT_EQ(path, QuelixCache::CachesDir() + "0_11.png");
    // The path comes back even when the old content is kept, so the result says that the file is
    // there, not that these bytes were written.
    EXPECT_EQ(QuelixCache::SaveFileToCachesDir("0_11.png", Bytes("second"), false), path);
    EXPECT_EQ(Read(path), "first");
    EXPECT_EQ(QuelixCache::SaveFileToCachesDir("0_11.png", Bytes("third"), true), path);
    EXPECT_EQ(Read(path), "third");
    EXPECT_EQ(Mode(path), 0600);

    bool found = false;
    EXPECT_EQ(QuelixCache::CheckCachesDirFileExit("0_11.png", found), path);
    EXPECT_TRUE(found);
    // The flag still holds true from the lookup before, so this also checks that a miss sets it to
    // false and doesn't leave it untouched.
    EXPECT_EQ(QuelixCache::CheckCachesDirFileExit("0_12.png", found), "");
    EXPECT_FALSE(found);
    EXPECT_TRUE(QuelixCache::CheckCachesDirFileExit("0_11.png"));
    EXPECT_EQ(QuelixCache::CheckCachesDirFileExitPath("0_11.png"), path);

    // Names that are empty, hold a separator or consist of ".." are refused by the save and by the
    // lookup, even with override on.
    for (const char* bad : {"", "../0_1.png", "sub/0_1.png", "..", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(QuelixCache::SaveFileToCachesDir(bad, Bytes("x"), true), "");
        EXPECT_FALSE(QuelixCache::CheckCachesDirFileExit(bad));
    }
    // The folder path ends with a slash, so the first parent_path only drops that slash and the
    // second one reaches the folder above. That is where "../0_1.png" would have landed.
    EXPECT_FALSE(fs::exists(fs::path(QuelixCache::CachesDir()).parent_path().parent_path() / "0_1.png"));

    // A link planted in the folder is not written through.
    testing_support::TempDir elsewhere;
    // The link's target does not exist, so a write that followed the link would create it; its
    // absence proves that nothing went through.
    fs::create_symlink(elsewhere.path() + "/target", QuelixCache::CachesDir() + "0_13.png");
    EXPECT_EQ(QuelixCache::SaveFileToCachesDir("0_13.png", Bytes("x"), true), "");
    EXPECT_TRUE(log.Contains("SaveFileToCachesDir WriteAllBytes :" + QuelixCache::CachesDir() + "0_13.png-> bytes:1"));
    EXPECT_FALSE(fs::exists(elsewhere.path() + "/target"));
}

TEST_F(QuelixCacheTest, TrimKeepsTheNewestVideosAndPicturesAndZeroMeansNoLimit) {
    // Write times run from 1000000 to 1000110 in steps of ten, so 4_0 is the oldest video and 4_11
    // the newest.
    for (int i = 0; i < 12; ++i) Touch("4_" + std::to_string(i) + ".mp4", 1000000 + i * 10);
    // Pictures, with a broadcast video among them; the broadcast video is the oldest.
    Touch("102_intro.mp4", 900000);
    Touch("0_1.png", 2000000);
    Touch("1_2.jpg", 2000010);
    Touch("101_banner.jpg", 2000020);
    // A folder named like a video. It is not in the count of 12 below and must survive the trim.
    fs::create_directory(QuelixCache::CachesDir() + "4_folder");

    // The picture count of 4 includes 102_intro.mp4, so the extension alone does not decide which
    // limit a file falls under.
    QuelixCache::ClaimCachesDirFiles(0, 0);
    EXPECT_TRUE(log.Contains("Video Count:12 maxVideoCount:0"));
    EXPECT_TRUE(log.Contains("Image Count:4 maxImageCount:0"));
    EXPECT_EQ(log.Count("Delete Cache File"), 0);

    log.Clear();
    // Two of twelve videos and one of four pictures are over the limits, which makes three
    // deletions: 4_0, 4_1 and 102_intro.mp4, the oldest of each group.
    QuelixCache::ClaimCachesDirFiles(10, 3);
    EXPECT_EQ(log.Count("Delete Cache File"), 3);
    // Write time 1000000 is 1970-01-12 13:46:40; the logged time is five seconds earlier because
    // Touch sets the access time that way.
    EXPECT_TRUE(log.Contains("Delete Cache File4_0.mp4 -> 1970-01-12 13:46:35"));  // the access time
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(fs::exists(QuelixCache::CachesDir() + "4_" + std::to_string(i) + ".mp4"), i >= 2) << i;
    EXPECT_FALSE(fs::exists(QuelixCache::CachesDir() + "102_intro.mp4"));
    for (const char* kept : {"0_1.png", "1_2.jpg", "101_banner.jpg", "4_folder"})
        EXPECT_TRUE(fs::exists(QuelixCache::CachesDir() + kept)) << kept;

    // At the limit nothing more goes.
    log.Clear();
    QuelixCache::ClaimCachesDirFiles(10, 3);
    EXPECT_EQ(log.Count("Delete Cache File"), 0);
}
