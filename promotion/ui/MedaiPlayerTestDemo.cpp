/*
 * Lists the videos of a folder on a set of buttons, plays the one clicked and shows the player's
 * state as text. A scan fills videoFiles, and a button's position in buttons is its index into
 * that list, so labels and clicks depend on both keeping their order. A click joins videoFolder
 * with the file name, and LoadVideo gives the path to videoPlayer, while mute, loop, speed and
 * playback controls act on scrMedia. Start attaches the listeners and then does the first scan;
 * Update refreshes the status text.
 */
#include "promotion/ui/MedaiPlayerTestDemo.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "promotion/core/QuelixCache.h"

namespace fs = std::filesystem;

ENGINE_REGISTER(MedaiPlayerTestDemo) {
    t.Field("folderInputField", &MedaiPlayerTestDemo::folderInputField);
    t.Field("videoFormats", &MedaiPlayerTestDemo::videoFormats);
    t.Field("videoFolder", &MedaiPlayerTestDemo::videoFolder);
    t.Field("isStreamAssetFileFolder", &MedaiPlayerTestDemo::isStreamAssetFileFolder);
    t.Field("buttons", &MedaiPlayerTestDemo::buttons);
    t.Field("videoFiles", &MedaiPlayerTestDemo::videoFiles);
    t.Field("streamAssetVideoFiles", &MedaiPlayerTestDemo::streamAssetVideoFiles);
    t.Field("infoText", &MedaiPlayerTestDemo::infoText);
    t.Field("videoSoundMute", &MedaiPlayerTestDemo::videoSoundMute);
    t.Field("currentSpeed", &MedaiPlayerTestDemo::currentSpeed);
    t.Field("speedList", &MedaiPlayerTestDemo::speedList);
    t.Field("videoFileInputField", &MedaiPlayerTestDemo::videoFileInputField);
    t.Field("currentVideoName", &MedaiPlayerTestDemo::currentVideoName);
    t.Field("videoPlayer", &MedaiPlayerTestDemo::videoPlayer);
    t.Field("scrMedia", &MedaiPlayerTestDemo::scrMedia);
    t.Field("stateInfoText", &MedaiPlayerTestDemo::stateInfoText);
    t.Method("ScanStreamAssetVideoFiles", &MedaiPlayerTestDemo::ScanStreamAssetVideoFiles);
    t.Method("ChangeToStreamFolder", &MedaiPlayerTestDemo::ChangeToStreamFolder);
    t.Method("ChangeToCacheDir", &MedaiPlayerTestDemo::ChangeToCacheDir);
    // ScanVideoFile is overloaded, so a lambda picks the version without arguments, which scans
    // the folder already stored in videoFolder.
    t.Method("ScanVideoFile", [](MedaiPlayerTestDemo& s) { s.ScanVideoFile(); });
    t.Method("FreshButtonText", &MedaiPlayerTestDemo::FreshButtonText);
    // Picks the overload that takes a path and turns the engine's value into a string for it.
    t.Method("LoadVideo", [](MedaiPlayerTestDemo& s, const engine::Value& v) { s.LoadVideo(engine::ValueAs<std::string>(v)); });
    t.Method("FoldEndEditor", &MedaiPlayerTestDemo::FoldEndEditor);
    t.Method("FileEndEditor", &MedaiPlayerTestDemo::FileEndEditor);
    t.Method("ChangeMuteState", &MedaiPlayerTestDemo::ChangeMuteState);
    t.Method("ToggleInverseLoop", &MedaiPlayerTestDemo::ToggleInverseLoop);
    t.Method("NextSpeed", &MedaiPlayerTestDemo::NextSpeed);
    t.Method("NormalSpeed", &MedaiPlayerTestDemo::NormalSpeed);
    t.Method("UnLoad", &MedaiPlayerTestDemo::UnLoad);
    t.Method("Play", &MedaiPlayerTestDemo::Play);
    t.Method("Pause", &MedaiPlayerTestDemo::Pause);
    t.Method("Stop", &MedaiPlayerTestDemo::Stop);
    t.Method("FreshStateInfo", &MedaiPlayerTestDemo::FreshStateInfo);
}

