#pragma once
// Developer test components shipped with the camera scenes: they only write log lines or hold
// values.
#include <vector>

#include "engine/core/Core.h"

class Test01_v2 : public engine::Component {
    ENGINE_COMPONENT(Test01_v2, engine::Component)
public:
    void UpadateAi();  // logs "Test01_v2UpadateAi"
};

class Test02_v2 : public engine::Component {
    ENGINE_COMPONENT(Test02_v2, engine::Component)
public:
    void UpadateAi();  // logs "Test02_v2UpadateAi"
};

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

// Counts 5 seconds down a frame at a time, then logs "afagggggggggggggggg".
class Test05 : public engine::Component {
    ENGINE_COMPONENT(Test05, engine::Component)
protected:
    void Start() override;

private:
    engine::Task CountDown();
};

class MapsCtrl : public engine::Component {
    ENGINE_COMPONENT(MapsCtrl, engine::Component)
public:
    std::vector<engine::Vector3> localPosition;
    std::vector<engine::Vector3> localScale;
    std::vector<engine::Vector3> localAngle;
};
