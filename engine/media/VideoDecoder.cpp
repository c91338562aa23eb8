/*
 * Delivers the pictures of a local video file one at a time as RGBA, and decodes its sound
 * separately in a single call. Open builds a complete state object and keeps it only when every
 * check has passed, so the other calls find either a ready decoder or none. Next alternates
 * between asking the codec for a picture and feeding it packets, and Rewind puts that cycle back
 * to the start. DecodeAudio takes just the path and the audio stream's index from that state and
 * opens the file a second time.
 */
#include "engine/media/VideoDecoder.h"

#include <cmath>
#include <cstring>
#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/media/AvErrorText.h"

namespace engine {

// Owns the FFmpeg objects of one open file. The free calls accept null, so an Impl abandoned
// halfway through Open releases just what it had.
struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int videoStream = -1;
    // The first audio stream of the file, or -1 when it has none.
    int audioStream = -1;
    bool drained = false;  // the decoder was given the end of the file
    // Number of the next picture; its time is worked out from this when the file gives no
    // timestamp.
    long nextIndex = 0;
    std::string path;

    ~Impl() {
        sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avformat_close_input(&format);
    }
};

// Defined here, where Impl is a complete type, as destroying it requires.
VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

std::string VideoDecoder::FilePathOf(const std::string& location) {
    std::string p = location;
    if (p.rfind("file://", 0) == 0) {
        p = p.substr(7);
    } else if (p.find("://") != std::string::npos) {
        return "";
    }
    size_t slashes = 0;
    while (slashes < p.size() && p[slashes] == '/') ++slashes;
    if (slashes > 1) p = p.substr(slashes - 1);
    return p;
}

bool VideoDecoder::Open(const std::string& location, std::string& error) {
    // The previous file is closed first, so after a failed Open nothing is open and info_ is
    // empty.
    impl_.reset();
    info_ = {};
    const std::string path = FilePathOf(location);
    if (path.empty()) {
        error = location.empty() ? "no location" : "only local files are played";
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no such file";
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    AVDictionary* options = nullptr;
    // Limits FFmpeg to its file protocol, also for inputs that a playlist names inside itself.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int rc = avformat_open_input(&impl->format, path.c_str(), nullptr, &options);
    // Options that were not used stay in the dictionary, which is still ours to free. When opening
    // fails, FFmpeg has already freed the context and set the pointer to null.
    av_dict_free(&options);
    if (rc < 0) {
        error = "cannot open: " + AvErrorText(rc);
        return false;
    }
    if ((rc = avformat_find_stream_info(impl->format, nullptr)) < 0) {
        error = "cannot read the streams: " + AvErrorText(rc);
        return false;
    }
    const AVCodec* codec = nullptr;
    impl->videoStream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (impl->videoStream < 0 || !codec) {
        error = "no video stream";
        return false;
    }
    AVStream* stream = impl->format->streams[impl->videoStream];
    impl->video = avcodec_alloc_context3(codec);
    if (!impl->video || avcodec_parameters_to_context(impl->video, stream->codecpar) < 0) {
        error = "cannot set up the decoder";
        return false;
    }
    if ((rc = avcodec_open2(impl->video, codec, nullptr)) < 0) {
        error = "cannot open the decoder: " + AvErrorText(rc);
        return false;
    }
    const int w = impl->video->width, h = impl->video->height;
    // Checked before Next sizes its pixel buffer from these two numbers.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "picture size out of range: " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    impl->frame = av_frame_alloc();
    impl->packet = av_packet_alloc();
    if (!impl->frame || !impl->packet) {
        error = "out of memory";
        return false;
    }
    // Nothing from here on can return an error, so info_ is never left half filled by a failed
    // Open.
    info_.width = w;
    info_.height = h;
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    info_.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    // Goes from the container's own count to estimates from the stream's and then the file's
    // duration. A duration of 25600 in a 1/12800 time base is 2 s, which at 25 frames per second
    // makes 50 frames.
    if (stream->nb_frames > 0) {
        info_.frameCount = static_cast<uint64_t>(stream->nb_frames);
    } else if (stream->duration > 0) {
        info_.frameCount = static_cast<uint64_t>(std::llround(stream->duration * av_q2d(stream->time_base) * info_.frameRate));
    } else if (impl->format->duration > 0) {
        info_.frameCount = static_cast<uint64_t>(std::llround(impl->format->duration / double(AV_TIME_BASE) * info_.frameRate));
    }
    for (unsigned i = 0; i < impl->format->nb_streams; ++i)
        if (impl->format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            if (impl->audioStream < 0) impl->audioStream = static_cast<int>(i);
            ++info_.audioTrackCount;
        }
    impl_ = std::move(impl);
    return true;
}

// False means the end, a failure or no open file. Only a failure writes to error, so a caller must
// clear it beforehand to tell them apart.
bool VideoDecoder::Next(VideoPicture& out, std::string& error) {
    if (!impl_) return false;
    Impl& d = *impl_;
    // A frame is asked for before a packet is read, since one packet may give no picture or leave
    // several waiting.
    for (;;) {
        int rc = avcodec_receive_frame(d.video, d.frame);
        if (rc == 0) break;
        if (rc == AVERROR_EOF) return false;
        if (rc != AVERROR(EAGAIN)) {
            error = "decoding failed: " + AvErrorText(rc);
            return false;
        }
        if (d.drained) return false;
        rc = av_read_frame(d.format, d.packet);
        if (rc < 0) {
            // The null packet starts draining: pictures the codec held back for reordering still
            // come out, and then AVERROR_EOF ends the loop. A read error is treated like the end
            // of the file.
            d.drained = true;
            avcodec_send_packet(d.video, nullptr);
            continue;
        }
        if (d.packet->stream_index == d.videoStream) avcodec_send_packet(d.video, d.packet);
        av_packet_unref(d.packet);
    }
    const int w = info_.width, h = info_.height;
    // The converter is rebuilt only when the frame's size or format changes. Frames that change
    // size midway are scaled to the size found by Open.
    d.scale = sws_getCachedContext(d.scale, d.frame->width, d.frame->height, static_cast<AVPixelFormat>(d.frame->format),
                                   w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scale) {
        av_frame_unref(d.frame);
        error = "no conversion to RGBA";
        return false;
    }
    out.pixels.resize(static_cast<size_t>(w) * h);
    // Written bottom row first: the last row of the picture goes to the start of the buffer.
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(out.pixels.data()) + static_cast<size_t>(h - 1) * w * 4, nullptr,
                       nullptr, nullptr};
    // The negative stride moves each following row towards the start: with w = 4 and h = 3, rows
    // go to bytes 32, 16 and 0.
    int dstStride[4] = {-w * 4, 0, 0, 0};
    sws_scale(d.scale, d.frame->data, d.frame->linesize, 0, d.frame->height, dst, dstStride);
    AVStream* stream = d.format->streams[d.videoStream];
    const int64_t pts = d.frame->best_effort_timestamp;
    const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    out.index = d.nextIndex++;
    // Time counts from the stream's start: pts 1536 with start 1024 in a 1/10240 time base is 0.05
    // s. Without a timestamp, picture 5 at 25 frames per second is placed at 0.2 s.
    out.time = pts == AV_NOPTS_VALUE ? out.index / info_.frameRate : (pts - start) * av_q2d(stream->time_base);
    av_frame_unref(d.frame);
    return true;
}

