#pragma once
// A developer panel for the promotion media cache: lists the app's folders, copies chosen files
// of the streaming-assets folder into the cache folder (never over a cached file), opens the
// cache folder, reloads the scene, quits, and shows a running clock. Its buttons call it; the
// game never does. Without a log field its lines go to the engine's error log.
//
// The names to copy become cache file names, so each must be a plain file name; others are
// refused with a line and the copy goes on with the next one.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class LogApplicationPath : public engine::Component {
    ENGINE_COMPONENT(LogApplicationPath, engine::Component)

public:
    std::string timeFormat = "{0}";  // {0}: real seconds since start-up
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::InputField> infoText;  // the panel's log
    std::vector<std::string> ItemPaths;         // names in the streaming-assets folder

    static const std::string& CachesDir();

    void LogApplicationPathInfo();
    void TryToCacheItem();
    engine::Task WriteItemToCache(std::vector<std::string> names);
    void OpenCacheFolder();  // through the device's URL gate
    void Reload();
    void Quit();  // nothing in the editor stand-in
    void AsppendInfo(const std::string& text);

protected:
    void Update() override;  // the clock

private:
    static std::string SaveFileToCachesDir(const std::string& fileName, const std::vector<uint8_t>& bytes);
};