namespace {
using engine::text::Bool;
std::string Real() { return engine::Time::realtimeAsText(); }
// Default stream output drops trailing zeros: 1.5 gives "1.5" and 1 gives "1", where
// std::to_string would print six decimals.
std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
// Replaces {0}, {1} and so on with the argument at that position, every occurrence of it. A
// placeholder without an argument stays in the text.
std::string Format(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        // Continues behind the inserted text. Starting over from the front would never end for an
        // argument that contains its own placeholder, such as "{0}" as argument 0.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + args[i].size()))
            text.replace(at, key.size(), args[i]);
    }
    return text;
}
}  // namespace

void MedaiPlayerTestDemo::Show(const engine::Ref<engine::Text>& field, const std::string& value) {
    if (field) field->text = value;
}

// ---- listing ----------------------------------------------------------------------------------------

void MedaiPlayerTestDemo::ScanVideoFiles(std::vector<std::string>& list, std::string& folder,
                                         const std::vector<std::string>& videoFormats) {
    // The folder is the caller's own string and loses one trailing slash here, "/a/b/" becoming
    // "/a/b", so that adding "/" and a file name later gives a single separator.
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    // Cleared before the folder is checked, so a missing folder leaves an empty list and not the
    // result of the previous scan.
    list.clear();
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            const std::string name = entry.path().filename().string();
            const size_t dot = name.rfind('.');
            // A name without a dot has no extension to compare. With several dots the last one
            // counts: "a.b.mp4" gives "mp4".
            if (dot == std::string::npos) continue;
            std::string ext = name.substr(dot + 1);
            // Only the file's extension is lowered, so "Clip.MP4" matches the entry "mp4". Entries
            // of videoFormats must be lower case and have no dot. The cast to unsigned char
            // matters because std::tolower is undefined for negative values.
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
            if (std::find(videoFormats.begin(), videoFormats.end(), ext) != videoFormats.end()) names.push_back(name);
        }
        std::sort(names.begin(), names.end());  // the folder's own order is the file system's; keep it stable
        list = std::move(names);
    }
    engine::Log::Error("ScanVideoFile: " + std::to_string(list.size()) + " in Folder" + folder + "->" + Real());
}

void MedaiPlayerTestDemo::ScanStreamAssetVideoFiles() {
    // A local copy, since ScanVideoFiles may trim the string it is given.
    std::string folder = engine::App::streamingAssetsPath();
    ScanVideoFiles(streamAssetVideoFiles, folder, videoFormats);
}

void MedaiPlayerTestDemo::ChangeToStreamFolder() { ScanVideoFile(engine::App::streamingAssetsPath(), true); }

void MedaiPlayerTestDemo::ChangeToCacheDir() { ScanVideoFile(QuelixCache::CachesDir(), false); }

void MedaiPlayerTestDemo::ScanVideoFile(const std::string& folder, bool isStreemFolder) {
    engine::Log::Info(Format("ScanVideoFile. isStreemFolder {0}, Path:({1})", {Bool(isStreemFolder), folder}), this);
    // Flag and folder must be set before the scan, which reads both. The input field comes last
    // because the scan may have trimmed the folder's trailing slash.
    isStreamAssetFileFolder = isStreemFolder;
    videoFolder = folder;
    ScanVideoFile();
    Show(folderInputField, videoFolder);
}

void MedaiPlayerTestDemo::ScanVideoFile() {
    // A streaming-assets list that is already filled is used in place of the disk. Files added to
    // that folder later appear only after ScanStreamAssetVideoFiles has run again. When the list
    // is empty, the folder itself is scanned.
    if (isStreamAssetFileFolder && !streamAssetVideoFiles.empty()) {
        engine::Log::Info(
            Format("ScanVideoFile. use streamAssetVideoFiles , count:({0})", {std::to_string(streamAssetVideoFiles.size())}),
            this);
        videoFiles = streamAssetVideoFiles;
    } else {
        ScanVideoFiles(videoFiles, videoFolder, videoFormats);
    }
    FreshButtonText();
}

// ---- buttons ------------------------------------------------------------------------------------------

void MedaiPlayerTestDemo::FreshButtonText() {
    // Goes by buttons, not files: with three buttons and two files the third reads "Null", and
    // with more files than buttons the surplus has no button. Empty slots are skipped but keep
    // their index, so the later buttons still match their files.
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        if (auto label = buttons[i]->GetComponentInChildren<engine::Text>(true))
            label->text = i < videoFiles.size() ? videoFiles[i] : "Null";
    }
}