bool VideoDecoder::Rewind() {
    if (!impl_) return false;
    Impl& d = *impl_;
    if (av_seek_frame(d.format, d.videoStream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(d.format, -1, INT64_MIN, 0, 0, 0) < 0)
        return false;
    // Must follow the seek: the codec may still hold pictures from the old position, and once
    // drained it takes no packets until it is flushed.
    avcodec_flush_buffers(d.video);
    d.drained = false;
    d.nextIndex = 0;
    return true;
}

// Gives interleaved stereo floats at sampleRate. The list is empty when there is no sound, and
// holds what was decoded so far when cancelled.
std::vector<float> VideoDecoder::DecodeAudio(int sampleRate, std::string& error, const std::atomic<bool>* cancel,
                                             double maxSeconds) {
    std::vector<float> out;
    if (!impl_ || impl_->audioStream < 0) return out;
    // A format context of its own, so the pictures' read position is left alone.
    AVFormatContext* format = nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int rc = avformat_open_input(&format, impl_->path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0 || avformat_find_stream_info(format, nullptr) < 0) {
        avformat_close_input(&format);
        error = "cannot open the sound";
        return out;
    }
    const int index = impl_->audioStream;
    AVStream* stream = format->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* ctx = codec ? avcodec_alloc_context3(codec) : nullptr;
    SwrContext* swr = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // Stops at the first failure, so the later calls are not reached with a null context.
    bool ok = ctx && frame && packet && avcodec_parameters_to_context(ctx, stream->codecpar) >= 0 &&
              avcodec_open2(ctx, codec, nullptr) >= 0;
    if (ok)
        ok = swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, sampleRate, &ctx->ch_layout, ctx->sample_fmt,
                                 ctx->sample_rate, 0, nullptr) >= 0 &&
             swr_init(swr) >= 0;
    if (!ok) error = "no decoder for the sound";
    // Two floats per moment: 10 s at 48000 allows 960000. A negative limit counts as zero.
    const size_t maxFloats = static_cast<size_t>(std::max(0.0, maxSeconds) * sampleRate) * 2;
    bool full = false;
    auto drain = [&] {
        while (!full && avcodec_receive_frame(ctx, frame) == 0) {
            // An upper bound that includes samples waiting in the resampler. The list grows to it,
            // then is cut to the n pairs really written.
            const int cap = swr_get_out_samples(swr, frame->nb_samples);
            if (cap > 0) {
                const size_t at = out.size();
                out.resize(at + static_cast<size_t>(cap) * 2);
                uint8_t* dst = reinterpret_cast<uint8_t*>(out.data() + at);
                const int n = swr_convert(swr, &dst, cap, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
                out.resize(at + static_cast<size_t>(std::max(0, n)) * 2);
            }
            av_frame_unref(frame);
            if (out.size() >= maxFloats) {
                out.resize(maxFloats);
                full = true;
                error = "the sound is cut at " + std::to_string(static_cast<int>(maxSeconds)) + " s";
            }
        }
    };
    // Looked at between packets; nothing else read here depends on the flag, so relaxed order is
    // enough.
    auto cancelled = [&] { return cancel && cancel->load(std::memory_order_relaxed); };
    while (ok && !full && !cancelled() && av_read_frame(format, packet) >= 0) {
        // Emptying the codec after each packet keeps it ready to accept the next one.
        if (packet->stream_index == index && avcodec_send_packet(ctx, packet) >= 0) drain();
        av_packet_unref(packet);
    }
    if (ok && !full && !cancelled()) {
        // Brings out the last frames the codec still holds; pointless once the limit is reached or
        // the caller has cancelled.
        avcodec_send_packet(ctx, nullptr);
        drain();
    }
    // Also reached when the setup failed, which works because these calls accept null.
    swr_free(&swr);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
    avformat_close_input(&format);
    return out;
}

}  // namespace engine
