#pragma once
// The system's dialog box: a tip with one button, a yes/no question, or two options with a
// cancel button; and, for the rate-me prompt, its star part. One dialog is in use at a time: each
// show replaces the texts and actions of the one in use. The dialog never closes itself; an action
// that should end it calls CloseMessageBox, and the next show makes a fresh copy of the template.
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class MessageBox : public engine::Component {
    ENGINE_COMPONENT(MessageBox, engine::Component)

public:
    using Action = std::function<void()>;

    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Text> okButtonText;
    Action okAction;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Text> yesButtonText;
    Action yesAction;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::Text> noButtonText;
    Action noAction;
    engine::Ref<engine::Button> cancelButton;
    Action cancelAction;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> rateText;
    engine::Ref<engine::SceneObject> messageBoxRoot;  // the question part
    engine::Ref<engine::SceneObject> starRoot;        // the star part

    static engine::Ref<MessageBox> _instance;

    // The registered dialog; else the first active one in the loaded scenes; else a new copy of
    // the template "MessageBox" in the active scene. None, with a log line, without a template.
    static engine::Ref<MessageBox> Instance();

    static void ShowTip(const std::string& message, const std::string& ok, Action okCallBackAction);
    static void ShowYesNoDialog(const std::string& message, const std::string& yes, Action yesCallBackAction,
                                const std::string& no, Action noCallBackAction);
    static void ShowOptions(const std::string& message, const std::string& option1, Action option1CallBackAction,
                            const std::string& option2, Action option2CallBackAction, Action cancelCallBackAction);
    static void ShowRatepanel(const std::string& ratestring);  // switches to the star part
    static void CloseMessageBox();  // destroys the dialog in use

    // An empty no text gives the ok button alone, captioned with the yes text.
    void Show(const std::string& message, const std::string& yes, Action yesCallBackAction, const std::string& no,
              Action noCallBackAction, Action cancelCallBackAction);
    void OnButtonClick(engine::Ref<engine::Button> evt);  // bound to each of the four buttons

protected:
    void Awake() override;  // the first dialog made registers itself
};