// Must run once only, because each call adds another listener and a click would then load the
// video several times. Start makes that call. The numbers written as labels last until the first
// scan puts file names there.
void MedaiPlayerTestDemo::AddButtonsLister() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        engine::Ref<MedaiPlayerTestDemo> self(this);
        engine::Ref<engine::Button> button = buttons[i];
        // The listener holds engine references and tests both before use, since the button's event
        // may fire when this component is gone.
        button->onClick.AddListener([self, button] {
            if (self && button) self->OnPlayVideoButtonClick(button.get());
        });
        if (auto label = button->GetComponentInChildren<engine::Text>(true)) label->text = std::to_string(i);
    }
}

void MedaiPlayerTestDemo::OnPlayVideoButtonClick(engine::Button* button) {
    const auto it = std::find_if(buttons.begin(), buttons.end(), [button](const auto& b) { return b.get() == button; });
    // An unknown button gives -1, which is why the index is signed and the list size is cast to
    // int: compared as unsigned, -1 would become a huge number.
    const int index = it == buttons.end() ? -1 : static_cast<int>(it - buttons.begin());
    const std::string count = std::to_string(videoFiles.size());
    // Also catches the "Null" buttons: with two files, a click on the third button has index 2 and
    // stops here.
    if (index < 0 || index >= static_cast<int>(videoFiles.size())) {
        engine::Log::Error(Format("OnPlayVideoButtonClick. error button Index:({0}/{1}): ", {std::to_string(index), count}),
                           this);
        return;
    }
    const std::string& name = videoFiles[index];
    engine::Log::Info(Format("OnPlayVideoButtonClick. Index:({0}/{1}): ({2}): TempError:({3})",
                             {std::to_string(index), count, name, videoFolder + "/" + name}),
                      this);
    LoadVideo((fs::path(videoFolder) / name).string());
}

// ---- loading ------------------------------------------------------------------------------------------

void MedaiPlayerTestDemo::LoadVideo(const std::string& videoName) {
    currentVideoName = videoName;
    Show(videoFileInputField, currentVideoName);
    LoadVideo();
}

void MedaiPlayerTestDemo::LoadVideo() {
    engine::Log::Info("LoadVideo:" + currentVideoName + " -> " + Real(), this);
    const std::string& temp = engine::App::temporaryCachePath();
    // With start position 0, rfind can match only at the front, so this is a starts-with test. It
    // affects the log line alone; the path is loaded the same way in either case.
    if (!isStreamAssetFileFolder && currentVideoName.rfind(temp, 0) == 0)
        engine::Log::Info("is temporaryCachePath :" + Bool(isStreamAssetFileFolder), this);
    if (videoPlayer) videoPlayer->SetVideoFilePath(currentVideoName);
}

// Only stores the typed folder. The list and the buttons keep the old files until ScanVideoFile is
// called.
void MedaiPlayerTestDemo::FoldEndEditor(const std::string& text) { videoFolder = text; }
void MedaiPlayerTestDemo::FileEndEditor(const std::string& text) { currentVideoName = text; }

// ---- controls -----------------------------------------------------------------------------------------

void MedaiPlayerTestDemo::ChangeMuteState(bool flag) {
    engine::Log::Error("ChangeMuteState" + Bool(flag) + " -> " + Real(), this);
    // The text is refreshed from the player after the change, so it shows the mute state the
    // player reports and not the flag passed in.
    QuelixVideoPlayer::SetMute(scrMedia.get(), flag);
    FreshInfoText();
}

void MedaiPlayerTestDemo::FreshInfoText() {
    Show(infoText, " -> mute :" + Bool(QuelixVideoPlayer::GetMute(scrMedia.get())));
}

void MedaiPlayerTestDemo::ToggleInverseLoop() {
    if (scrMedia) scrMedia->isLooping = !scrMedia->isLooping;
}

