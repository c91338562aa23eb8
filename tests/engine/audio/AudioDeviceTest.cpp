// The SDL audio device of windowed runs, on a machine that may have no sound card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/AudioDevice.h"
#include "tests/support/EngineFixture.h"

using engine::Audio;
using engine::AudioDevice;

namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class DriverVariable {
public:
    // The old value is copied into a string before setenv runs, because setenv may invalidate the
    // pointer that getenv returned.
    explicit DriverVariable(const char* value) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", value, 1);
    }
    ~DriverVariable() {
        if (old_)
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty when the variable was unset before the test. The destructor then removes it, since
    // setting it to an empty string would leave it defined.
    std::optional<std::string> old_;
};

class AudioDeviceTest : public testing_support::EngineFixture {
protected:
    AudioDeviceTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
};

}  // namespace

TEST_F(AudioDeviceTest, ADriverThatOpensNothingFallsBackToTheDummyOne) {
    // Declared before the device, so it is in force when Open runs and is put back only after the
    // device has been destroyed.
    DriverVariable unknown("no-such-driver");
    std::string why;
    auto device = AudioDevice::Open({}, &why);
    ASSERT_TRUE(device) << why;
    EXPECT_EQ(device->driver(), "dummy");
    EXPECT_EQ(log.Count("the default driver opens no device"), 1);
    EXPECT_EQ(log.Count("Audio: device opened through SDL's \"dummy\" driver, 44100 Hz, 2 channels"), 1);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(AudioDeviceTest, PumpFeedsTheDeviceFromTheMixer) {
    DriverVariable dummy("dummy");
    auto device = AudioDevice::Open({.queueSeconds = 0.1f});
    ASSERT_TRUE(device);
    // Naming the dummy driver outright must open it directly, so the fallback message of the test
    // above may not appear.
    EXPECT_FALSE(log.Contains("the default driver opens no device"));
    auto& mixer = engine().GetSystem<engine::AudioSystem>()->mixer;
    Audio::PlaySound("click");  // 0.04 s: done within the first tenth of a second mixed
    Audio::PlayMusic("gameBgm");
    ASSERT_EQ(mixer.VoiceCount(), 2);
    device->Pump();
    EXPECT_EQ(mixer.VoiceCount(), 1) << "the cue was mixed to its end into the queue";
    EXPECT_GT(device->queuedFrames(), 0);
    // The limit follows from queueSeconds: 0.1 s × 44100 Hz = 4410 frames.
    EXPECT_LE(device->queuedFrames(), 4410) << "no more than the queue's length is mixed ahead";
    // No frame is stepped between the two calls, so the queue may still hold much of the first
    // fill. The second call may only top it up, not add another 4410 frames.
    device->Pump();
    EXPECT_LE(device->queuedFrames(), 4410);
}
