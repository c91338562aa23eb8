#pragma once
// What the developer screens ask of the message box and the exit path, in one place.
#include <functional>
#include <string>

namespace demo_dialogs {

// A one-button message box; the button runs action (none: nothing).
void ShowTip(const std::string& text, const std::string& button, std::function<void()> action);
void ShowYesNo(const std::string& text, const std::string& yes, std::function<void()> yesAction,
               const std::string& no, std::function<void()> noAction);
void CloseMessageBox();
void QuitGame();

}  // namespace demo_dialogs
