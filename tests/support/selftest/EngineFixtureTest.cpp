// The fixture fails a test on log lines that mean it ran something other than it meant to,
// unless the test says it expects them.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "engine/core/Core.h"
#include "tests/support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;

class Throws : public engine::Component {
    ENGINE_COMPONENT(Throws, engine::Component)
protected:
    void Update() override { throw std::runtime_error("boom"); }
};
ENGINE_REGISTER(Throws) {}  // it only throws

// One scene naming a type nobody registered.
const std::string& AssetsDir() {
    static testing_support::TempDir dir;
    static bool written = [] {
        fs::create_directories(fs::path(dir.path()) / "scenes");
        std::ofstream(fs::path(dir.path()) / "build.json") << R"({"scenes": ["Odd"]})";
        std::ofstream(fs::path(dir.path()) / "scenes" / "Odd.json")
            << R"({"objects": [{"name": "odd", "components": [{"$type": "NoSuchType"}]}]})";
        return true;
    }();
    (void)written;
    return dir.path();
}

// A whole test under the fixture, from set-up to the fixture's end, as the runner does it.
class Probe : public testing_support::EngineFixture {
public:
    using Body = std::function<void(Probe&)>;
    static void Run(Body body) {
        Probe p(std::move(body));
        p.SetUp();
        p.TestBody();
        p.TearDown();
    }
    using EngineFixture::ExpectLogLine;
    using EngineFixture::LoadScene;
    using EngineFixture::log;
    using EngineFixture::StepFrames;

private:
    explicit Probe(Body body)
        : EngineFixture({.openPrefs = false, .assetsRoot = AssetsDir()}), body_(std::move(body)) {}
    void TestBody() override { body_(*this); }
    Body body_;
};

void LoadOdd(Probe& p) { EXPECT_TRUE(p.LoadScene("Odd")); }
void ThrowInUpdate(Probe& p) {
    engine::SceneObject::Create("bad")->AddComponent<Throws>();
    p.StepFrames(1);
}

TEST(EngineFixtureTest, UnexpectedLinesFailTheTest) {
    EXPECT_NONFATAL_FAILURE(Probe::Run(LoadOdd), "unexpected log line: Unknown component type \"NoSuchType\"");
    EXPECT_NONFATAL_FAILURE(Probe::Run(ThrowInUpdate), "unexpected log line: Exception in Update of Throws");
    // Clearing the test's own capture does not hide them.
    EXPECT_NONFATAL_FAILURE(Probe::Run([](Probe& p) {
                                ThrowInUpdate(p);
                                p.log.Clear();
                            }),
                            "unexpected log line: Exception in Update of Throws");
}

TEST(EngineFixtureTest, ExpectedLinesPassAndMustCome) {
    Probe::Run([](Probe& p) {
        p.ExpectLogLine("Unknown component type \"NoSuchType\"");
        LoadOdd(p);
    });
    Probe::Run([](Probe& p) {
        p.ExpectLogLine("Exception in Update of Throws");
        ThrowInUpdate(p);
    });
    // Expecting one line allows only that one.
    EXPECT_NONFATAL_FAILURE(Probe::Run([](Probe& p) {
                                p.ExpectLogLine("Exception in Update of Throws");
                                ThrowInUpdate(p);
                                LoadOdd(p);
                            }),
                            "unexpected log line: Unknown component type");
    EXPECT_NONFATAL_FAILURE(Probe::Run([](Probe& p) {
                                p.ExpectLogLine("Exception in Update of Throws");
                                p.StepFrames(1);
                            }),
                            "expected a log line containing \"Exception in Update of Throws\", none came");
}

}  // namespace
