/*
 * Builds an MP4 from generated pictures and, if asked, a generated tone. The encoders are opened
 * first, then the file and its header; after that come all the pictures, all the sound and last
 * the trailer. Each encoder is sent a null frame at its end, so that the packets it still holds
 * are written before the trailer. An early return releases what was set up so far through the
 * guard and the stream destructors.
 */
#include "engine/media/VideoClipWriter.h"

#include <cmath>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "engine/media/AvErrorText.h"

namespace engine {

namespace {

// Owns the codec context and the frame; the AVStream belongs to the format context and is not
// freed here. Both free calls accept null, so an unused sound stream needs no special case.
struct Stream {
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    ~Stream() {
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }
};

// Sends one frame (or the end, for null) and writes every packet the encoder gives back.
bool Encode(AVFormatContext* out, Stream& s, AVFrame* frame, std::string& error) {
    int rc = avcodec_send_frame(s.codec, frame);
    if (rc < 0) {
        error = "encoding failed: " + AvErrorText(rc);
        return false;
    }
    AVPacket* packet = av_packet_alloc();
    // One frame sent may give no packet or several, since the encoder can hold pictures back.
    while ((rc = avcodec_receive_packet(s.codec, packet)) == 0) {
        // The encoder counts in its own time base, but the container may pick another when the
        // header is written. If it picked 1/10240, for instance, pts 3 at 1/10 would become 3072.
        av_packet_rescale_ts(packet, s.codec->time_base, s.stream->time_base);
        packet->stream_index = s.stream->index;
        if (av_interleaved_write_frame(out, packet) < 0) {
            av_packet_free(&packet);
            error = "cannot write a packet";
            return false;
        }
    }
    av_packet_free(&packet);
    // EAGAIN means the encoder wants another frame and EOF that the flush is complete; both are
    // normal ends of the loop.
    return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF;
}
}  // namespace

Color32 VideoClipWriter::FrameColor(int index) {
    static const Color32 k[] = {{220, 40, 40, 255},  {40, 200, 60, 255},   {40, 70, 220, 255},
                                {230, 210, 40, 255}, {40, 200, 210, 255}, {210, 50, 200, 255}};
    // The second remainder brings negative indices into 0..5: -1 % 6 is -1, and (-1 + 6) % 6 is 5.
    // Colours repeat after six frames.
    return k[((index % 6) + 6) % 6];
}

bool VideoClipWriter::Write(const std::string& path, const VideoClipShape& clip, std::string& error) {
    // frameRate becomes a denominator in the time base and a divisor in the sound length, so zero
    // must be stopped here.
    if (clip.width < 2 || clip.height < 2 || clip.width % 2 || clip.height % 2 || clip.frames < 1 || clip.frameRate < 1) {
        error = "bad clip size";
        return false;
    }
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, "mp4", path.c_str()) < 0 || !out) {
        error = "no MP4 writer";
        return false;
    }
    // Declared before the two streams, so it runs after their destructors. pb stays null until
    // avio_open, and then the file must be closed before the context that points to it is freed.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> guard(out, [](AVFormatContext* f) {
        if (f->pb) avio_closep(&f->pb);
        avformat_free_context(f);
    });

    Stream video;
    const AVCodec* vcodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!vcodec) {
        error = "no MPEG-4 encoder";
        return false;
    }
    video.stream = avformat_new_stream(out, nullptr);
    video.codec = avcodec_alloc_context3(vcodec);
    video.codec->width = clip.width;
    video.codec->height = clip.height;
    // One tick is one frame, so frame i simply gets pts i.
    video.codec->time_base = AVRational{1, clip.frameRate};
    video.codec->framerate = AVRational{clip.frameRate, 1};
    video.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    video.codec->gop_size = 5;
    video.codec->bit_rate = 400000;
    // MP4 keeps the codec's setup data in the file's header instead of in the packets, and the
    // encoder must be told before it is opened.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) video.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(video.codec, vcodec, nullptr);
    if (rc < 0) {
        error = "cannot open the MPEG-4 encoder: " + AvErrorText(rc);
        return false;
    }
    // Has to follow avcodec_open2, which produces the setup data copied here for the header.
    avcodec_parameters_from_context(video.stream->codecpar, video.codec);
    video.stream->time_base = video.codec->time_base;
    video.stream->avg_frame_rate = video.codec->framerate;

    Stream sound;
    if (clip.withSound) {
        const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!acodec) {
            error = "no AAC encoder";
            return false;
        }
        sound.stream = avformat_new_stream(out, nullptr);
        sound.codec = avcodec_alloc_context3(acodec);
        // Planar float: each channel has its own plane, which is why the tone is written to
        // data[0] and data[1] separately.
        sound.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        sound.codec->sample_rate = 44100;
        sound.codec->bit_rate = 64000;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        av_channel_layout_copy(&sound.codec->ch_layout, &stereo);
        sound.codec->time_base = AVRational{1, 44100};
        if (out->oformat->flags & AVFMT_GLOBALHEADER) sound.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((rc = avcodec_open2(sound.codec, acodec, nullptr)) < 0) {
            error = "cannot open the AAC encoder: " + AvErrorText(rc);
            return false;
        }
        avcodec_parameters_from_context(sound.stream->codecpar, sound.codec);
        sound.stream->time_base = sound.codec->time_base;
    }

    // Opened after the encoders, so a missing encoder or a refused setting creates no file.
    if ((rc = avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) {
        error = "cannot create the file: " + AvErrorText(rc);
        return false;
    }
    if ((rc = avformat_write_header(out, nullptr)) < 0) {
        error = "cannot write the header: " + AvErrorText(rc);
        return false;
    }

    video.frame = av_frame_alloc();
    video.frame->format = AV_PIX_FMT_YUV420P;
    video.frame->width = clip.width;
    video.frame->height = clip.height;
    // The buffer is sized from the format, width and height, so those must be set before this
    // call.
    av_frame_get_buffer(video.frame, 0);
    SwsContext* sws = sws_getContext(clip.width, clip.height, AV_PIX_FMT_RGBA, clip.width, clip.height,
                                     AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    std::vector<uint8_t> rgba(static_cast<size_t>(clip.width) * clip.height * 4);
    bool ok = sws != nullptr;
    for (int i = 0; ok && i < clip.frames; ++i) {
        const Color32 c = FrameColor(i);
        // At the default 64 x 36 the band is 9 rows of 256 bytes, so offsets below 2304 are white.
        const size_t band = static_cast<size_t>(clip.width) * 4 * (clip.height / 4);  // first rows: the top
        for (size_t p = 0; p < rgba.size(); p += 4) {
            const Color32 px = p < band ? Color32{255, 255, 255, 255} : c;
            rgba[p] = px.r, rgba[p + 1] = px.g, rgba[p + 2] = px.b, rgba[p + 3] = 255;
        }
        // The encoder may still refer to the previous picture's buffer; in that case the frame
        // gets a new one, and the earlier picture is not overwritten.
        av_frame_make_writable(video.frame);
        const uint8_t* src[1] = {rgba.data()};
        const int srcStride[1] = {clip.width * 4};
        sws_scale(sws, src, srcStride, 0, clip.height, video.frame->data, video.frame->linesize);
        video.frame->pts = i;
        ok = Encode(out, video, video.frame, error);
    }
    sws_freeContext(sws);
    ok = ok && Encode(out, video, nullptr, error);

    if (ok && clip.withSound) {
        // The encoder takes blocks of the size it reports once opened; 1024 is used when it
        // reports none.
        const int frameSize = sound.codec->frame_size > 0 ? sound.codec->frame_size : 1024;
        // 10 frames at 10 per second need 44100 samples. In blocks of 1024 the loop runs 44 times
        // and sends 45056, so the tone ends slightly after the pictures.
        const long total = static_cast<long>(44100.0 * clip.frames / clip.frameRate);
        sound.frame = av_frame_alloc();
        sound.frame->format = AV_SAMPLE_FMT_FLTP;
        sound.frame->sample_rate = 44100;
        av_channel_layout_copy(&sound.frame->ch_layout, &sound.codec->ch_layout);
        sound.frame->nb_samples = frameSize;
        av_frame_get_buffer(sound.frame, 0);
        for (long at = 0; ok && at < total; at += frameSize) {
            av_frame_make_writable(sound.frame);
            for (int ch = 0; ch < 2; ++ch) {
                float* samples = reinterpret_cast<float*>(sound.frame->data[ch]);
                for (int k = 0; k < frameSize; ++k)
                    samples[k] = 0.3f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(at + k) / 44100.0f);
            }
            // The time base is 1/44100, so the sample position serves as the pts. The sine uses
            // the same running position and therefore has no jump between blocks.
            sound.frame->pts = at;
            ok = Encode(out, sound, sound.frame, error);
        }
        ok = ok && Encode(out, sound, nullptr, error);
    }
    // Writes the MP4 sample index, without which players cannot read the file.
    if (ok && (rc = av_write_trailer(out)) < 0) {
        error = "cannot finish the file: " + AvErrorText(rc);
        ok = false;
    }
    return ok;
}

}  // namespace engine
