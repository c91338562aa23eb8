// The manager's side of the gallery: opening (the unseen count, the records brought in line with
// the folder), closing and its time hold, and clearing.
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/Prefs.h"
#include "game/timescale/TimeManager.h"
#include "tests/screenshot/GalleryRig.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using screenshottest::GalleryRig;

namespace {

// Root may delete any file whatever its modes; an immutable file it may not.
bool SetImmutable(const std::string& path, bool on) {
    // A read-only descriptor is enough for the flag calls, and it is the one kind that still works
    // later: an immutable file cannot be opened for writing, so clearing the flag would fail on
    // any other mode.
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // The flags are read first and written back with one bit changed, so the file's other
        // attributes survive both the setting and the clearing.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // The kernel refuses this without the needed privilege, and some file systems do not
        // support it. Both end as false, which lets a test skip itself rather than fail.
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

// Remembers which files a test has made immutable, so that the flag comes off again however the
// test ends.
class MobileScreenshotGalleryTest : public testing_support::EngineFixture {
protected:
    // The flags are cleared before the base class tears down, so no later step meets a file it
    // cannot delete. This runs after a skip or a failed ASSERT too, which is why the clearing sits
    // here and not at the end of a test.
    void TearDown() override {
        for (auto& p : pinned_) SetImmutable(p, false);
        EngineFixture::TearDown();
    }
    // A file the clearing cannot delete; false when this file system cannot make one.
    bool Undeletable(const std::string& path) {
        if (!SetImmutable(path, true)) return false;
        // Noted only once the flag is really set. If a test pins two files and the second attempt
        // fails, the first is already in the list and is still released.
        pinned_.push_back(path);
        return true;
    }
    // Turns records into their paths in the same order, so a comparison covers content and order
    // and a failure prints file names instead of pointers. Each record must be non-null.
    static std::vector<std::string> Paths(const std::vector<ScreenshotDataPtr>& list) {
        std::vector<std::string> out;
        for (auto& r : list) out.push_back(r->path);
        return out;
    }

private:
    std::vector<std::string> pinned_;
};

}  // namespace

TEST_F(MobileScreenshotGalleryTest, OpeningClearsTheCountLoadsTheFolderNewestFirstAndShowsTheGallery) {
    GalleryRig rig;
    const auto paths = GalleryRig::WriteCaptures(3);
    // A count above zero beforehand, or the zero checked after opening would prove nothing. Both
    // the running count and the stored preference must drop.
    MobileScreenshotBrowerButton::FreshElementCount(3);
    rig.manager->Show(0);
    StepFrames(1);  // the pages fill in the gallery's first frame
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 0);
    EXPECT_EQ(Prefs::GetInt(MobileScreenshotBrowerButton::kElementCountKey), 0);
    EXPECT_EQ(rig.manager->screenshotFilePathList, paths);
    EXPECT_EQ(Paths(rig.manager->dataList), paths);
    EXPECT_EQ(Paths(rig.view->dataList), paths);
    EXPECT_TRUE(rig.canvasObject->activeSelf());
    // The text counts from one while Show counts from zero: index 0 of 3 reads "1 / 3".
    EXPECT_EQ(rig.indexText->text, "1 / 3");
    EXPECT_EQ(rig.CentredPath(), paths[0]);
    for (auto& r : rig.manager->dataList) EXPECT_TRUE(r->sprite) << "opening decodes each picture";

    rig.manager->Show(2);
    EXPECT_EQ(rig.indexText->text, "3 / 3");
    // With three pictures, index 4 wraps to 1, so the strip stands at -1000 and the text reads "2
    // / 3".
    rig.manager->Show(4);
    EXPECT_FLOAT_EQ(rig.view->PagePosition(), -1000) << "an index past the end opens on its wrapped page";
    EXPECT_EQ(rig.indexText->text, "2 / 3");
    // Page 2 is chosen before closing so that the -1 below can be told apart: opening at the first
    // page would give 0, and taking -1 as a page would give 1000, but keeping the place gives
    // -2000.
    rig.manager->Show(2);
    rig.manager->Hide();
    EXPECT_FALSE(rig.canvasObject->activeSelf());
    rig.manager->Show(-1);
    EXPECT_FLOAT_EQ(rig.view->PagePosition(), -2000) << "reopened without an index: P stays";
}

