/*
 * Reads the command line in one pass from left to right and stops at the first problem or at a
 * help flag. The checking helpers for folders, scripts and pictures return an empty string for a
 * good value, or the end of a sentence that ParseOptions appends to the flag and the value. Values
 * are stored before the check result is looked at, so after a Bad result the options may be partly
 * filled and should not be used.
 */
#include "app/Options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace app {
namespace fs = std::filesystem;
namespace {

bool PositiveInt(const std::string& text, int& out) {
    // strtol would accept a leading sign or blank, so these are refused first. The errno and
    // INT_MAX tests catch numbers too large, and *end catches trailing text: 60 passes, while 0,
    // 1.5 and 12x do not. out changes only on success.
    if (text.empty() || text[0] == '+' || text[0] == '-' || text[0] == ' ') return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < 1 || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Empty when the value is fine, else what is wrong with it.
std::string CheckFolder(const std::string& path, bool mustExist) {
    // With an error code, status reports a missing path instead of throwing. A missing data folder
    // is accepted, but an existing file in its place is not.
    std::error_code ec;
    const auto st = fs::status(path, ec);
    if (fs::exists(st)) return fs::is_directory(st) ? "" : "is not a folder";
    return mustExist ? "does not exist" : "";
}

std::string CheckScript(const std::string& path) {
    std::error_code ec;
    const auto st = fs::status(path, ec);
    if (!fs::exists(st)) return "does not exist";
    if (!fs::is_regular_file(st))
        return fs::is_directory(st) ? "is a folder, not a script file" : "is not a regular file";
    if (!std::ifstream(path)) return "cannot be read";
    return "";
}

std::string CheckShot(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "is a folder, not a picture file";
    const std::string ext = fs::path(path).extension().string();
    // The comparison is case sensitive, so a.PNG is refused.
    if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") return "needs a .png, .jpg or .jpeg file name";
    return "";
}

}  // namespace

const char* UsageText() {
    return "usage: cityworks [--headless] [--frames N] [--data-dir DIR] [--editor] [--assets-dir DIR] [--shot FILE]\n"
           "                 [--script FILE] [--installed ID]... [--test-scene NAME]\n"
           "  --headless    virtual clock, no waiting between frames\n"
           "  --frames N    stop after N frames (a whole number, 1 or more)\n"
           "  --data-dir D  saved data, caches and pictures under D (created if missing)\n"
           "  --editor      run as the editor stand-in (keyboard steering)\n"
           "  --assets-dir D  asset files from the existing folder D instead of the build's\n"
           "  --shot FILE   save the last frame as a picture (.png, or .jpg/.jpeg for JPG)\n"
           "  --script FILE play the steps of FILE on the virtual clock, then end (exit 1 at a failed step)\n"
           "  --installed ID  the phone reports the app with package id ID as installed (repeatable)\n"
           "  --test-scene NAME  open the developer test scene NAME instead of the splash (an unknown name\n"
           "                lists them)\n";
}

OptionsResult ParseOptions(int argc, const char* const* argv, RunOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return OptionsResult::Help;
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--editor") {
            options.editor = true;
            continue;
        }
        const bool takesValue =
            arg == "--frames" || arg == "--data-dir" || arg == "--assets-dir" || arg == "--shot" || arg == "--script" ||
            arg == "--installed" || arg == "--test-scene";
        if (!takesValue) {
            error = "unknown argument " + arg;
            return OptionsResult::Bad;
        }
        // A flag right after another is a forgotten value, not a file named "--headless".
        if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
            error = arg + " needs a value";
            return OptionsResult::Bad;
        }
        const std::string value = argv[++i];
        std::string wrong;
        // An empty folder, file or scene name in RunOptions means the default, so an empty value
        // would otherwise pass silently as if the flag were not given.
        if (value.empty())
            wrong = "is empty";
        else if (arg == "--frames") {
            if (!PositiveInt(value, options.frames)) wrong = "is not a whole number of frames, 1 or more";
        } else if (arg == "--data-dir") {
            wrong = CheckFolder(value, false);
            options.dataDir = value;
        } else if (arg == "--assets-dir") {
            wrong = CheckFolder(value, true);
            options.assetsDir = value;
        } else if (arg == "--shot") {
            wrong = CheckShot(value);
            options.shotPath = value;
        } else if (arg == "--installed") {
            options.installedPackages.push_back(value);
        } else if (arg == "--test-scene") {
            options.testScene = value;
        } else {
            // Only --script is left here: a new flag added to takesValue without a branch of its
            // own would have its value taken as a script path.
            wrong = CheckScript(value);
            options.scriptPath = value;
        }
        if (!wrong.empty()) {
            // For example: --frames "0" is not a whole number of frames, 1 or more.
            error = arg + " \"" + value + "\" " + wrong;
            return OptionsResult::Bad;
        }
    }
    return OptionsResult::Run;
}

}  // namespace app
