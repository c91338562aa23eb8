#pragma once
// Developer test component of the camera scenes: logs a value set through a reference on its
// first frame, and round-trips a few bytes through a file when asked.
#include <string>

#include "engine/core/Core.h"

class Test03_v2 : public engine::Component {
    ENGINE_COMPONENT(Test03_v2, engine::Component)
public:
    // Sets value to 10 and logs it.
    void Test02(int& value);
    // Writes 256 bytes (int 100 at 0, float 2.34 at 4, in this machine's byte order) to a test
    // file in the game's data folder, reads it back and logs both numbers.
    void IOTest();
    static std::string TestFilePath();

protected:
    void Start() override;
};
