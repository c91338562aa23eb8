// The game executable: runs the build list from index 0.
//   cityworks [--headless] [--frames N] [--data-dir DIR] [--editor] [--assets-dir DIR] [--shot FILE]
//             [--script FILE]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameRun.h"

namespace {
void Usage() {
    std::fprintf(stderr,
                 "usage: cityworks [--headless] [--frames N] [--data-dir DIR] [--editor] [--assets-dir DIR] [--shot FILE]\n"
                 "                 [--script FILE]\n"
                 "  --headless    virtual clock, no waiting between frames\n"
                 "  --frames N    stop after N frames\n"
                 "  --data-dir D  saved data, caches and pictures under D\n"
                 "  --editor      run as the editor stand-in (keyboard steering)\n"
                 "  --assets-dir D  asset files from D instead of the build's\n"
                 "  --shot FILE   save the last frame as a picture (PNG, or JPG by extension)\n"
                 "  --script FILE play the steps of FILE on the virtual clock, then end (exit 1 at a failed step)\n");
}
}  // namespace

int main(int argc, char** argv) {
    app::RunOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--headless") options.headless = true;
        else if (arg == "--frames") options.frames = std::atoi(value());
        else if (arg == "--data-dir") options.dataDir = value();
        else if (arg == "--editor") options.editor = true;
        else if (arg == "--assets-dir") options.assetsDir = value();
        else if (arg == "--shot") options.shotPath = value();
        else if (arg == "--script") options.scriptPath = value();
        else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "cityworks: unknown argument %s\n", arg.c_str());
            Usage();
            return 2;
        }
    }
    return app::Run(options);
}