TEST_F(MobileScreenshotGalleryTest, RecordsFollowTheFolderOnlyWhenTheNumberOfFilesChanges) {
    GalleryRig rig;
    auto paths = GalleryRig::WriteCaptures(3);  // seconds 2, 1, 0
    rig.manager->Show(0);
    rig.manager->Hide();
    // The record and its sprite are held here so that the end of the test can compare identity,
    // not just equal paths. A record made anew for the same file would fail there.
    const auto kept = rig.manager->dataList[1];
    const auto sprite = kept->sprite;

    // One gone and another come: the same number, so the old records stay.
    std::filesystem::remove(paths[2]);
    // Three files become two and then three again, so a comparison of numbers alone sees no
    // change.
    const std::string added = GalleryRig::WritePicture(GalleryRig::CaptureName(5));
    rig.manager->Show(0);
    EXPECT_EQ(Paths(rig.manager->dataList), paths) << "the old records, the gone file among them";
    EXPECT_NE(rig.manager->screenshotFilePathList, paths) << "the listing itself is fresh";
    rig.manager->Hide();

    // One more: now they are brought in line, and the staying ones keep their pictures.
    const std::string newest = GalleryRig::WritePicture(GalleryRig::CaptureName(7));
    rig.manager->Show(0);
    // Four files against three records forces the update. The file at second 7 comes first, then
    // 5, 2 and 1; the removed file's record drops out, and the kept record moves from index 1 to
    // index 3.
    EXPECT_EQ(Paths(rig.manager->dataList), (std::vector<std::string>{newest, added, paths[0], paths[1]}));
    EXPECT_EQ(rig.manager->dataList[3], kept);
    EXPECT_EQ(rig.manager->dataList[3]->sprite, sprite) << "a staying record keeps its loaded picture";
}

TEST_F(MobileScreenshotGalleryTest, TheGalleryHoldsTheGameAndClosingGivesBackItsOwnScale) {
    struct Case {
        float gameScale;
    };
    // Normal speed, already stopped and slowed down: a close that simply wrote 1 would pass the
    // first case and fail the other two.
    for (auto c : {Case{1}, Case{0}, Case{0.5f}}) {
        SCOPED_TRACE(c.gameScale);
        GalleryRig rig;
        GalleryRig::WriteCaptures(2);
        TimeManager::SetScale(c.gameScale);
        StepFrames(1);
        rig.manager->Show(0);
        EXPECT_EQ(Time::timeScale(), 0);
        StepFrames(2);
        TimeManager::SetScale(1);  // another screen asks for time meanwhile
        // The scale is changed both through the manager and directly on the engine's clock.
        // Holding it once at opening would not be enough, since the clock must be back at 0 after
        // the next frames.
        Time::SetTimeScale(1);
        StepFrames(2);
        EXPECT_EQ(Time::timeScale(), 0) << "held while open";
        // The request goes back to the case's value while the gallery is still open, so what
        // closing gives back can be compared with it.
        TimeManager::SetScale(c.gameScale);
        rig.manager->Hide();
        StepFrames(1);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.gameScale) << "the game's own scale, not 1";
        EXPECT_FALSE(rig.view->holdingTime());
        // Hide without a matching Show must not release a hold a second time or disturb the scale
        // already given back.
        rig.manager->Hide();
        StepFrames(1);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.gameScale) << "a second close changes nothing";
    }
}

