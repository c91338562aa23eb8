// The gallery view: page geometry, the ring and its names, the loop clamp, preloading and
// release, the index text, the loading mark, drags and buttons.
#include "screenshot/MobileScreenshotScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/screenshot/GalleryRig.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using screenshottest::GalleryRig;

namespace {

class MobileScreenshotScrollViewTest : public testing_support::EngineFixture {
protected:
    // Writes n captures and wraps each path in a record, newest first. The records bypass the
    // manager, so a test can change the list or the files before the view loads them.
    static std::vector<ScreenshotDataPtr> Records(int n) {
        std::vector<ScreenshotDataPtr> list;
        for (const auto& path : GalleryRig::WriteCaptures(n)) list.push_back(std::make_shared<ScreenshotData>(path));
        return list;
    }
    // Counts the records holding a decoded texture, which is how the tests see preloading and
    // release.
    static int Loaded(const std::vector<ScreenshotDataPtr>& list) {
        int n = 0;
        for (auto& r : list) n += r->tex ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(MobileScreenshotScrollViewTest, PageIndicesAndWrappingFollowThePageDistance) {
    GalleryRig rig;
    rig.canvasObject->SetActive(true);
    // Every position in these tests rests on this distance: page i is centred when P is -1000 * i.
    // It is asserted first so that a changed layout fails here and not in confusing numbers later.
    ASSERT_FLOAT_EQ(rig.view->PageDistance(), 1000);
    struct At {
        float p;
        int index;
    };
    // The index is -P / 1000 rounded to the nearest page, and an exact half goes to the page
    // nearer zero: -1500 gives 1 and 500 gives 0, while one unit further gives 2 and -1.
    for (auto c : {At{-1500, 1}, At{-1501, 2}, At{-499, 0}, At{500, 0}, At{501, -1}, At{0, 0}, At{-3000, 3}}) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(rig.view->CaculatePageIndex(c.p), c.index);
    }
    struct Wrap {
        int index, count, wrapped;
    };
    // The remainder operator of C++ keeps the sign, so -6 % 5 is -1 and needs lifting to 4. A
    // count of zero gives 0 instead of a division by zero.
    for (auto c : {Wrap{-1, 5, 4}, Wrap{-6, 5, 4}, Wrap{12, 5, 2}, Wrap{5, 5, 0}, Wrap{3, 0, 0}, Wrap{-11, 5, 4}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(MobileScreenshotScrollView::RepeatIndex(c.index, c.count), c.wrapped);
    }
    rig.view->Load(Records(5), 0);
    EXPECT_EQ(rig.view->Data(-1), rig.view->dataList[4]);
    EXPECT_EQ(rig.view->Data(-6), rig.view->dataList[4]);
    EXPECT_EQ(rig.view->Data(12), rig.view->dataList[2]);
    rig.view->dataList.clear();
    // An empty list yields the shared empty record, so callers can ask for any index without
    // checking the list first.
    EXPECT_EQ(rig.view->Data(3), ScreenshotData::Empty());
}

TEST_F(MobileScreenshotScrollViewTest, TheRingIsNamedByItsSizeAndMadeOnce) {
    struct Case {
        int k;
        std::vector<std::string> names;
    };
    // The ring holds 2k + 1 elements: 3 for k = 1 and 11 for k = 5. Eleven needs two digits, so
    // every number is padded to two.
    for (const auto& c : {Case{1, {"Element_0", "Element_1", "Element_2"}},
                          Case{5,
                               {"Element_00", "Element_01", "Element_02", "Element_03", "Element_04", "Element_05",
                                "Element_06", "Element_07", "Element_08", "Element_09", "Element_10"}}}) {
        SCOPED_TRACE(c.k);
        GalleryRig rig(c.k);
        rig.canvasObject->SetActive(true);
        rig.view->elementEmptyColor = Color(0.1f, 0.2f, 0.3f, 1);
        // Even an empty list builds the ring. The colour is set before this call because the
        // elements made here must carry it.
        rig.view->Load({}, 0);
        ASSERT_EQ(rig.view->screenshotElementList.size(), c.names.size());
        for (size_t i = 0; i < c.names.size(); ++i) {
            auto& e = rig.view->screenshotElementList[i];
            EXPECT_EQ(e->gameObject().name, c.names[i]);
            // Fresh elements lie in a row from 0 to the right, not spread around the shown page.
            // No frame has run yet, and it takes one to bring them round.
            EXPECT_FLOAT_EQ(e->Position(), 1000.0f * static_cast<float>(i));
            EXPECT_EQ(e->transform().parent(), &rig.view->pageRoot->transform());
            EXPECT_TRUE(e->gameObject().activeSelf());
            EXPECT_EQ(e->emptyColor, Color(0.1f, 0.2f, 0.3f, 1));
        }
        EXPECT_FALSE(rig.view->elementPrefab->gameObject().activeSelf());
        auto first = rig.view->screenshotElementList.front();
        rig.view->Load(Records(3), 0);
        EXPECT_EQ(rig.view->screenshotElementList.size(), c.names.size()) << "loading again reuses the ring";
        // The same first element shows the ring was kept, where equal sizes alone could also come
        // from destroying and rebuilding it.
        EXPECT_EQ(rig.view->screenshotElementList.front(), first);
    }
}

TEST_F(MobileScreenshotScrollViewTest, TheLimitIsMadeOddAndTheRingFitsInsideIt) {
    struct Case {
        int k, limit, k2, limit2;
    };
    // An even limit goes up to the next odd number, as 4 to 5, and k shrinks until 2k + 1 fits: a
    // limit of 5 cuts k = 3 to 2. For a given 2, k falls to 0 although the limit becomes 3, which
    // matches (2 - 1) / 2 on the value before rounding. A limit of -1 bounds nothing.
    for (auto c : {Case{1, 4, 1, 5}, Case{1, 2, 0, 3}, Case{1, -1, 1, -1}, Case{2, 5, 2, 5}, Case{3, 5, 2, 5},
                   Case{1, 3, 1, 3}}) {
        SCOPED_TRACE(testing::Message() << c.k << " " << c.limit);
        GalleryRig rig(c.k, c.limit);
        rig.canvasObject->SetActive(true);
        rig.view->Init();
        EXPECT_EQ(rig.view->preLoadCountInSidee, c.k2);
        EXPECT_EQ(rig.view->preLoadDataLimit, c.limit2);
        EXPECT_EQ(rig.view->screenshotElementList.size(), static_cast<size_t>(2 * c.k2 + 1));
    }
}

TEST_F(MobileScreenshotScrollViewTest, FarPicturesAreReleasedOnlyWhenTheListIsLargerThanTheLimit) {
    {
        // The release depends on the list being longer than the limit, so an equal size is the
        // edge case: all five must survive the frames.
        GalleryRig rig(1, 5);
        rig.canvasObject->SetActive(true);
        auto list = Records(5);
        rig.view->Load(list, 0);
        StepFrames(2);
        EXPECT_EQ(Loaded(list), 5) << "five pictures within a limit of five: nothing goes";
    }
    GalleryRig rig(1, 5);
    rig.canvasObject->SetActive(true);
    auto list = Records(9);
    rig.view->Load(list, 0);
    EXPECT_EQ(Loaded(list), 9) << "opening decodes every picture";
    // Loading has decoded all nine; the release happens in the frame, which is why the count is 9
    // before this step and the far ones are gone after it.
    StepFrames(1);
    // Shown 0 and two on each side around the circle: 7, 8, 0, 1, 2.
    for (int j = 0; j < 9; ++j) {
        SCOPED_TRACE(j);
        // A limit of 5 leaves two pictures on each side. Distance is measured round the circle, so
        // 7 is two steps from 0 and stays, while 3 to 6 are dropped.
        EXPECT_EQ(list[j]->tex != nullptr, j <= 2 || j >= 7);
    }
    rig.view->ShowPageElement(4, true);
    StepFrames(1);
    for (int j = 0; j < 9; ++j) {
        SCOPED_TRACE(j);
        // 3, 4 and 5 back in the ring, read again; 2 still within reach, never released; 6 within
        // reach but released before and outside the ring.
        EXPECT_EQ(list[j]->tex != nullptr, j >= 2 && j <= 5);
        EXPECT_EQ(rig.view->InPreLoadRange(j, 4), j >= 2 && j <= 6);
    }
    EXPECT_EQ(rig.CentredPath(), list[4]->path);
    EXPECT_TRUE(rig.CentredElement()->image->sprite.valid());
}

TEST_F(MobileScreenshotScrollViewTest, TheLoopClampBringsIndicesBackWithoutMovingThePicture) {
    GalleryRig rig;
    rig.canvasObject->SetActive(true);
    auto list = Records(3);
    rig.view->Load(list, 0);
    // Index 15 of three pictures is five whole turns, so picture 0 is shown far from the start.
    // The jump itself leaves P at -15000; the next step is what brings it back.
    rig.view->ShowPageElement(15, true);
    StepFrames(1);
    ASSERT_FLOAT_EQ(rig.view->PagePosition(), -15000);
    const std::string shown = rig.CentredPath();
    EXPECT_EQ(shown, list[0]->path);
    // An element's place on screen is its own position plus P. If both are shifted by opposite
    // amounts the sum is unchanged and nothing is seen to move.
    const float centredBefore = rig.CentredElement()->Position() + rig.view->PagePosition();

    // The indices are brought back first and the step is added afterwards: target 15 becomes 0 and
    // then 1. The shift must be a whole number of turns, or another picture would appear.
    rig.view->PageStep(1);
    EXPECT_FLOAT_EQ(rig.view->PagePosition(), 0) << "P moved by 15 d";
    EXPECT_FLOAT_EQ(rig.view->targetPagePosition, -1000) << "the target moved by 15 d, then to index 1";
    EXPECT_EQ(rig.view->TargetDataIndex(), 1);
    EXPECT_EQ(rig.view->_targetDataIndex, 1);
    EXPECT_EQ(rig.CentredPath(), shown) << "the same picture at the same place";
    EXPECT_FLOAT_EQ(rig.CentredElement()->Position() + rig.view->PagePosition(), centredBefore);
    EXPECT_EQ(rig.indexText->text, "2 / 3");
    // A move takes one second, so 1.1 seconds is enough to arrive.
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(rig.view->PagePosition(), -1000);
    EXPECT_EQ(rig.CentredPath(), list[1]->path);

    rig.view->ShowPageElement(-16, true);
    // -16 + 15 = -1, again five turns of three. The target may stay negative: -1 wraps to the last
    // picture, list[2].
    EXPECT_EQ(rig.view->TargetDataIndex(), -1);
    EXPECT_FLOAT_EQ(rig.view->PagePosition(), 1000);
    StepFrames(1);
    EXPECT_EQ(rig.CentredPath(), list[2]->path);
}

TEST_F(MobileScreenshotScrollViewTest, TheIndexTextIsZeroFilledToTheCountsDigits) {
    struct Case {
        int pictures, index;
        const char* text;
    };
    // The padding follows the count and not the index, so 0 of 12 reads "01 / 12". Indices wrap
    // before one is added: 13 of 12 is 1, shown as "02", and -1 of 5 is 4, shown as "5".
    for (auto c : {Case{12, 0, "01 / 12"}, Case{5, -1, "5 / 5"}, Case{0, 0, "0 / 0"}, Case{12, 13, "02 / 12"}}) {
        SCOPED_TRACE(c.text);
        GalleryRig rig;
        rig.canvasObject->SetActive(true);
        rig.view->Load(Records(c.pictures), 0);
        rig.view->ShowPageElement(c.index, true);
        EXPECT_EQ(rig.indexText->text, c.text);
        EXPECT_EQ(rig.view->pageIndexFormat, c.pictures >= 10 ? "D2" : "D1");
        // All cases write into the same folder, so it is emptied to keep one case's captures out
        // of the next.
        std::filesystem::remove_all(MobileScreenshotManager::GetScreenshotFolder());
    }
}

TEST_F(MobileScreenshotScrollViewTest, AnEmptyListShowsTheTipAndHidesTheButtons) {
    GalleryRig rig;
    rig.canvasObject->SetActive(true);
    // Two pictures first, so that the buttons are on and the tip is off; the empty load then has
    // to undo that state and not merely find it.
    rig.view->Load(Records(2), 0);
    EXPECT_TRUE(rig.view->leftButton->gameObject().activeSelf());
    EXPECT_TRUE(rig.view->rightButton->interactable);
    EXPECT_FALSE(rig.tip->activeSelf());
    rig.view->Load({}, -1);
    EXPECT_TRUE(rig.tip->activeSelf());
    EXPECT_FALSE(rig.view->leftButton->gameObject().activeSelf());
    EXPECT_FALSE(rig.view->rightButton->interactable);
    // Without pictures there is no page to aim at, and the target stays at the -1 passed in.
    EXPECT_EQ(rig.view->_targetDataIndex, -1);
    EXPECT_EQ(rig.indexText->text, "0 / 0");
    for (auto& e : rig.view->screenshotElementList) EXPECT_FALSE(e->image->sprite.valid());
    rig.view->Load(Records(1), 0);
    // The button goes at one picture already, while the tip waits for none.
    EXPECT_FALSE(rig.view->rightButton->gameObject().activeSelf()) << "one picture: nothing to page";
}

TEST_F(MobileScreenshotScrollViewTest, AButtonStepShowsTheTargetAtOnceAndGlidesThere) {
    GalleryRig rig;
    rig.canvasObject->SetActive(true);
    auto list = Records(4);
    rig.view->Load(list, 0);
    rig.view->PageStep(-1);
    EXPECT_EQ(rig.indexText->text, "4 / 4") << "the target's number at once";
    // Text and position part here: the text names the target at once, while P has not moved
    // because no frame has run.
    EXPECT_FLOAT_EQ(rig.view->PagePosition(), 0);
    // One page of 1000 in one second.
    EXPECT_FLOAT_EQ(rig.view->pageMoveSpeed, 1000);
    StepSeconds(0.5f);
    // The tolerance covers the length of a frame, since the half second need not end exactly on
    // one.
    EXPECT_NEAR(rig.view->PagePosition(), 500, 20) << "half way after half the move's duration";
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(rig.view->PagePosition(), 1000) << "stops at the target";
    EXPECT_EQ(rig.CentredPath(), list[3]->path);
    EXPECT_EQ(rig.view->currentData(), list[3]);
    // The index stays unwrapped at -1 although the record is list[3]. P stands at 1000, and
    // turning the index into 3 without moving P would make the two disagree.
    EXPECT_EQ(rig.view->_currentDataIndex, -1);
}

TEST_F(MobileScreenshotScrollViewTest, ADragFollowsPAndSnapsToTheNearestPage) {
    GalleryRig rig;
    rig.canvasObject->SetActive(true);
    auto list = Records(4);
    rig.view->Load(list, 0);
    rig.view->PageStep(1);
    // At 1000 units a second this reaches about -300, which is nearer to page 0 than to page 1.
    // That is why catching the strip sets the target back to 0.
    StepSeconds(0.3f);
    ASSERT_LT(rig.view->PagePosition(), -200) << "gliding toward page 1";
    // Caught mid-glide: the target is the page at P, and the finger alone moves the strip.
    rig.view->OnBeginDrag();
    EXPECT_TRUE(rig.view->onDraging);
    EXPECT_EQ(rig.view->TargetDataIndex(), 0);
    // 1.4 pages along, rounding to index 1. A glide still running toward the target at 0 would
    // have moved P during the next frame.
    rig.view->SetPagePosition(-1400);
    StepFrames(1);
    EXPECT_FLOAT_EQ(rig.view->PagePosition(), -1400) << "the drag, not the glide, moves P";
    EXPECT_EQ(rig.indexText->text, "2 / 4") << "the page at P during a drag";
    rig.view->SetPagePosition(-1600);
    StepFrames(1);
    EXPECT_EQ(rig.indexText->text, "3 / 4");
    // Letting go takes the page nearest to P as the target: 1.6 rounds to 2, and the glide covers
    // the last 400 units.
    rig.view->OnEndDrag();
    EXPECT_FALSE(rig.view->onDraging);
    EXPECT_EQ(rig.view->TargetDataIndex(), 2);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(rig.view->PagePosition(), -2000);
    EXPECT_EQ(rig.CentredPath(), list[2]->path);
}

TEST_F(MobileScreenshotScrollViewTest, WithLoopOffOnlyTheButtonsStopAtTheEnds) {
    GalleryRig rig;
    rig.canvasObject->SetActive(true);
    // Set before loading, because the buttons' state is checked straight after Load.
    rig.view->loop = false;
    auto list = Records(3);
    rig.view->Load(list, 0);
    EXPECT_FALSE(rig.view->leftButton->interactable);
    EXPECT_TRUE(rig.view->rightButton->interactable);
    rig.view->PageStep(2, true);
    EXPECT_TRUE(rig.view->leftButton->interactable);
    EXPECT_FALSE(rig.view->rightButton->interactable);
    // A drag past the last page snaps beyond it, where the first pictures come round again.
    rig.view->OnBeginDrag();
    // 3.2 pages along rounds to page 3, one past the last. The target is not held at 2, and 3
    // wraps to picture 0 of three, so the text starts again at 1.
    rig.view->SetPagePosition(-3200);
    StepFrames(1);
    rig.view->OnEndDrag();
    StepSeconds(1.1f);
    EXPECT_EQ(rig.view->TargetDataIndex(), 3);
    EXPECT_FLOAT_EQ(rig.view->PagePosition(), -3000);
    EXPECT_EQ(rig.CentredPath(), list[0]->path);
    EXPECT_EQ(rig.indexText->text, "1 / 3");
}

TEST_F(MobileScreenshotScrollViewTest, PagingRecyclesTheRingAndLoadsItsNeighbours) {
    // k = 2 gives a ring of five for seven pictures, so elements must be reused as the pages go
    // by.
    GalleryRig rig(2);
    rig.canvasObject->SetActive(true);
    auto list = Records(7);
    rig.view->Load(list, 0);
    StepFrames(1);
    // Inactive objects are counted as well, so an element made and hidden during paging would show
    // up in the comparison at the end.
    const auto before = FindObjectsOfType<MobileScreenshotElement>(true).size();
    // Nine pages right, then twelve back left past the start.
    for (int step = 1; step <= 21; ++step) {
        rig.view->PageStep(step <= 9 ? 1 : -1, true);
        // The jump moves P at once, but the elements are brought round and given their pictures in
        // the frame.
        StepFrames(1);
        SCOPED_TRACE(step);
        // The unwrapped page: step 9 is page 9, step 10 is page 8, and step 21 is page -3, so both
        // directions and negative indices are covered.
        const int page = step <= 9 ? step : 18 - step;
        EXPECT_EQ(rig.CentredPath(), rig.view->Data(page)->path);
        // The line above trusts the view's own lookup; this one works the picture out from the
        // test's list, so a fault in Data would not hide itself.
        EXPECT_EQ(rig.CentredPath(), list[MobileScreenshotScrollView::RepeatIndex(page, 7)]->path);
        // Every element sits on a page within k of P and shows that page's picture.
        for (auto& e : rig.view->screenshotElementList) {
            const float page = -(e->Position() + rig.view->PagePosition()) / 1000.0f;
            // The reach is k pages and a quarter: 2.25 * 1000.
            EXPECT_LE(std::abs(e->Position() + rig.view->PagePosition()), 2250);
            // An element at x is centred when P is -x, so the negated position gives its page
            // number.
            const int index = rig.view->CaculatePageIndex(-e->Position());
            EXPECT_EQ(e->data, rig.view->Data(index)) << page;
        }
    }
    EXPECT_EQ(FindObjectsOfType<MobileScreenshotElement>(true).size(), before) << "no element made by paging";
}

TEST_F(MobileScreenshotScrollViewTest, TheLoadingMarkShowsWhileTheShownPictureIsMissing) {
    GalleryRig rig;
    rig.canvasObject->SetActive(true);
    rig.view->rotationSpeed = 90;
    auto list = Records(2);
    // The file is deleted after its record is made but before loading, so the record stays in the
    // list and can never get a texture.
    std::filesystem::remove(list[1]->path);
    rig.view->Load(list, 0);
    StepFrames(2);  // the first frame sees the pages still clear, then fills them
    EXPECT_EQ(rig.view->loadingFlag->localScale(), Vector3(0, 0, 0)) << "the shown picture is loaded";
    rig.view->ShowPageElement(1, true);
    StepSeconds(0.5f);
    EXPECT_EQ(rig.view->loadingFlag->localScale(), Vector3(1, 1, 1));
    // Half a second at 90 degrees a second gives 45; the margin covers frame length.
    EXPECT_NEAR(rig.view->loadingFlag->localEulerAngles().z, 45, 2) << "90 degrees a second, on unscaled time";
    EXPECT_EQ(rig.CentredElement()->image->color, Color::white()) << "a gone file: a blank white page";
}

TEST_F(MobileScreenshotScrollViewTest, AnElementAQuarterPageBeyondTheRingsReachGoesRoundToTheOtherEnd) {
    GalleryRig rig;  // k = 1: the ring reaches 1.25 pages each side of P
    rig.canvasObject->SetActive(true);
    auto list = Records(5);
    rig.view->Load(list, 2);
    StepFrames(1);
    // Sorted, because an element that goes round keeps its slot in the list and the slots soon
    // stop matching the page order.
    auto pages = [&] {
        std::vector<int> out;
        for (auto& e : rig.view->screenshotElementList) out.push_back(rig.view->CaculatePageIndex(-e->Position()));
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(pages(), (std::vector<int>{1, 2, 3}));
    rig.view->ShowPageElement(1, false);
    // Gliding back toward page 1: page 3 stays until it lies 1.25 pages right of P, then comes
    // round as page 0, ahead of the glide.
    ASSERT_TRUE(StepUntil([&] { return rig.view->PagePosition() >= -1760; }, 2));
    EXPECT_EQ(pages(), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(StepUntil([&] { return rig.view->PagePosition() >= -1700; }, 2));
    EXPECT_EQ(pages(), (std::vector<int>{0, 1, 2}));
    // Forward again, page 0 comes round later: moved right past 1.25 pages it would lie more
    // than 1.25 pages right of P, and the step back left runs after it, until P is 1.75 pages on.
    ASSERT_TRUE(StepUntil([&] { return rig.view->PagePosition() == -1000; }, 2));
    rig.view->ShowPageElement(2, false);
    // At -1300 page 0 is 1300 left of P, past the reach. Moved to page 3 it would lie 1700 to the
    // right, also out of reach, so it ends up where it was.
    ASSERT_TRUE(StepUntil([&] { return rig.view->PagePosition() <= -1300; }, 2));
    EXPECT_EQ(pages(), (std::vector<int>{0, 1, 2}));
    // Just short of the turning point: at -1740 page 3 would still be 1260 away, while at -1760 it
    // is 1240 and the element stays there. The two directions therefore switch at different
    // distances from their starting page.
    ASSERT_TRUE(StepUntil([&] { return rig.view->PagePosition() <= -1740; }, 2));
    EXPECT_EQ(pages(), (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(StepUntil([&] { return rig.view->PagePosition() <= -1760; }, 2));
    EXPECT_EQ(pages(), (std::vector<int>{1, 2, 3}));
}
