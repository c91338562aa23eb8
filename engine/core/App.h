#pragma once
// What the running application knows about itself and the device it stands in for.
#include <string>

namespace engine {

enum class RuntimePlatform { Android, Editor };

// Values with defaults; the game's executable and the tests fill them per run. The defaults are
// neutral: the game's identity is set by its executable (app/), never compiled into the engine.
struct AppSettings {
    std::string identifier = "com.example.app";
    std::string productName = "App";
    std::string companyName = "Example";
    std::string version = "1.0";
    int versionCode = 1;
    bool editor = false;       // the editor stand-in: keyboard steering, simulated installs
    bool editMode = false;     // authoring: scenes are open without running
    std::string language;      // e.g. "English"; empty: from the environment's locale
    std::string locationZone;  // e.g. "Europe/Berlin"; empty: from the environment's time zone
    std::string deviceId;      // empty: derived from the data root
    int screenWidth = 1280;
    int screenHeight = 720;
    std::string dataRoot;                          // persistent data, caches and pictures live under it
    std::string temporaryFolderName = "app-data";  // empty dataRoot: this folder in the system's temporary one
    std::string assetsRoot;                        // empty: "assets" in the working folder
};

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

// The device's physical position: the four upright ones share the screen's numbers.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

class App {
public:
    static const std::string& identifier();
    static const std::string& productName();
    static const std::string& companyName();
    static const std::string& version();
    static int versionCode();
    static RuntimePlatform platform();
    static bool isEditor();
    static bool isPlaying();  // false in edit mode
    static const std::string& systemLanguage();
    static const std::string& locationZone();
    static const std::string& deviceUniqueIdentifier();

    static const std::string& dataRoot();
    static const std::string& persistentDataPath();
    static const std::string& temporaryCachePath();
    static const std::string& streamingAssetsPath();
    static const std::string& picturesPath();
    static const std::string& assetsRoot();

    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
    // The phone's orientation model (AppOrientation.cpp); the desktop window stays landscape.
    // What the screen shows: the fixed orientation, or under AutoRotation the device's upright
    // position when its permission is set, else what it showed before.
    static ScreenOrientation screenOrientation();
    static void SetScreenOrientation(ScreenOrientation o);  // also sets orientation()
    static bool autorotateToPortrait();
    static bool autorotateToPortraitUpsideDown();
    static bool autorotateToLandscapeLeft();
    static bool autorotateToLandscapeRight();
    static void SetAutorotateToPortrait(bool allowed);
    static void SetAutorotateToPortraitUpsideDown(bool allowed);
    static void SetAutorotateToLandscapeLeft(bool allowed);
    static void SetAutorotateToLandscapeRight(bool allowed);
    static DeviceOrientation deviceOrientation();
    static void SetDeviceOrientation(DeviceOrientation o);  // tests and runs turn the device
    static int sleepTimeout();  // -1 never sleep, -2 system setting
    static void SetSleepTimeout(int value);

    static void Quit();
    static bool quitRequested();
};

}  // namespace engine
