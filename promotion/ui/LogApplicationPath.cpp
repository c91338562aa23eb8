/*
 * Gathers folder paths and copy results into one text log and keeps a clock on screen. Log lines
 * go through AsppendInfo, which stamps each with the seconds since start-up. A copy run is a
 * coroutine: for each name it asks QuelixCache whether the name is usable, reads the source whole
 * into memory and hands the bytes back to QuelixCache to store. Problems end up as log lines, not
 * as return values.
 */
#include "promotion/ui/LogApplicationPath.h"

#include <fstream>
#include <iterator>

#include "engine/core/Text.h"
#include "promotion/core/QuelixCache.h"
#include "sdk/device/Device.h"

// WriteItemToCache is not in the table: a button reaches it through TryToCacheItem, which starts
// it as a coroutine.
ENGINE_REGISTER(LogApplicationPath) {
    using Self = LogApplicationPath;
    t.Field("timeFormat", &Self::timeFormat);
    t.Field("timeText", &Self::timeText);
    t.Field("infoText", &Self::infoText);
    t.Field("ItemPaths", &Self::ItemPaths);
    t.Method("LogApplicationPathInfo", &Self::LogApplicationPathInfo);
    t.Method("TryToCacheItem", &Self::TryToCacheItem);
    t.Method("OpenCacheFolder", &Self::OpenCacheFolder);
    t.Method("Reload", &Self::Reload);
    t.Method("Quit", &Self::Quit);
    t.Method("AsppendInfo", &Self::AsppendInfo);
}

namespace {

std::string Seconds() { return engine::text::Float(engine::Time::realtimeSinceStartup()); }

// The whole file, or false with the reason.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    // Stream-buffer iterators take the raw bytes, blanks included. An empty file counts as success
    // with no bytes.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

}  // namespace

const std::string& LogApplicationPath::CachesDir() { return QuelixCache::CachesDir(); }

std::string LogApplicationPath::SaveFileToCachesDir(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    return QuelixCache::SaveFileToCachesDir(fileName, bytes, false);
}

void LogApplicationPath::Update() {
    if (!timeText) return;
    // Works on a copy, so timeFormat keeps its placeholder for the next frame.
    std::string shown = timeFormat;
    const std::string now = Seconds();
    // The search resumes behind the inserted seconds, so each {0} is replaced once. A format
    // without {0} is shown as it stands.
    for (size_t at = shown.find("{0}"); at != std::string::npos; at = shown.find("{0}", at + now.size()))
        shown.replace(at, 3, now);
    timeText->text = shown;
}

void LogApplicationPath::AsppendInfo(const std::string& text) {
    const std::string line = text + " ->Time  " + Seconds();
    if (!infoText) {
        engine::Log::Error(line, this);
        return;
    }
    // The field's whole text is set again for each line, so the log grows until
    // LogApplicationPathInfo empties it.
    infoText->SetText(infoText->text() + "\n" + line);
}

void LogApplicationPath::LogApplicationPathInfo() {
    if (infoText) infoText->SetText("");
    AsppendInfo("CachesDir:             \n  " + CachesDir());
    AsppendInfo("\ndataPath:           \n  " + engine::App::assetsRoot());
    AsppendInfo("\ntemporaryCachePath: \n  " + engine::App::temporaryCachePath());
    AsppendInfo("\npersistentDataPath: \n  " + engine::App::persistentDataPath());
    AsppendInfo("\nstreamingAssetsPath:\n  " + engine::App::streamingAssetsPath());
}

void LogApplicationPath::TryToCacheItem() { StartCoroutine(WriteItemToCache(ItemPaths)); }

// The names come by value because the coroutine outlives the call that starts it: its frame keeps
// its own copy, and a later change to ItemPaths does not touch a run in progress.
engine::Task LogApplicationPath::WriteItemToCache(std::vector<std::string> names) {
    AsppendInfo("Start ToCache Item Count:" + std::to_string(names.size()));
    for (const std::string& name : names) {
        AsppendInfo("WriteItemToCache:  " + name);
        // The name is also the cache file's name: a path would reach outside either folder.
        if (QuelixCache::GetCacheFullPath(name).empty()) {
            AsppendInfo("Write ToCache File Error:not a plain file name or no cache folder: \"" + name + "\"");
            co_await engine::WaitForEndOfFrame();
            continue;
        }
        const std::string source = engine::App::streamingAssetsPath() + "/" + name;
        AsppendInfo("WriteItemToCache:  " + source);
        // Reading and writing below block the frame, so the waits before and after them keep a
        // long list from being copied in one go.
        co_await engine::WaitForEndOfFrame();
        try {
            std::vector<uint8_t> bytes;
            std::string error;
            if (!ReadWholeFile(source, bytes, error)) {
                AsppendInfo("www.error:     " + error);
            } else if (CachesDir().find(engine::App::streamingAssetsPath()) != std::string::npos) {
                // The cache path contains the streaming-assets path, for instance because both are
                // the same folder, so nothing is copied.
                AsppendInfo("Ignore Same streamingAssetsPath:");
            } else {
                const std::string path = SaveFileToCachesDir(name, bytes);
                if (path.empty())
                    AsppendInfo("Write ToCache File Error:could not write \"" + name + "\" into the cache");
                else
                    AsppendInfo("Write ToCache File :" + path);
            }
        } catch (const std::exception& e) {
            // Caught inside the loop, so an exception costs one item and the names after it still
            // get their turn.
            AsppendInfo(std::string("Write ToCache File Error:") + e.what());
        }
        co_await engine::WaitForEndOfFrame();
    }
    // This counts the names gone through, refused and failed ones included, not the files written.
    AsppendInfo("End ToCache Item Count:" + std::to_string(names.size()));
    co_await engine::WaitForEndOfFrame();
}

void LogApplicationPath::OpenCacheFolder() { sdk::Device::OpenURL(CachesDir()); }

void LogApplicationPath::Reload() { engine::Scenes::LoadScene(engine::Scenes::ActiveSceneName()); }

void LogApplicationPath::Quit() {
    if (engine::App::isEditor()) return;
    engine::App::Quit();
}
