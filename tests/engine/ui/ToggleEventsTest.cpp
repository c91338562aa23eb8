/*
 * Checks when a toggle reports its state and who hears it. The set-up attaches a listener that
 * appends each reported state to a list; the tests then change the toggle from code or by taps and
 * compare the whole list, so a missing, extra or misplaced event shows. Listeners bound by method
 * name, as a scene stores them, are tested beside those added in code.
 */
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// A scene-bound receiver of a toggle's state.
class StateRecorder : public Component {
    ENGINE_COMPONENT(StateRecorder, Component)
public:
    std::vector<bool> states;
    void Got(bool on) { states.push_back(on); }
};
// Without this name the bound listeners below could not find the method.
ENGINE_REGISTER(StateRecorder) { t.Method("Got", &StateRecorder::Got); }

class ToggleEventsTest : public uitest_support::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        auto r = Panel("Switch", Root(), {0, 0}, {120, 60});
        toggle = r->gameObject().AddComponent<Toggle>();
        toggle->onValueChanged.AddListener([this](bool on) { seen.push_back(on); });
        // The listener is already attached during this frame, so an event raised at start-up would
        // show in seen, which the first test expects to be empty.
        StepFrames(1);
    }
    Ref<Toggle> toggle;
    std::vector<bool> seen;
};

TEST_F(ToggleEventsTest, CodeAndClicksRaiseTheNewStateOnlyWhenItChanges) {
    ASSERT_TRUE(toggle->isOn());
    toggle->SetIsOn(true);  // unchanged
    EXPECT_TRUE(seen.empty());
    toggle->SetIsOn(false);
    // Turns the toggle on again in silence, so the first tap below turns it off and the second on:
    // false, then true.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    ASSERT_TRUE(uitest::Tap("Switch"));
    ASSERT_TRUE(uitest::Tap("Switch"));
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
}

TEST_F(ToggleEventsTest, ScenesBindTheStateOrAFixedArgument) {
    auto rec = canvasObject->AddComponent<StateRecorder>();
    // A bound listener is a target, a method name and an argument. With the argument left empty
    // the method gets the toggle's new state, false here; the next entry passes its fixed true
    // whatever the state is.
    toggle->onValueChanged.persistent.push_back({Ref<Object>(rec.get()), "Got", {}});
    toggle->onValueChanged.persistent.push_back({Ref<Object>(rec.get()), "Got", Value(true)});
    ASSERT_TRUE(uitest::Tap("Switch"));  // on -> off
    EXPECT_EQ(rec->states, (std::vector<bool>{false, true}));
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST_F(ToggleEventsTest, ARemovedListenerHearsNoMore) {
    std::vector<bool> second;
    // The id returned here is the handle for removing this one listener; the fixture's own must go
    // on hearing.
    const int id = toggle->onValueChanged.AddListener([&](bool on) { second.push_back(on); });
    toggle->SetIsOn(false);
    toggle->onValueChanged.RemoveListener(id);
    toggle->SetIsOn(true);
    EXPECT_EQ(second, (std::vector<bool>{false}));
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
