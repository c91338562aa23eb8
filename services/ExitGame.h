#pragma once
// The exit dialog: Yes quits the game, No closes the dialog, More games opens the more-games
// screens and closes it. Its display and each button are counted for analytics.
#include <string>

#include "engine/core/Core.h"
#include "services/MoreGameDialogType.h"

class ExitGame : public engine::Component {
    ENGINE_COMPONENT(ExitGame, engine::Component)

public:
    std::string menuAnalyticsName = "exit page";  // first word group of its counters
    bool moreGamesPublisherPageFlag = false;       // more games goes straight to the publisher page
    MoreGameDialogType dialogType = MoreGameDialogType::SplashMoreGameList;

    void Yes();           // counts "exit", then quits
    void No();            // counts "close", then destroys the dialog
    void ShowMoreGame();  // counts "moregames", opens the more-games screens, destroys the dialog
    static void QuitGame();  // logs, then quits the application; also the test scenes' quit
    void LogButtonClickEvent(const std::string& buttonType);

protected:
    void Start() override;  // counts its display
};
