/*
 * Drives the shared message box through its static show calls and checks what a player would see
 * and tap: which buttons show, their captions, the action a tap runs, and when the dialog ends.
 * Actions made by Note write their names into ran, which the tap test compares. Buttons reads the
 * four buttons in one go for the tests that check a form. The later tests follow the registered
 * instance through a close, a scene change and a demo scene, where an answer turns the open dialog
 * into a tip.
 */
#include <gtest/gtest.h>

#include "engine/ui/UITestInput.h"
#include "services/MessageBox.h"
#include "tests/support/EngineFixture.h"

namespace {
struct Seen {
    bool ok, yes, no, cancel;
};
// Looks at activeInHierarchy, so a button under a switched-off parent counts as hidden even if its
// own flag is on. An unset reference counts as hidden too.
Seen Buttons(const MessageBox& box) {
    auto shown = [](const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeInHierarchy(); };
    return {shown(box.okButton), shown(box.yesButton), shown(box.noButton), shown(box.cancelButton)};
}
}  // namespace

class MessageBoxTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(LoadScene("Help"));
    }
    std::vector<std::string> ran;
    // The name is copied into the action, but ran is reached through the fixture, so an action may
    // run only while its test lives.
    MessageBox::Action Note(const std::string& what) {
        return [this, what] { ran.push_back(what); };
    }
};

TEST_F(MessageBoxTest, EachFormShowsItsButtons) {
    struct Case {
        const char* what;
        std::function<void()> show;
        Seen seen;
        const char* okCaption;  // when the ok button shows
        const char* yesCaption;
        const char* noCaption;
    };
    const Case cases[] = {
        {"a tip", [&] { MessageBox::ShowTip("tip", "Fine", Note("ok")); }, {true, false, false, false}, "Fine", "", ""},
        {"a yes/no question",
         [&] { MessageBox::ShowYesNoDialog("question", "Sure", Note("yes"), "Nope", Note("no")); },
         {false, true, true, false}, "", "Sure", "Nope"},
        {"two options with cancel",
         [&] { MessageBox::ShowOptions("pick", "A", Note("yes"), "B", Note("no"), Note("cancel")); },
         {false, true, true, true}, "", "A", "B"},
        {"options with an empty second option",
         [&] { MessageBox::ShowOptions("pick", "Only", Note("yes"), "", Note("no"), Note("cancel")); },
         {true, false, false, true}, "Only", "", ""},
        {"a yes/no question with an empty no text",
         [&] { MessageBox::ShowYesNoDialog("question", "Alone", Note("yes"), "", Note("no")); },
         {true, false, false, false}, "Alone", "", ""},
    };
    // The dialog is not closed between cases, so each form must also undo the one before: after
    // the options with cancel, the "Only" case has to hide yes and no again and bring ok back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.show();
        auto box = MessageBox::Instance();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->gameObject().activeSelf());
        const Seen s = Buttons(*box);
        EXPECT_EQ(s.ok, c.seen.ok);
        EXPECT_EQ(s.yes, c.seen.yes);
        EXPECT_EQ(s.no, c.seen.no);
        EXPECT_EQ(s.cancel, c.seen.cancel);
        // Captions are compared just for the buttons a case expects, so the empty captions in the
        // table are placeholders and not expected texts.
        if (c.seen.ok) {
            EXPECT_EQ(box->okButtonText->text, c.okCaption);
        }
        if (c.seen.yes) {
            EXPECT_EQ(box->yesButtonText->text, c.yesCaption);
        }
        if (c.seen.no) {
            EXPECT_EQ(box->noButtonText->text, c.noCaption);
        }
        // A hidden button keeps no action to run.
        EXPECT_EQ(static_cast<bool>(box->okAction), c.seen.ok);
        EXPECT_EQ(static_cast<bool>(box->yesAction), c.seen.yes);
        EXPECT_EQ(static_cast<bool>(box->noAction), c.seen.no);
        EXPECT_EQ(static_cast<bool>(box->cancelAction), c.seen.cancel);
    }
    EXPECT_EQ(engine::FindObjectsOfType<MessageBox>().size(), 1u) << "every show reuses the dialog in use";
}

