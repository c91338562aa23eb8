/*
 * Runs the exit dialog's buttons and counts their use. Each handler logs its click before it quits
 * or destroys the dialog.
 */
#include "services/ExitGame.h"

#include "services/AnalyticsEvent.h"
#include "services/MoreGameButton.h"

ENGINE_REGISTER(ExitGame) {
    t.Field("menuAnalyticsName", &ExitGame::menuAnalyticsName);
    t.Field("moreGamesPublisherPageFlag", &ExitGame::moreGamesPublisherPageFlag);
    t.Field("dialogType", &ExitGame::dialogType);
    t.Method("Yes", &ExitGame::Yes);
    t.Method("No", &ExitGame::No);
    t.Method("ShowMoreGame", &ExitGame::ShowMoreGame);
    // QuitGame is static and has no member pointer, so a lambda takes the object and ignores it.
    t.Method("QuitGame", [](ExitGame&) { ExitGame::QuitGame(); });
}

// The third display gives "exit page display times 3" with the default name. menuAnalyticsName is
// part of the counter's key, so changing it starts the counts again from 1.
void ExitGame::Start() { AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}"); }

void ExitGame::Yes() {
    LogButtonClickEvent("exit");
    QuitGame();
}

void ExitGame::No() {
    LogButtonClickEvent("close");
    engine::Destroy(&gameObject());
}

void ExitGame::ShowMoreGame() {
    LogButtonClickEvent("moregames");
    MoreGameButton::OpenMoreGames(moreGamesPublisherPageFlag, dialogType, "");
    engine::Destroy(&gameObject());
}

void ExitGame::QuitGame() {
    // Logged first: once the quit is under way nothing more may be written.
    engine::Log::Info("Application.Quit ();");
    engine::App::Quit();
}

void ExitGame::LogButtonClickEvent(const std::string& buttonType) {
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " " + buttonType + " tap times {0}");
}
