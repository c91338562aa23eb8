#pragma once
// The command line of the game executable, read into RunOptions with every value checked.
#include <string>

#include "app/GameRun.h"

namespace app {

enum class OptionsResult { Run, Help, Bad };

// Reads argv[1..argc) into `options`. Bad: `error` says which flag and what was wrong with its
// value (a number that is not a positive whole number, a folder that is not one, a script that is
// not a readable file...).
OptionsResult ParseOptions(int argc, const char* const* argv, RunOptions& options, std::string& error);

// The usage text, one flag a line.
const char* UsageText();

}  // namespace app
