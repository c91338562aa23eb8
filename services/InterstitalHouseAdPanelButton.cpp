/*
 * Turns a pointer-up into one InterstitalHouseAdPanel::Show call that carries this button's
 * settings.
 */
#include "services/InterstitalHouseAdPanelButton.h"

#include "services/InterstitalHouseAdPanel.h"

ENGINE_REGISTER(InterstitalHouseAdPanelButton) {
    t.Field("analyticsKeyWord", &InterstitalHouseAdPanelButton::analyticsKeyWord);
    t.Field("showMoreGamesWhileNoReady", &InterstitalHouseAdPanelButton::showMoreGamesWhileNoReady);
    t.Field("showPublisherPage", &InterstitalHouseAdPanelButton::showPublisherPage);
    t.Method("OnPointerUp", static_cast<void (InterstitalHouseAdPanelButton::*)()>(
                                &InterstitalHouseAdPanelButton::OnPointerUp));
}

void InterstitalHouseAdPanelButton::OnPointerUp() {
    // The braces make an empty close action, which still replaces whatever action an earlier
    // opener left on the panel.
    InterstitalHouseAdPanel::Show(analyticsKeyWord, {}, showMoreGamesWhileNoReady, showPublisherPage);
}
