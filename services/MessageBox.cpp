/*
 * Funnels three kinds of question into Show on one shared dialog, while the rating prompt only
 * swaps the visible part. The static calls get the dialog from Instance and do nothing if there is
 * none. Show stores one action per button, and OnButtonClick later finds the pressed button's
 * action by comparing references. CloseMessageBox gives up the registration, so a later request
 * has to search or copy again.
 */
#include "services/MessageBox.h"

ENGINE_REGISTER(MessageBox) {
    t.Field("okButton", &MessageBox::okButton);
    t.Field("okButtonText", &MessageBox::okButtonText);
    t.Field("yesButton", &MessageBox::yesButton);
    t.Field("yesButtonText", &MessageBox::yesButtonText);
    t.Field("noButton", &MessageBox::noButton);
    t.Field("noButtonText", &MessageBox::noButtonText);
    t.Field("cancelButton", &MessageBox::cancelButton);
    t.Field("messageText", &MessageBox::messageText);
    t.Field("rateText", &MessageBox::rateText);
    t.Field("messageBoxRoot", &MessageBox::messageBoxRoot);
    t.Field("starRoot", &MessageBox::starRoot);
    t.Method("OnButtonClick", &MessageBox::OnButtonClick);
    t.Method("CloseMessageBox", [](MessageBox&) { MessageBox::CloseMessageBox(); });
}

engine::Ref<MessageBox> MessageBox::_instance;

namespace {
// A dialog already marked for destruction still has a non-null reference, so it must count as
// absent or a new question would vanish with it.
bool Alive(const engine::Ref<MessageBox>& box) { return box && !box->IsDestroying(); }

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}
void SetCaption(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

// A second dialog leaves a live registration alone; it takes over only when the registered one is
// gone or on its way out.
void MessageBox::Awake() {
    if (!Alive(_instance)) _instance = engine::Ref<MessageBox>(this);
}

engine::Ref<MessageBox> MessageBox::Instance() {
    if (Alive(_instance)) return _instance;
    // Finds a dialog placed in a scene whose registration was given up or never made; those being
    // destroyed are passed over.
    for (auto& box : engine::FindObjectsOfType<MessageBox>()) {
        if (!Alive(box)) continue;
        _instance = box;
        return _instance;
    }
    auto original = engine::Templates::Load("MessageBox");
    if (!original) {
        engine::Log::Error("MessageBox: the template \"MessageBox\" is missing; no dialog is shown");
        return {};
    }
    // Checked before copying, so a wrong template leaves no useless object in the scene.
    if (!original->GetComponent<MessageBox>()) {
        engine::Log::Error("MessageBox: the template \"MessageBox\" holds no MessageBox; no dialog is shown");
        return {};
    }
    auto copy = engine::Instantiate(original);
    _instance = copy ? copy->GetComponent<MessageBox>() : engine::Ref<MessageBox>();
    return _instance;
}

// The empty no text selects the single ok button and the null cancel action hides the cancel
// button.
void MessageBox::ShowTip(const std::string& message, const std::string& ok, Action okCallBackAction) {
    if (auto box = Instance()) box->Show(message, ok, std::move(okCallBackAction), "", nullptr, nullptr);
}

// With an empty no text this turns into a tip: the ok button runs the yes action and the no action
// is dropped.
void MessageBox::ShowYesNoDialog(const std::string& message, const std::string& yes, Action yesCallBackAction,
                                 const std::string& no, Action noCallBackAction) {
    if (auto box = Instance())
        box->Show(message, yes, std::move(yesCallBackAction), no, std::move(noCallBackAction), nullptr);
}

void MessageBox::ShowOptions(const std::string& message, const std::string& option1, Action option1CallBackAction,
                             const std::string& option2, Action option2CallBackAction, Action cancelCallBackAction) {
    if (auto box = Instance())
        box->Show(message, option1, std::move(option1CallBackAction), option2, std::move(option2CallBackAction),
                  std::move(cancelCallBackAction));
}

void MessageBox::ShowRatepanel(const std::string& ratestring) {
    auto box = Instance();
    if (!box) return;
    SetCaption(box->rateText, "Show your love by giving " + ratestring + " 5 stars! Or tell us what do you think.");
    if (box->messageBoxRoot) box->messageBoxRoot->SetActive(false);
    if (box->starRoot) box->starRoot->SetActive(true);
}

void MessageBox::CloseMessageBox() {
    if (!Alive(_instance)) return;
    // The local reference keeps hold of the dialog while the registration is cleared.
    auto box = _instance;
    _instance.Reset();
    engine::Destroy(&box->gameObject());
}

void MessageBox::Show(const std::string& message, const std::string& yes, Action yesCallBackAction,
                      const std::string& no, Action noCallBackAction, Action cancelCallBackAction) {
    SetCaption(messageText, message);
    // Must come before the move below, which may leave the parameter empty and so hide a button
    // that has an action.
    SetShown(cancelButton, static_cast<bool>(cancelCallBackAction));
    cancelAction = std::move(cancelCallBackAction);
    // ShowTip("Hi", "Get it", a) arrives here with no empty: ok is captioned "Get it" and runs a,
    // while yes and no are hidden.
    if (no.empty()) {
        SetShown(yesButton, false);
        SetShown(noButton, false);
        // Clearing the unused actions keeps an earlier question's callbacks, and whatever they
        // captured, from lingering.
        yesAction = nullptr;
        noAction = nullptr;
        SetShown(okButton, true);
        SetCaption(okButtonText, yes);
        okAction = std::move(yesCallBackAction);
    } else {
        SetShown(noButton, true);
        SetCaption(noButtonText, no);
        noAction = std::move(noCallBackAction);
        SetShown(yesButton, true);
        SetCaption(yesButtonText, yes);
        yesAction = std::move(yesCallBackAction);
        SetShown(okButton, false);
        okAction = nullptr;
    }
    // Comes last, so a dialog that was inactive appears with its new texts and buttons already
    // set.
    gameObject().SetActive(true);
}

void MessageBox::OnButtonClick(engine::Ref<engine::Button> evt) {
    // A copy: the action may show another dialog on this one, replacing the stored actions.
    Action action;
    if (evt == okButton)
        action = okAction;
    else if (evt == yesButton)
        action = yesAction;
    else if (evt == noButton)
        action = noAction;
    else if (evt == cancelButton)
        action = cancelAction;
    // A button without an action does nothing, and the dialog stays open; calling an empty
    // function would throw.
    if (action) action();
}
