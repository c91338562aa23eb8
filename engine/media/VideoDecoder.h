#pragma once
// Reads a local video file through the system's FFmpeg libraries: its picture size, frame rate
// and frame count, its pictures one after another as RGBA rows from the bottom (the layout of
// Texture2D), a rewind to the start, and its first audio track decoded whole into stereo floats.
// Only files are opened: network and other protocols are refused before anything is read, and a
// picture larger than kMaxSide on a side is refused too.
//
// Thread: one decoder belongs to one thread at a time (the video player's worker).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Color.h"

namespace engine {

struct VideoStreamInfo {
    int width = 0, height = 0;
    double frameRate = 0;  // frames per second
    uint64_t frameCount = 0;
    int audioTrackCount = 0;
};

struct VideoPicture {
    std::vector<Color32> pixels;  // width × height, rows from the bottom
    double time = 0;              // seconds from the start of the file
    long index = 0;               // 0-based frame number
};

class VideoDecoder {
public:
    static constexpr int kMaxSide = 4096;

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // A file path, or a file URL ("file:///abs" and "file:////abs" alike). False and the reason in
    // error when it cannot be opened, has no video stream or no decoder for it.
    bool Open(const std::string& location, std::string& error);
    const VideoStreamInfo& info() const { return info_; }
    // The next picture; false at the end of the file or on a decoding error (error set then).
    bool Next(VideoPicture& out, std::string& error);
    // Back to the first picture.
    bool Rewind();
    // Sound held in memory at most (a promotion clip is far shorter).
    static constexpr double kMaxSoundSeconds = 120;
    // The first audio track as interleaved stereo at sampleRate, up to maxSeconds (error says so
    // when the track was longer); empty without one. A set `cancel` ends it between packets.
    std::vector<float> DecodeAudio(int sampleRate, std::string& error, const std::atomic<bool>* cancel = nullptr,
                                   double maxSeconds = kMaxSoundSeconds);

    // The file path a location names: "file://" dropped, and extra leading slashes folded into
    // one, so that "file:///" put in front of an absolute path still names it. Other schemes
    // ("https://", "rtmp://") give "".
    static std::string FilePathOf(const std::string& location);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    VideoStreamInfo info_;
};

}  // namespace engine
