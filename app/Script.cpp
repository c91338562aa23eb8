/*
 * Turns a text of steps into a list and plays that list against the running engine. Load reads a
 * file and hands its text to Parse, which checks the shape of each line, its numbers and its key
 * names, so Play can use them without checking again. Play moves time only by calling the frame
 * function it is given, one 1/60 s step at a time, and stops at the first failed step. Held
 * fingers and collected log lines belong to a single call of Play.
 */
#include "app/Script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/media/ScreenCapture.h"
#include "engine/sprite2d/SpriteTestInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestInput.h"

namespace app {
namespace {

// Words of a line: blanks separate them, double quotes keep blanks inside one.
bool Split(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // A # starts a comment only where a word could begin: a#b stays one word, and a # inside
        // quotes is kept.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            // Takes the text between the quotes, so expect object "My Car" gives three words, the
            // last one My Car. An empty pair of quotes gives an empty word.
            word = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

bool Number(const std::string& word, float& out) {
    try {
        size_t used = 0;
        out = std::stof(word, &used);
        // Refuses trailing text such as 2s, and the words inf and nan, which stof reads as
        // numbers. out may have been written even when the result is false.
        return used == word.size() && std::isfinite(out) && out >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

std::string Amount(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", seconds);
    return buf;
}

std::string Seconds() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", engine::Time::unscaledTime());
    return buf;
}

}  // namespace

bool Script::Load(const std::string& path, std::string& error) {
    // A folder opens as a stream that reads nothing; it is not an empty script.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "not a script file: " + path;
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Used as the prefix of Play's failure messages; Parse never sets it, so a script made by
    // Parse alone is called script there.
    path_ = path;
    return Parse(text.str(), error);
}

bool Script::Parse(const std::string& text, std::string& error) {
    // Steps are added as their lines are read, so after a failure the list holds those before the
    // bad line.
    steps_.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    using Kind = ScriptStep::Kind;
    const std::map<std::string, Kind> named{{"tap", Kind::Tap}, {"hold", Kind::Hold},       {"release", Kind::Release},
                                            {"key", Kind::Key}, {"keydown", Kind::KeyDown}, {"keyup", Kind::KeyUp}};
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number matches what a text editor shows.
        ++number;
        std::vector<std::string> w;
        std::string why;
        auto fail = [&](const std::string& reason) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        };
        if (!Split(line, w, why)) return fail(why);
        if (w.empty()) continue;
        ScriptStep step;
        step.line = number;
        if (auto it = named.find(w[0]); it != named.end()) {
            if (w.size() != 2) return fail("\"" + w[0] + "\" takes one name");
            step.kind = it->second;
            step.name = w[1];
            if (step.kind == Kind::Key || step.kind == Kind::KeyDown || step.kind == Kind::KeyUp) {
                engine::KeyCode key;
                // The key itself is thrown away: this only proves the name, and Play looks it up
                // again.
                if (!engine::KeyFromName(step.name, key)) return fail("no key named \"" + step.name + "\"");
            }
        } else if (w[0] == "shot") {
            if (w.size() != 2) return fail("\"shot\" takes a file name");
            step.kind = Kind::Shot;
            step.name = w[1];
        } else if (w[0] == "wait") {
            // The word count is tested before w[1] is read. Without a unit the number is seconds:
            // wait 30 is 1800 frames, wait 30 frames is 30.
            if (w.size() < 2 || w.size() > 3 || !Number(w[1], step.amount)) return fail("\"wait\" takes a number");
            if (w.size() == 3 && w[2] != "frames" && w[2] != "seconds")
                return fail("\"wait\" counts frames or seconds");
            step.kind = w.size() == 3 && w[2] == "frames" ? Kind::WaitFrames : Kind::WaitSeconds;
        } else if (w[0] == "expect") {
            if (w.size() != 3 && !(w.size() == 5 && w[3] == "within"))
                return fail("\"expect\" takes scene, object or log, a name, and optionally \"within\" seconds");
            if (w[1] == "scene")
                step.kind = Kind::ExpectScene;
            else if (w[1] == "object")
                step.kind = Kind::ExpectObject;
            else if (w[1] == "log")
                step.kind = Kind::ExpectLog;
            else
                return fail("\"expect\" takes scene, object or log, not \"" + w[1] + "\"");
            step.name = w[2];
            step.within = kDefaultWithin;
            if (w.size() == 5 && !Number(w[4], step.within)) return fail("\"within\" takes seconds");
        } else {
            return fail("unknown step \"" + w[0] + "\"");
        }
        steps_.push_back(step);
    }
    return true;
}

bool Script::HasShots() const {
    for (const ScriptStep& s : steps_)
        if (s.kind == ScriptStep::Kind::Shot) return true;
    return false;
}

int Script::Play(const std::function<void(float)>& frame, std::FILE* out) {
    using Kind = ScriptStep::Kind;
    std::vector<std::string> lines;
    size_t logCursor = 0;
    // The sink holds a reference to lines, so it has to be removed before Play returns. That is
    // why failures break out of the loop instead of returning. Lines logged before this point are
    // not seen by expect log.
    const int sink = engine::Log::AddSink([&lines](const engine::LogLine& l) { lines.push_back(l.text); });
    std::map<std::string, int> fingers;  // held controls
    int nextFinger = 0;
    const std::string where = path_.empty() ? "script" : path_;
    int status = 0;

    auto failed = [&](const ScriptStep& s, const std::string& why) {
        std::fprintf(stderr, "%s:%d: %s\n", where.c_str(), s.line, why.c_str());
        status = 1;
    };
    auto pointOf = [](const engine::SceneObject& o) {
        return o.GetComponent<engine::RectTransform>() ? engine::uitest::ScreenPointOf(o)
                                                       : engine::spritetest::ScreenPointOf(o);
    };
    auto until = [&](float seconds, const std::function<bool()>& done) {
        // The condition is tested before the time, so one that already holds passes without a
        // frame, even within 0, and one that comes true in the last frame still counts. Within 1
        // allows about 60 frames. A quit by the game ends the wait early.
        for (float t = 0; !done(); t += kFrame) {
            if (t >= seconds || engine::App::quitRequested()) return false;
            frame(kFrame);
        }
        return true;
    };
    auto hasObject = [](const std::string& name) {
        auto o = engine::SceneObject::Find(name);
        return o && !o->IsDestroying();
    };

    for (const ScriptStep& s : steps_) {
        if (status != 0) break;
        // Only a quit with steps still to play is a failure here; a script whose last step makes
        // the game quit can pass.
        if (engine::App::quitRequested()) {
            failed(s, "the game quit before this step");
            break;
        }
        auto& input = engine::InputSystem::Get();
        switch (s.kind) {
            case Kind::Tap:
            case Kind::Hold: {
                auto o = engine::SceneObject::Find(s.name);
                if (!o) {
                    failed(s, "no active object named \"" + s.name + "\" (scene " + engine::Scenes::ActiveSceneName() +
                                  ")");
                    break;
                }
                std::fprintf(out, "%s: %s at %s s\n", s.kind == Kind::Tap ? "tap" : "hold", s.name.c_str(),
                             Seconds().c_str());
                // Holds get 0, 1, 2 and so on, and holding the same name again reuses its number.
                // A tap uses a number of its own, so it can be played while other controls are
                // held.
                const int finger = s.kind == Kind::Tap ? 99 : (fingers.count(s.name) ? fingers[s.name] : nextFinger++);
                if (s.kind == Kind::Hold) fingers[s.name] = finger;
                input.BeginTouch(finger, pointOf(*o));
                // Gives the game a frame with the finger down; without it a tap would begin and
                // end between two frames.
                frame(kFrame);
                if (s.kind == Kind::Tap) {
                    input.EndTouch(finger);
                    frame(kFrame);
                }
                break;
            }
            case Kind::Release: {
                // Looks up the finger by the name it was held under, so it can be lifted even when
                // the object is gone.
                auto it = fingers.find(s.name);
                if (it == fingers.end()) {
                    failed(s, "\"" + s.name + "\" is not held");
                    break;
                }
                std::fprintf(out, "release: %s at %s s\n", s.name.c_str(), Seconds().c_str());
                input.EndTouch(it->second);
                fingers.erase(it);
                frame(kFrame);
                break;
            }
            case Kind::Key:
            case Kind::KeyDown:
            case Kind::KeyUp: {
                engine::KeyCode key{};
                engine::KeyFromName(s.name, key);
                const char* what = s.kind == Kind::Key ? "key" : s.kind == Kind::KeyDown ? "key down" : "key up";
                std::fprintf(out, "%s: %s at %s s\n", what, s.name.c_str(), Seconds().c_str());
                // Key takes two frames, one down and one after the release; KeyDown and KeyUp take
                // one each.
                if (s.kind != Kind::KeyUp) input.PressKey(key);
                if (s.kind == Kind::Key) {
                    frame(kFrame);
                    input.ReleaseKey(key);
                }
                if (s.kind == Kind::KeyUp) input.ReleaseKey(key);
                frame(kFrame);
                break;
            }
            case Kind::WaitSeconds:
                // Rounded because the float quotient may fall just below a whole number: 2.5 s
                // gives 150 frames, where truncating could give 149.
                for (int i = 0, n = static_cast<int>(std::lround(s.amount / kFrame)); i < n; ++i) frame(kFrame);
                break;
            case Kind::WaitFrames:
                for (int i = 0, n = static_cast<int>(std::lround(s.amount)); i < n; ++i) frame(kFrame);
                break;
            case Kind::ExpectScene:
                if (!until(s.within, [&] { return engine::Scenes::ActiveSceneName() == s.name; }))
                    failed(s, "expected the scene \"" + s.name + "\" within " + Amount(s.within) +
                                  " s; the scene is \"" + engine::Scenes::ActiveSceneName() + "\"");
                else
                    std::fprintf(out, "expect: scene %s at %s s\n", s.name.c_str(), Seconds().c_str());
                break;
            case Kind::ExpectObject:
                if (!until(s.within, [&] { return hasObject(s.name); }))
                    failed(s, "expected an object \"" + s.name + "\" within " + Amount(s.within) + " s");
                else
                    std::fprintf(out, "expect: object %s at %s s\n", s.name.c_str(), Seconds().c_str());
                break;
            case Kind::Shot:
                // The frame before the step is the one on screen; draw one more so it is current.
                frame(kFrame);
                if (engine::ScreenCapture::CaptureScreenshot(s.name))
                    std::fprintf(out, "shot: %s at %s s\n", s.name.c_str(), Seconds().c_str());
                else
                    failed(s, "could not save the picture " + s.name);
                break;
            case Kind::ExpectLog: {
                auto seen = [&] {
                    for (size_t i = logCursor; i < lines.size(); ++i)
                        if (lines[i].find(s.name) != std::string::npos) {
                            // Moves past the match, so the same text expected twice needs two
                            // lines, and earlier lines are out of reach. With the lines A, B, A,
                            // expecting B leaves the cursor at 2, and expecting A then matches the
                            // third line. Lines logged during steps in between still count.
                            logCursor = i + 1;
                            return true;
                        }
                    return false;
                };
                if (!until(s.within, seen))
                    failed(s, "expected a log line with \"" + s.name + "\" within " + Amount(s.within) + " s");
                else
                    std::fprintf(out, "expect: log \"%s\" at %s s\n", s.name.c_str(), Seconds().c_str());
                break;
            }
        }
        // Sends the step's line on at once, even when out is a file that is otherwise written in
        // blocks.
        std::fflush(out);
    }
    engine::Log::RemoveSink(sink);
    return status;
}

}  // namespace app
