/*
 * Forwards the developer screens' requests to MessageBox and ExitGame, so those screens need
 * neither header.
 */
#include "services/DemoDialogs.h"

#include "services/ExitGame.h"
#include "services/MessageBox.h"

namespace demo_dialogs {

void ShowTip(const std::string& text, const std::string& button, std::function<void()> action) {
    // The callback is taken by value and moved on, which avoids a second copy of whatever it
    // captured.
    MessageBox::ShowTip(text, button, std::move(action));
}

void ShowYesNo(const std::string& text, const std::string& yes, std::function<void()> yesAction,
               const std::string& no, std::function<void()> noAction) {
    MessageBox::ShowYesNoDialog(text, yes, std::move(yesAction), no, std::move(noAction));
}

void CloseMessageBox() { MessageBox::CloseMessageBox(); }

void QuitGame() { ExitGame::QuitGame(); }

}  // namespace demo_dialogs
