// The game executable: runs the build list from index 0.
//   cityworks [--headless] [--frames N] [--data-dir DIR] [--editor] [--assets-dir DIR] [--shot FILE]
//             [--script FILE] [--installed ID]... [--test-scene NAME]
// The game quitting (its exit dialog's Yes) ends the run with 0.
// A bad flag or value prints what was wrong and the usage, and exits 2.
#include <cstdio>
#include <string>

#include "app/GameRun.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    app::RunOptions options;
    std::string error;
    switch (app::ParseOptions(argc, argv, options, error)) {
        case app::OptionsResult::Help:
            std::fputs(app::UsageText(), stderr);
            return 0;
        case app::OptionsResult::Bad:
            std::fprintf(stderr, "cityworks: %s\n", error.c_str());
            std::fputs(app::UsageText(), stderr);
            return 2;
        case app::OptionsResult::Run:
            break;
    }
    return app::Run(options);
}