TEST_F(MobileScreenshotGalleryTest, AGamePausedByAnotherLockStaysPausedAfterClosing) {
    GalleryRig rig;
    GalleryRig::WriteCaptures(1);
    auto pause = SceneObject::Create("PausePanel");
    // The pause is tied to its own object. Closing the gallery may drop the gallery's hold but not
    // this one, so time runs again only after the same object is released.
    TimeManager::FreezeTime(*pause);
    StepFrames(1);
    rig.manager->Show(0);
    rig.manager->Hide();
    StepFrames(2);
    EXPECT_EQ(Time::timeScale(), 0);
    TimeManager::UnFreezeTime(*pause);
    StepFrames(2);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MobileScreenshotGalleryTest, ClearingAnOpenGalleryEmptiesIt) {
    GalleryRig rig;
    const auto paths = GalleryRig::WriteCaptures(3);
    rig.manager->Show(1);
    // Set after Show because opening resets the count itself; otherwise the later zero could come
    // from the opening and not from the clearing.
    MobileScreenshotBrowerButton::FreshElementCount(2);
    rig.manager->ClearAllScreenshots();
    for (auto& p : paths) EXPECT_FALSE(std::filesystem::exists(p)) << p;
    EXPECT_TRUE(rig.manager->dataList.empty());
    EXPECT_TRUE(rig.view->dataList.empty());
    EXPECT_TRUE(rig.tip->activeSelf());
    EXPECT_FALSE(rig.view->leftButton->gameObject().activeSelf());
    EXPECT_FALSE(rig.view->rightButton->gameObject().activeSelf());
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 0);
    EXPECT_EQ(rig.indexText->text, "0 / 0");
    // The pages take up the change to the list in a frame, so their sprites are checked after one.
    // With no picture to wait for, the loading mark must be scaled to nothing as well.
    StepFrames(1);
    for (auto& e : rig.view->screenshotElementList) EXPECT_FALSE(e->image->sprite.valid());
    EXPECT_EQ(rig.view->loadingFlag->localScale(), Vector3(0, 0, 0));
}

