#pragma once
// Writes small video files through the same FFmpeg libraries the player reads with: MPEG-4
// pictures in an MP4 file, each frame one flat colour (FrameColor) under a white band over its
// top quarter (so a picture turned upside down shows it), with an optional AAC tone. Tests make
// their clips with it instead of shipping binary files.
#include <string>

#include "engine/core/math/Color.h"

namespace engine {

struct VideoClipShape {
    int width = 64, height = 36;  // even sides (the picture is 4:2:0)
    int frames = 10;
    int frameRate = 10;
    bool withSound = false;  // a 440 Hz tone over the whole clip
};

class VideoClipWriter {
public:
    // False and the reason in error when the file cannot be written.
    static bool Write(const std::string& path, const VideoClipShape& clip, std::string& error);
    // The colour of frame i: far apart from its neighbours, so a decoded frame tells its number.
    static Color32 FrameColor(int index);
};

}  // namespace engine
