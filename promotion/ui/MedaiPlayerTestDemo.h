#pragma once
// A developer test screen for the promotion video player: lists the video files of a folder on
// numbered buttons, plays the one pressed through QuelixVideoPlayer::SetVideoFilePath and drives
// the underlying video player with play, pause, stop, loop, speed and mute controls, with a live
// status line. It starts on the promotion media cache folder. Nothing in the game calls it.
//
// The folder and file fields are text views here: the toolkit has no text entry, so a screen or
// a tool ends their editing by calling FoldEndEditor and FileEndEditor with the new text.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "promotion/ui/QuelixVideoPlayer.h"

class MedaiPlayerTestDemo : public engine::Component {
    ENGINE_COMPONENT(MedaiPlayerTestDemo, engine::Component)

public:
    engine::Ref<engine::Text> folderInputField;
    std::vector<std::string> videoFormats{"mp4"};  // lower case
    std::string videoFolder = "/storage/emulated/0/DCIM/Camera/Video";
    bool isStreamAssetFileFolder = false;
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<std::string> videoFiles;
    std::vector<std::string> streamAssetVideoFiles;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Toggle> videoSoundMute;
    float currentSpeed = 1;
    std::vector<float> speedList{0.5f, 1, 2, 4};
    engine::Ref<engine::Text> videoFileInputField;
    std::string currentVideoName = "sample.mp4";
    engine::Ref<QuelixVideoPlayer> videoPlayer;
    engine::Ref<engine::VideoPlayer> scrMedia;
    engine::Ref<engine::Text> stateInfoText;

    // One trailing "/" is dropped from folder (and written back); then the files directly in it
    // whose extension, lower-cased, is one of videoFormats, by their names.
    static void ScanVideoFiles(std::vector<std::string>& list, std::string& folder,
                               const std::vector<std::string>& videoFormats);
    void ScanStreamAssetVideoFiles();
    void ChangeToStreamFolder();
    void ChangeToCacheDir();
    void ScanVideoFile();
    void ScanVideoFile(const std::string& folder, bool isStreemFolder);
    void FreshButtonText();
    void OnPlayVideoButtonClick(engine::Button* button);
    void LoadVideo(const std::string& videoName);
    void LoadVideo();
    void FoldEndEditor(const std::string& text);
    void FileEndEditor(const std::string& text);
    void ChangeMuteState(bool flag);
    void ToggleInverseLoop();
    void NextSpeed();
    void NormalSpeed();
    void UnLoad();
    void Play();
    void Pause();
    void Stop();
    void FreshStateInfo();
    void AddButtonsLister();

protected:
    void Start() override;   // wires the controls and lists the media cache folder
    void Update() override;  // the status line; the back key quits

private:
    void FreshInfoText();
    static void Show(const engine::Ref<engine::Text>& field, const std::string& value);
};
