/*
 * Checks a text field's focus, typing, filtering and events by tapping, typing and pressing keys
 * as a player would. The fixture builds one field with its text and placeholder, plus a panel
 * elsewhere, and records what onValueChanged and onEndEdit carry in changes and ends. Input takes
 * effect when a frame is stepped, so the helpers step after sending it. A tap has to focus the
 * field before typed text goes in, and the edit then runs until something ends it.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// What a scene binds to a field's events: the text each one carried.
class EditRecorder : public Component {
    ENGINE_COMPONENT(EditRecorder, Component)
public:
    std::vector<std::string> ended;
    void EndEdit(const std::string& s) { ended.push_back(s); }
};
// The scene-bound listener refers to the method by this name, so the two strings must match.
ENGINE_REGISTER(EditRecorder) { t.Method("EndEdit", &EditRecorder::EndEdit); }

class InputFieldTest : public uitest_support::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        auto box = Panel("Field", Root(), {0, 0}, {300, 60});
        auto shown = Rect("Text", *box, {0, 0}, {280, 50});
        auto hint = Rect("Placeholder", *box, {0, 0}, {280, 50});
        field = box->gameObject().AddComponent<InputField>();
        field->textComponent = shown->gameObject().AddComponent<Text>();
        field->placeholder = hint->gameObject().AddComponent<Text>();
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        // Centred 400 to the right, it spans x from 350 to 450 while the field ends at 150, so a
        // tap on it cannot hit the field.
        other = Panel("Elsewhere", Root(), {400, 200}, {100, 100});
        StepFrames(1);
    }
    void Type(const std::string& s) {
        in().TypeText(s);
        StepFrames(1);
    }
    // Press and release get a frame each, so the key is up again before the next call and a
    // repeated key counts as a new press.
    void Key(KeyCode k) {
        in().PressKey(k);
        StepFrames(1);
        in().ReleaseKey(k);
        StepFrames(1);
    }

    Ref<InputField> field;
    Ref<RectTransform> other;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingGoesInOnlyWhileFocusedAndReturnEndsTheEditOnce) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->enabled());

    ASSERT_TRUE(uitest::Tap("Field"));
    EXPECT_TRUE(field->isFocused());
    Type("12");
    Type("a");
    EXPECT_EQ(field->text(), "12a");
    EXPECT_EQ(field->textComponent->text, "12a");
    EXPECT_FALSE(field->placeholder->enabled());
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "12");
    // One notification per change of the text: "12" was typed in one frame and arrives as one
    // change, not two.
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "12a", "12"}));
    EXPECT_TRUE(ends.empty());

    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"12"}));
    Key(KeyCode::Return);  // no edit running: nothing more
    Type("3");
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(field->text(), "12");
}

TEST_F(InputFieldTest, AnEditEndsByEscapeByAPressElsewhereAndByDisablingButNotByAPressOnItself) {
    struct Case {
        const char* how;
        std::function<void()> end;
    };
    const std::vector<Case> cases{
        {"escape", [&] { Key(KeyCode::Escape); }},
        {"press elsewhere", [&] { uitest::Tap(uitest::ScreenPointOf(*other)); }},
        {"disabled", [&] { field->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        field->SetEnabled(true);
        // Each case starts from an empty list, so the count below belongs to its own edit alone.
        ends.clear();
        ASSERT_TRUE(uitest::Tap("Field"));
        uitest::Tap("Field");  // pressing the focused field keeps the edit
        ASSERT_TRUE(field->isFocused());
        EXPECT_TRUE(ends.empty());
        c.end();
        EXPECT_FALSE(field->isFocused());
        EXPECT_EQ(ends.size(), 1u);
    }
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterTypedTextButNotTextSetByCode) {
    struct Case {
        InputContentType type;
        int limit;
        const char* typed;
        const char* kept;
    };
    // A limit of 0 means none. The limit of 3 counts characters, not bytes: the text kept is four
    // bytes long because the accented letter takes two. Integers keep a minus only at the front,
    // so "-1-2x.3" becomes "-123"; decimals keep just the first point, so "1.2.3-" becomes "1.23".
    for (const Case& c : {Case{InputContentType::Standard, 0, "ab c\n\t", "ab c"},
                          Case{InputContentType::Standard, 3, "h\xC3\xA9llo", "h\xC3\xA9l"},
                          Case{InputContentType::IntegerNumber, 0, "-1-2x.3", "-123"},
                          Case{InputContentType::DecimalNumber, 0, "1.2.3-", "1.23"}}) {
        SCOPED_TRACE(c.typed);
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        ASSERT_TRUE(uitest::Tap("Field"));
        Type(c.typed);
        EXPECT_EQ(field->text(), c.kept);
        // Ends the edit, so that the next case begins with a fresh one under its own type and
        // limit.
        Key(KeyCode::Return);
    }
    field->contentType = InputContentType::IntegerNumber;
    field->SetText("not a number");
    EXPECT_EQ(field->text(), "not a number");
    EXPECT_EQ(field->textComponent->text, "not a number");
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacterAndReadOnlyTakesNothing) {
    ASSERT_TRUE(uitest::Tap("Field"));
    Type("a\xE2\x82\xAC");  // a and the euro sign (three bytes)
    // One press has to remove all three bytes; taking off only the last would leave a broken
    // character.
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "a");
    Key(KeyCode::Return);

    field->readOnly = true;
    // A read-only field still accepts the tap, but neither typing nor Backspace may change its
    // text.
    ASSERT_TRUE(uitest::Tap("Field"));
    Type("b");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "a");
}

TEST_F(InputFieldTest, SetTextNotifiesOnlyOnChangeAndWithoutNotifyStaysQuiet) {
    field->SetText("5");
    field->SetText("5");
    // Skips the event but still refreshes the text on screen, which is why "6" is shown and
    // missing from changes.
    field->SetTextWithoutNotify("6");
    EXPECT_EQ(changes, (std::vector<std::string>{"5"}));
    EXPECT_EQ(field->textComponent->text, "6");
    EXPECT_TRUE(ends.empty());  // no edit ran
}

TEST_F(InputFieldTest, SceneBoundListenerGetsTheEndedText) {
    auto recorder = canvasObject->AddComponent<EditRecorder>();
    field->onEndEdit.persistent.push_back({Ref<Object>(recorder.get()), "EndEdit", {}});
    ASSERT_TRUE(uitest::Tap("Field"));
    Type("42");
    Key(KeyCode::Return);
    EXPECT_EQ(recorder->ended, (std::vector<std::string>{"42"}));
}

TEST_F(InputFieldTest, ANonInteractableFieldDoesNotFocusAndLosesAFocusItHad) {
    field->interactable = false;
    // The tap still lands on the field; it is the field that refuses the focus.
    ASSERT_TRUE(uitest::Tap("Field"));
    EXPECT_FALSE(field->isFocused());
    field->interactable = true;
    ASSERT_TRUE(uitest::Tap("Field"));
    ASSERT_TRUE(field->isFocused());
    field->interactable = false;
    // interactable is set directly, and the field gives up its focus by the next frame. That ends
    // the running edit with its usual event, the only one in this test.
    StepFrames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 1u);
}

}  // namespace