TEST_F(MobileScreenshotGalleryTest, ClearingDeletesOnlyCaptureFiles) {
    GalleryRig rig;
    const auto captures = GalleryRig::WriteCaptures(2);
    const std::string png = GalleryRig::WritePicture(GalleryRig::CaptureName(9, "png"));
    std::vector<std::string> foreign;
    // Near misses, each wrong in one way: no digits, 13 digits, 15 digits, a letter in the last
    // place, an upper-case extension, a longer extension, and plain text.
    for (const char* name : {"holiday.jpg", "2026010112000.jpg", "202601011200001.jpg", "2026010112000x.png",
                             "20260101120003.JPG", "20260101120003.jpeg", "notes.txt"})
        foreign.push_back(GalleryRig::WritePicture(name));
    rig.manager->ClearAllScreenshots();
    for (auto& p : captures) EXPECT_FALSE(std::filesystem::exists(p)) << p;
    EXPECT_FALSE(std::filesystem::exists(png));
    for (auto& p : foreign) EXPECT_TRUE(std::filesystem::exists(p)) << p;
    // What the gallery lists of them is what it shows afterwards.
    EXPECT_EQ(Paths(rig.manager->dataList), MobileScreenshotManager::LoadScreenshotPaths());
    // Four of the seven foreign files are still listed though none was deleted, so the listing
    // accepts more names than the clearing does. The gallery was not opened here, yet the
    // manager's records already match the folder.
    EXPECT_EQ(rig.manager->dataList.size(), 4u);

    struct Name {
        const char* name;
        bool capture;
    };
    // The two accepted names are 14 digits, a dot and a lower-case jpg or png. A missing dot, a
    // trailing letter or a leading dot is enough to be turned down, so the whole name has to
    // match.
    for (auto c :
         {Name{"20260101120000.jpg", true}, Name{"20260101120000.png", true}, Name{"20260101120000.gif", false},
          Name{"2026010112000a.jpg", false}, Name{"20260101120000jpg", false}, Name{"20260101120000.jpgx", false},
          Name{".20260101120000.jpg", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MobileScreenshotManager::IsScreenshotFileName(c.name), c.capture);
    }
}

TEST_F(MobileScreenshotGalleryTest, AFailedDeleteIsLoggedAndTheOthersStillGo) {
    GalleryRig rig;
    const auto paths = GalleryRig::WriteCaptures(4);  // newest first: seconds 3, 2, 1, 0
    // The first and third files are pinned, so a deletable file follows each failure. Stopping at
    // either one would leave a file behind that the checks below want gone.
    if (!Undeletable(paths[0]) || !Undeletable(paths[2]))
        GTEST_SKIP() << "this file system cannot make a file that root may not delete";
    rig.manager->Show(0);
    MobileScreenshotBrowerButton::FreshElementCount(1);
    ExpectLogLine("Clear Screenshot Error : ");
    rig.manager->ClearAllScreenshots();
    EXPECT_EQ(log.Count("Clear Screenshot Error : "), 2) << "one line for each failure";
    EXPECT_TRUE(log.Contains(paths[0]));
    EXPECT_TRUE(log.Contains(paths[2]));
    EXPECT_FALSE(std::filesystem::exists(paths[1])) << "deleting went on past the first failure";
    EXPECT_FALSE(std::filesystem::exists(paths[3]));
    EXPECT_EQ(Paths(rig.view->dataList), (std::vector<std::string>{paths[0], paths[2]})) << "what is left is shown";
    EXPECT_EQ(rig.indexText->text, "1 / 2");
    EXPECT_FALSE(rig.tip->activeSelf());
    // The unseen count goes to zero even though two captures are still in the folder.
    EXPECT_EQ(MobileScreenshotBrowerButton::Count(), 0);
    rig.manager->Hide();
    rig.manager->Show(0);
    EXPECT_EQ(Paths(rig.view->dataList), (std::vector<std::string>{paths[0], paths[2]}));
}

TEST_F(MobileScreenshotGalleryTest, AClosedGalleryIsNotLoadedByClearingButFollowsTheFolderNextTime) {
    GalleryRig rig;
    GalleryRig::WriteCaptures(3);
    rig.manager->Show(0);
    rig.manager->Hide();
    rig.manager->ClearAllScreenshots();
    EXPECT_FALSE(rig.canvasObject->activeSelf());
    // The view keeps its three old records while closed. The manager's own list is what must
    // follow the folder at clearing, as the reopening below shows.
    EXPECT_EQ(rig.view->dataList.size(), 3u) << "a closed gallery is left alone";
    // Three new captures: the same number as before the clearing, yet the new ones show.
    const auto fresh = GalleryRig::WriteCaptures(3);
    // One of the new three is swapped for a file at second 30, so the folder again holds three.
    // Had the manager kept its old three records, the equal numbers would have left them in place
    // and the new file unseen.
    std::filesystem::remove(fresh[0]);
    const std::string other = GalleryRig::WritePicture(GalleryRig::CaptureName(30));
    rig.manager->Show(0);
    EXPECT_EQ(Paths(rig.view->dataList), (std::vector<std::string>{other, fresh[1], fresh[2]}));
}

TEST_F(MobileScreenshotGalleryTest, AFileOverTheDecodeCapsIsRefusedAndTheGalleryGoesOn) {
    GalleryRig rig;
    const auto paths = GalleryRig::WriteCaptures(1);
    // Only 65,600 pixels in all, so it is the width that gets this file refused and not the total
    // area.
    const std::string wide = GalleryRig::WritePicture(GalleryRig::CaptureName(40), 8200, 8);
    const std::string usual = GalleryRig::WritePicture(GalleryRig::CaptureName(41), 1872, 864);
    ExpectLogLine("is no picture");
    rig.manager->Show(0);
    // Newest first, the order is the usual file at second 41, the wide one at 40 and the small one
    // at 0. The refused file therefore lies between two that must still load.
    ASSERT_EQ(rig.view->dataList.size(), 3u);
    EXPECT_FALSE(rig.view->dataList[1]->tex) << "8200 wide is over the cap";
    ASSERT_TRUE(rig.view->dataList[0]->tex);
    EXPECT_EQ(rig.view->dataList[0]->tex->width(), 1872);
    EXPECT_TRUE(rig.view->dataList[2]->tex);
    EXPECT_GE(ScreenshotData::DecodeLimits().maxPixels, 7680LL * 4320) << "an 8K screen's capture still fits";
    // The shown gallery asks for its pages every frame: the refused file is not read again.
    StepFrames(10);
    // One line covers the opening and the ten frames after it: the refusal is remembered,
    // otherwise each frame would decode and log again.
    EXPECT_EQ(log.Count("is no picture"), 1);
    EXPECT_FALSE(rig.view->dataList[1]->tex);
}