TEST_F(MessageBoxTest, ATapRunsTheActionOfItsButtonAndLeavesTheDialogOpen) {
    struct Case {
        const char* button;
        const char* action;
    };
    // Comparing the whole list, cleared at the start of each pass, catches an action that runs
    // twice or a second button's action running along with the tapped one.
    for (auto c : {Case{"BoxYesButton", "yes"}, Case{"BoxNoButton", "no"}, Case{"BoxCancelButton", "cancel"}}) {
        SCOPED_TRACE(c.button);
        ran.clear();
        MessageBox::ShowOptions("pick", "A", Note("yes"), "B", Note("no"), Note("cancel"));
        StepFrames(1);  // laid out
        ASSERT_TRUE(engine::uitest::Tap(c.button));
        EXPECT_EQ(ran, std::vector<std::string>{c.action});
        // A destroyed object may last until the end of its frame, so the check waits one frame to
        // catch a dialog that was on its way out.
        StepFrames(1);
        EXPECT_TRUE(MessageBox::Instance()->gameObject().activeInHierarchy()) << "the dialog never closes itself";
    }
    ran.clear();
    MessageBox::ShowTip("tip", "OK", Note("ok"));
    StepFrames(1);
    ASSERT_TRUE(engine::uitest::Tap("BoxOkButton"));
    EXPECT_EQ(ran, std::vector<std::string>{"ok"});
    // A tip without an action: the tap does nothing.
    MessageBox::ShowTip("tip", "OK", nullptr);
    StepFrames(1);
    ASSERT_TRUE(engine::uitest::Tap("BoxOkButton"));
    // ran still holds the "ok" of the tip before. A size of 1 shows that the null action replaced
    // the old one instead of leaving it in place.
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(MessageBoxTest, ADialogShownAfterItsCloseIsAFreshCopy) {
    MessageBox::ShowYesNoDialog("question", "Yes", nullptr, "No", nullptr);
    auto first = MessageBox::Instance();
    MessageBox::ShowRatepanel("CityWorks");
    // The rate panel takes over the open dialog: the message part goes off and the star part comes
    // on inside the same copy, which the new dialog further down must not inherit.
    EXPECT_FALSE(first->messageBoxRoot->activeSelf());
    EXPECT_TRUE(first->starRoot->activeSelf());
    EXPECT_EQ(first->rateText->text, "Show your love by giving CityWorks 5 stars! Or tell us what do you think.");

    MessageBox::CloseMessageBox();
    EXPECT_FALSE(MessageBox::_instance) << "closed: no dialog is registered, even before the end of the frame";
    MessageBox::CloseMessageBox();  // a second close has nothing to close
    StepFrames(1);
    // The registration is dropped at once by the close, while the object itself is only checked as
    // gone after a frame. Code holding its own reference must allow for that gap.
    EXPECT_FALSE(first);
    EXPECT_TRUE(engine::FindObjectsOfType<MessageBox>().empty());

    MessageBox::ShowTip("again", "OK", nullptr);
    auto second = MessageBox::Instance();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->messageBoxRoot->activeSelf()) << "a new dialog starts as its template";
    EXPECT_FALSE(second->starRoot->activeSelf());
    EXPECT_EQ(second->messageText->text, "again");
}

TEST_F(MessageBoxTest, ADialogAlreadyInTheSceneIsTheOneUsed) {
    auto placed = engine::Instantiate(engine::Templates::Load("MessageBox"));
    MessageBox::_instance.Reset();  // as after a scene whose own dialog was registered ended
    MessageBox::ShowTip("here", "OK", nullptr);
    // Goes up to the root before comparing names, so the check holds whether the component sits on
    // the placed object itself or on one of its children.
    EXPECT_EQ(MessageBox::Instance()->gameObject().transform().root().gameObject().name, placed->name);
    EXPECT_EQ(engine::FindObjectsOfType<MessageBox>().size(), 1u);

    // The dialog ends with its scene: the next show makes a new one in the new scene.
    ASSERT_TRUE(LoadScene("Conver"));
    EXPECT_FALSE(MessageBox::_instance);
    MessageBox::ShowTip("there", "OK", nullptr);
    ASSERT_TRUE(MessageBox::Instance());
    EXPECT_EQ(MessageBox::Instance()->gameObject().scene(), engine::Scenes::ActiveScene());
}

TEST_F(MessageBoxTest, TheDemoScenesThreeDialogsAndTheirAnswers) {
    // The scene has to be registered under its name before LoadScene can be asked for it.
    engine::Scenes::AddSceneOutsideBuild("MessageBoxDemo", engine::App::assetsRoot() + "/testscenes/MessageBoxDemo.json");
    ASSERT_TRUE(LoadScene("MessageBoxDemo"));
    StepFrames(1);  // laid out
    struct Case {
        const char* open;
        const char* question;
        const char* answer;
        const char* tip;
    };
    const Case cases[] = {
        {"ShowOkTipButton", "this is a tip!", "BoxOkButton", "You click Ok"},
        {"ShowYesNoButton", "Do you want to have a test!", "BoxYesButton", "You click Yes"},
        {"ShowYesNoButton", "Do you want to have a test!", "BoxNoButton", "You click No"},
        {"ShowOptionButton", "Which one would you choose?", "BoxYesButton", "You choose Die"},
        {"ShowOptionButton", "Which one would you choose?", "BoxNoButton", "You choose Live"},
        {"ShowOptionButton", "Which one would you choose?", "BoxCancelButton", "You just give up!"},
    };
    // A pass opens a dialog, answers it and then closes the tip that follows, so the next pass
    // starts with no dialog left over.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.open) + " " + c.answer);
        ASSERT_TRUE(engine::uitest::Tap(c.open));
        auto box = MessageBox::Instance();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->messageText->text, c.question);
        ASSERT_TRUE(engine::uitest::Tap(c.answer));
        // box was taken before the answer and is still valid here, so the tip appears in the same
        // dialog and its ok button replaces the ones just tapped.
        EXPECT_EQ(box->messageText->text, c.tip);
        const Seen s = Buttons(*box);
        EXPECT_TRUE(s.ok && !s.yes && !s.no && !s.cancel) << "the answer is a tip";
        EXPECT_EQ(box->okButtonText->text, "Get it");
        ASSERT_TRUE(engine::uitest::Tap("BoxOkButton"));
        EXPECT_FALSE(box) << "Get it closes the dialog";
    }
    // The demo's own first tip: its caption is "Get it" too.
    ASSERT_TRUE(engine::uitest::Tap("ShowOkTipButton"));
    EXPECT_EQ(MessageBox::Instance()->okButtonText->text, "Get it");
}
