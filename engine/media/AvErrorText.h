#pragma once
// The FFmpeg libraries' text for an error code. Linking this in also turns the libraries' own
// console lines off: failures reach our log through the callers.
#include <string>

namespace engine {

std::string AvErrorText(int code);

}  // namespace engine
