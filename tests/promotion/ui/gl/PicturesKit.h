#pragma once
// What the promotion pictures tests share: flat PNG media for the local server, a pixel of the
// drawn frame, and a kept picture (in PROMOTION_SHOTS_DIR when set, else the test's folder).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Math.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/PixelReadback.h"
#include "engine/media/ScreenCapture.h"

namespace promotion_pictures {

inline std::string FlatPng(int w, int h, std::array<uint8_t, 3> colour) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = colour[0], px[i + 1] = colour[1], px[i + 2] = colour[2];
    auto bytes = engine::ImageCodec::EncodePNG(w, h, 4, px.data());
    return std::string(bytes.begin(), bytes.end());
}

// A promoted game whose icon the local server serves as "icon_<id>.png".
inline std::string IconGameJson(const std::string& id, const std::string& name, const std::string& rating,
                                const std::string& ratingCount, const std::string& installs) {
    return R"({"game_id":")" + id + R"(","name":")" + name + R"(","url":"market://details?id=com.)" + id +
           R"(","rating_value":)" + rating + R"(,"rating_count":")" + ratingCount + R"(","install":")" + installs +
           R"(","resources":[{"resource_id":"icon_)" + id + R"(","resource_type":0,"name":"icon_)" + id +
           R"(.png","url":"{base}/media/icon_)" + id + R"(.png"}]})";
}

inline engine::Color32 PixelAt(engine::Vector2 p) {
    std::vector<engine::Color32> px;
    engine::PixelReadback::Read(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1, px);
    return px.at(0);
}

inline void Keep(const std::string& testDir, const std::string& file) {
    const char* dir = std::getenv("PROMOTION_SHOTS_DIR");
    const std::string path = (dir && *dir) ? std::string(dir) + "/" + file : testDir + "/" + file;
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace promotion_pictures