void MedaiPlayerTestDemo::NextSpeed() {
    if (speedList.empty()) return;
    const auto it = std::find(speedList.begin(), speedList.end(), currentSpeed);
    // Steps to the next entry and wraps round: with speeds 1, 1.5 and 2, a current speed of 2 has
    // index 2, and (2 + 1) % 3 = 0 leads back to 1. A speed not in the list starts at the first
    // entry. The entries must differ, since find stops at the first equal one and a repeated value
    // would send the cycle back.
    const size_t next = it == speedList.end() ? 0 : (static_cast<size_t>(it - speedList.begin()) + 1) % speedList.size();
    // Kept even without a player, because the status text shows this field as the speed.
    currentSpeed = speedList[next];
    if (scrMedia) scrMedia->SetPlaybackSpeed(currentSpeed);
}

void MedaiPlayerTestDemo::NormalSpeed() {
    currentSpeed = 1;
    if (scrMedia) scrMedia->SetPlaybackSpeed(1);
}

void MedaiPlayerTestDemo::UnLoad() {
    if (scrMedia) scrMedia->Stop();
}

void MedaiPlayerTestDemo::Stop() {
    if (scrMedia) scrMedia->Stop();
}

void MedaiPlayerTestDemo::Pause() {
    if (scrMedia) scrMedia->Pause();
}

void MedaiPlayerTestDemo::Play() {
    if (!scrMedia) return;
    // A paused player is stopped first, so Play after Pause does not simply resume it.
    if (scrMedia->isPaused() && !scrMedia->isPlaying()) scrMedia->Stop();
    scrMedia->Play();
}

void MedaiPlayerTestDemo::FreshStateInfo() {
    if (!stateInfoText) return;
    // These defaults are what the text shows without a player. The texture stays " null" also
    // while a player has no texture yet.
    std::string size = " ->Szie :(0 , 0)", texture = " null", looping = "False", speed = Number(currentSpeed),
                duration = " ->Duration :(-1 / 0)", state;
    if (scrMedia) {
        const engine::VideoPlayer& v = *scrMedia;
        looping = Bool(v.isLooping);
        size = " ->Szie :(" + std::to_string(v.width()) + " , " + std::to_string(v.height()) + ")";
        if (auto t = v.texture()) texture = std::to_string(t->width()) + "." + std::to_string(t->height());
        duration = " ->Duration :(" + std::to_string(v.frame()) + " / " + std::to_string(v.frameCount()) + ")";
        state = "->State :-> isPlaying " + Bool(v.isPlaying()) + "-> isPaused " + Bool(v.isPaused()) + "-> isPrepared " +
                Bool(v.isPrepared());
    }
    stateInfoText->text = " ->loop " + looping + size + " -> texture size " + texture + " ->Speed :" + speed + duration +
                          " " + "\n" + state;
}

// ---- lifecycle ----------------------------------------------------------------------------------------

void MedaiPlayerTestDemo::Start() {
    AddButtonsLister();
    if (scrMedia) {
        engine::Ref<MedaiPlayerTestDemo> self(this);
        scrMedia->loopPointReached.AddListener([self] {
            if (self && self->scrMedia)
                engine::Log::Error(Format("Play End: ({0}) -> {1}", {self->scrMedia->url, Real()}), self.get());
        });
    }
    Show(folderInputField, videoFolder);
    Show(videoFileInputField, currentVideoName);
    if (videoSoundMute) {
        // Takes the toggle's first state from the player without raising the change event, so
        // showing the state does not count as a request to change it.
        if (scrMedia) videoSoundMute->SetIsOnWithoutNotify(QuelixVideoPlayer::GetMute(scrMedia.get()));
        engine::Ref<MedaiPlayerTestDemo> self(this);
        videoSoundMute->onValueChanged.AddListener([self](bool on) {
            if (self) self->ChangeMuteState(on);
        });
    }
    // Runs last and replaces the folder and the streaming flag set in the scene, so the panel
    // opens on the cache folder. It also puts the file names on the buttons numbered above.
    ScanVideoFile(QuelixCache::CachesDir(), false);
}

void MedaiPlayerTestDemo::Update() {
    FreshStateInfo();
    if (scrMedia) FreshInfoText();  // without a player every read would only log the missing one
    // A test scene of its own: the back key leaves the app, as the device's back button would.
    if (engine::Input::GetKeyUp(engine::kBackKey)) engine::App::Quit();
}
