#pragma once
// A developer scene's console for the message box: a tip, a yes/no question and two options with
// cancel; every answer is shown as a tip whose button closes the dialog.
#include <string>

#include "engine/core/Core.h"

class MessageBoxDemo : public engine::Component {
    ENGINE_COMPONENT(MessageBoxDemo, engine::Component)

public:
    void ShowOkTip();
    void ShowYesNo();
    void ShowOption();
    static void ShowMessage(const std::string& message);  // a tip with "Get it", which closes it
};
