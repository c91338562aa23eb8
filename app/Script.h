#pragma once
// A played session of the game: a text file of steps that a run follows on the virtual clock
// (1/60 s frames), printing what it does. One step per line; "#" starts a comment.
//
//   tap PlayButton                 finger down on the named object, one frame, up, one frame
//   hold GasButton                 finger down and kept down (each held control has its finger)
//   release GasButton              that finger lifted
//   key Escape                     a key pressed for one frame, then released
//   keydown W / keyup W            a key held and let go
//   wait 2.5                       seconds of frames
//   wait 30 frames
//   expect scene LevelSelect       until it is the active scene (within 30 s unless "within N")
//   expect object "UI_Win(Clone)"  until an active object of that name exists
//   expect log "PressNextLevelBtn" until a log line holds the text (after the last one matched)
//   shot docs/level.png            the last drawn frame saved as a picture (PNG, or JPG by name)
//
// Names with blanks go in double quotes. Objects are found among active objects by name; canvas
// controls are pressed at their rectangle's centre, sprite-kit items at their collider's.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace app {

struct ScriptStep {
    enum class Kind {
        Tap,
        Hold,
        Release,
        Key,
        KeyDown,
        KeyUp,
        WaitSeconds,
        WaitFrames,
        ExpectScene,
        ExpectObject,
        ExpectLog,
        Shot
    };
    Kind kind = Kind::WaitFrames;
    std::string name;   // object, key, scene, log text or picture file
    float amount = 0;   // seconds or frames of a wait
    float within = 30;  // seconds an expectation may take
    int line = 0;       // in the script file
};

class Script {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kDefaultWithin = 30;

    // False with a message naming the line when a step cannot be read.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::string& path, std::string& error);
    const std::vector<ScriptStep>& steps() const { return steps_; }
    // A run with pictures to save needs something to draw into, even without a window.
    bool HasShots() const;

    // Plays every step against the running engine; `frame` advances it by one frame. Prints each
    // step to `out`. Returns 0 when every step passed, 1 at the first one that failed (its
    // reason on standard error).
    int Play(const std::function<void(float)>& frame, std::FILE* out);

private:
    std::vector<ScriptStep> steps_;
    std::string path_;
};

}  // namespace app
