/*
 * Builds a small folder on disk with two files, a subfolder and a link, stamps the files with
 * known times and compares the listing with them. It also covers the text form of a time and the
 * error for a folder that does not exist.
 */
#include "engine/core/FileListing.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;
using engine::FileEntry;
using engine::FileListing;

namespace {

// Uses whole seconds, so the times survive the conversion to time_t exactly. A failed assertion
// leaves only this helper; the calling test goes on.
void SetTimes(const std::string& path, time_t access, time_t write) {
    timespec times[2] = {{access, 0}, {write, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

}  // namespace

TEST(FileListingTest, ListsTheFilesOfOneFolderWithWriteAndAccessTimes) {
    testing_support::TempDir dir;
    const std::string a = dir.path() + "/a.png", b = dir.path() + "/b.mp4";
    std::ofstream(a) << "12345";
    std::ofstream(b) << "x";
    fs::create_directory(dir.path() + "/sub");
    std::ofstream(dir.path() + "/sub/deep.png") << "not listed";
    fs::create_symlink(a, dir.path() + "/link");
    // The stamps come after the writing, which would itself reset them. Access and write times
    // differ, so a mix-up of the two would show.
    SetTimes(a, 2000000000, 1000000000);
    SetTimes(b, 1500000000, 1700000000);

    std::vector<FileEntry> files;
    std::string error;
    ASSERT_TRUE(FileListing::List(dir.path(), files, &error)) << error;
    // A folder is read in no fixed order; sorting by name makes the indexes below dependable.
    std::sort(files.begin(), files.end(), [](auto& x, auto& y) { return x.name < y.name; });
    ASSERT_EQ(files.size(), 3u);  // the folder "sub" and what is inside it are not listed
    EXPECT_EQ(files[0].name, "a.png");
    EXPECT_EQ(files[0].path, a);
    EXPECT_EQ(files[0].size, 5u);
    EXPECT_TRUE(files[0].regular);
    using std::chrono::system_clock;
    EXPECT_EQ(system_clock::to_time_t(files[0].lastWrite), 1000000000);
    EXPECT_EQ(system_clock::to_time_t(files[0].lastAccess), 2000000000);
    EXPECT_EQ(system_clock::to_time_t(files[1].lastWrite), 1700000000);
    EXPECT_EQ(system_clock::to_time_t(files[1].lastAccess), 1500000000);
    EXPECT_EQ(files[2].name, "link");
    EXPECT_FALSE(files[2].regular);  // a link is reported, never followed

    EXPECT_EQ(FileListing::DateTimeText(files[0].lastWrite), "2001-09-09 01:46:40");
    std::vector<FileEntry> none;
    EXPECT_FALSE(FileListing::List(dir.path() + "/missing", none, &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}
