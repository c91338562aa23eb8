// Every engine is one run of the game: the promotion library's static state (the JSON rules flag,
// the cached record lists, the request guard, the settings, the debug switch, the cache folder and the installed-app cache) starts afresh
// with it, as it would in a new process.
#include "engine/core/Engine.h"
#include "promotion/core/JsonCustom.h"
#include "promotion/core/QuelixCache.h"
#include "promotion/core/QuelixDebug.h"
#include "promotion/core/QuelixPlatform.h"
#include "promotion/core/QuelixPlayerPrefs.h"
#include "promotion/core/ServerConnector.h"

namespace {

class QuelixRunState : public engine::System {
public:
    QuelixRunState() {
        JsonCustom::needRegisterCustomImporter = true;
        QuelixDebug::ResetForRun();
        QuelixPlayerPrefs::ResetForRun();
        ServerConnector::ResetForRun();
        QuelixCache::ResetForRun();
        QuelixPlatform::ResetForRun();
    }
};

ENGINE_SYSTEM(QuelixRunState, 100);

}  // namespace
