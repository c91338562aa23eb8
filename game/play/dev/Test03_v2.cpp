/*
 * Exercises a reference parameter and binary file access. Start passes a local to Test02 and logs
 * it again to show the change reached the caller, while IOTest is registered to be called by name
 * and writes, rereads and logs two numbers.
 */
#include "game/play/dev/Test03_v2.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Text.h"

ENGINE_REGISTER(Test03_v2) { t.Method("IOTest", &Test03_v2::IOTest); }

using namespace engine;

void Test03_v2::Start() {
    int value = 0;
    Test02(value);
    Log::Info(std::to_string(value), this);
}

void Test03_v2::Test02(int& value) {
    value = 10;
    Log::Info(std::to_string(value), this);
}

std::string Test03_v2::TestFilePath() {
    return (std::filesystem::path(App::persistentDataPath()) / "Test03_v2.bytes").string();
}

void Test03_v2::IOTest() {
    unsigned char buffer[256] = {};
    int32_t number = 100;
    float fraction = 2.34f;
    std::memcpy(buffer, &number, sizeof number);
    std::memcpy(buffer + 4, &fraction, sizeof fraction);
    std::string path = TestFilePath();
    {
        // The inner scope closes the stream, flushing its buffer, before the file is opened for
        // reading.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(buffer), sizeof buffer);
        if (!out) {
            Log::Error("IOTest: cannot write " + path, this);
            return;
        }
    }
    if (!std::filesystem::exists(path)) return;
    // Zero-filled, so bytes that a short read does not deliver stay 0.
    unsigned char back[256] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(back), sizeof back);
    int32_t n = 0;
    float f = 0;
    std::memcpy(&n, back, sizeof n);
    std::memcpy(&f, back + 4, sizeof f);
    Log::Info(std::to_string(n), this);
    Log::Info(text::Float(f), this);
}
