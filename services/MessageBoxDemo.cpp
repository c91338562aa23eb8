/*
 * Tries out the three dialog forms with fixed texts. Each answer's action calls ShowMessage while
 * the question is still open, so the result tip takes over the same dialog.
 */
#include "services/MessageBoxDemo.h"

#include "services/MessageBox.h"

ENGINE_REGISTER(MessageBoxDemo) {
    t.Method("ShowOkTip", &MessageBoxDemo::ShowOkTip);
    t.Method("ShowYesNo", &MessageBoxDemo::ShowYesNo);
    t.Method("ShowOption", &MessageBoxDemo::ShowOption);
}

void MessageBoxDemo::ShowMessage(const std::string& message) {
    // The only action here that closes the dialog.
    MessageBox::ShowTip(message, "Get it", [] { MessageBox::CloseMessageBox(); });
}

void MessageBoxDemo::ShowOkTip() {
    MessageBox::ShowTip("this is a tip!", "Get it", [] { ShowMessage("You click Ok"); });
}

void MessageBoxDemo::ShowYesNo() {
    MessageBox::ShowYesNoDialog(
        "Do you want to have a test!", "Yes", [] { ShowMessage("You click Yes"); }, "No",
        [] { ShowMessage("You click No"); });
}

void MessageBoxDemo::ShowOption() {
    // The sixth argument is what makes the cancel button appear.
    MessageBox::ShowOptions(
        "Which one would you choose?", "Die", [] { ShowMessage("You choose Die"); }, "Live",
        [] { ShowMessage("You choose Live"); }, [] { ShowMessage("You just give up!"); });
}
