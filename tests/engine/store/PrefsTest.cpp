#include "engine/store/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sched.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::LogLine;
using engine::Prefs;

namespace {

// A fresh folder per test with the store open in it, and the error lines logged meanwhile.
class PrefsTest : public ::testing::Test {
protected:
    fs::path dir;
    std::vector<std::string> errors;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        sink_ = Log::AddSink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        });
        ASSERT_TRUE(Prefs::Open(dir.string()));
    }

    void TearDown() override {
        Prefs::Close();
        Log::RemoveSink(sink_);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void Reopen() {
        Prefs::Close();
        ASSERT_FALSE(Prefs::IsOpen());
        ASSERT_TRUE(Prefs::Open(dir.string()));
    }

    fs::path File(const char* suffix = "") const { return dir / (std::string("prefs.db") + suffix); }

private:
    int sink_ = 0;
};

struct Values {
    std::vector<int> ints{0, 1, -1, 24, INT_MAX, INT_MIN};
    std::vector<float> floats{0.0f,
                              -0.0f,
                              0.1f,
                              1.0f / 3.0f,
                              -3.5e30f,
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::infinity()};
    std::vector<std::string> strings{"",
                                     "True",
                                     "[{\"gameId\":\"a\",\"rewardValue\":3}]",
                                     "Stra\xc3\x9f"
                                     "e \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x9a\x9c",
                                     std::string("nul\0inside", 10),
                                     std::string(1 << 20, 'x')};

    void Write() const {
        for (size_t i = 0; i < ints.size(); ++i) Prefs::SetInt("int" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) Prefs::SetFloat("float" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < strings.size(); ++i) Prefs::SetString("string" + std::to_string(i), strings[i]);
    }

    void Check() const {
        for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(Prefs::GetInt("int" + std::to_string(i), 42), ints[i]) << i;
        for (size_t i = 0; i < floats.size(); ++i) {
            float got = Prefs::GetFloat("float" + std::to_string(i), 42.0f);
            EXPECT_EQ(got, floats[i]) << i;
            EXPECT_EQ(std::signbit(got), std::signbit(floats[i])) << i;
        }
        for (size_t i = 0; i < strings.size(); ++i)
            EXPECT_EQ(Prefs::GetString("string" + std::to_string(i), "default"), strings[i]) << i;
    }
};

TEST_F(PrefsTest, ValuesOfEachTypeRoundTripAndSurviveReopen) {
    Values values;
    values.Write();
    values.Check();
    Reopen();
    values.Check();
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, NanFloatReadsBackAsNan) {
    Prefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("f", 1.0f)));
    EXPECT_TRUE(Prefs::HasKey("f"));
}

TEST_F(PrefsTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(Prefs::GetInt("level"), 0);
    EXPECT_EQ(Prefs::GetInt("level", 1), 1);
    EXPECT_EQ(Prefs::GetFloat("SoundValue"), 0.0f);
    EXPECT_EQ(Prefs::GetFloat("SoundValue", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetString("Rateme_nowLevel"), "");
    EXPECT_EQ(Prefs::GetString("Rateme_nowLevel", "1,2"), "1,2");
    EXPECT_FALSE(Prefs::HasKey("level"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, ReadingAnotherTypeGivesTheDefault) {
    Prefs::SetInt("i", 12);
    Prefs::SetFloat("f", 12.0f);
    Prefs::SetString("s", "12");
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetString("f", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("s", -1.0f), -1.0f);
    for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(Prefs::HasKey(key)) << key;
}

TEST_F(PrefsTest, WritingAKeyAgainReplacesValueAndType) {
    Prefs::SetInt("k", 1);
    Prefs::SetInt("k", 2);
    EXPECT_EQ(Prefs::GetInt("k"), 2);
    Prefs::SetString("k", "now text");
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(Prefs::GetString("k"), "now text");
    Reopen();
    EXPECT_EQ(Prefs::GetString("k"), "now text");
}

TEST_F(PrefsTest, DeleteKeyRemovesOnlyThatKey) {
    Prefs::SetInt("Rateme_nowShowRateme", 2);
    Prefs::SetString("Rateme_nowLevel", "3");
    Prefs::DeleteKey("Rateme_nowShowRateme");
    Prefs::DeleteKey("never-written");
    EXPECT_FALSE(Prefs::HasKey("Rateme_nowShowRateme"));
    EXPECT_EQ(Prefs::GetInt("Rateme_nowShowRateme", -1), -1);
    EXPECT_EQ(Prefs::GetString("Rateme_nowLevel"), "3");
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("Rateme_nowShowRateme"));
    EXPECT_TRUE(Prefs::HasKey("Rateme_nowLevel"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    Values().Write();
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("int0"));
    EXPECT_FALSE(Prefs::HasKey("string5"));
    Prefs::SetInt("level", 3);
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("float2"));
    EXPECT_EQ(Prefs::GetInt("level"), 3);
    EXPECT_TRUE(errors.empty());
}

// Keys that would break or widen a query built from text, and keys that differ only in case,
// trailing space or normalisation: each must stay its own key.
TEST_F(PrefsTest, OddKeysAreKeptApartAndExact) {
    const std::vector<std::string> keys{"",
                                        "'",
                                        "\"",
                                        "''",
                                        "a;b",
                                        "'; DROP TABLE prefs; --",
                                        "x' OR '1'='1",
                                        "Robert'); DELETE FROM prefs;--",
                                        "%",
                                        "_",
                                        "*",
                                        "?1",
                                        "level",
                                        "Level",
                                        "level ",
                                        " level",
                                        "VersionAction (1.0:1)",
                                        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
                                        "\xe9\x8d\xb5",
                                        "\xf0\x9f\x9a\x9c",
                                        "e\xcc\x81",
                                        "\xc3\xa9",
                                        std::string("nul\0one", 7),
                                        std::string("nul\0two", 7)};
    for (size_t i = 0; i < keys.size(); ++i) Prefs::SetInt(keys[i], static_cast<int>(i) + 100);
    auto check = [&] {
        for (size_t i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Prefs::GetInt(keys[i], -1), static_cast<int>(i) + 100);
        }
        EXPECT_FALSE(Prefs::HasKey("levelx"));
        EXPECT_FALSE(Prefs::HasKey("nul"));
    };
    check();
    Prefs::DeleteKey("%");
    EXPECT_TRUE(Prefs::HasKey("_"));
    Prefs::SetInt("%", 100 + 8);
    Reopen();
    check();
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, ClosedStoreDropsWritesAndGivesDefaults) {
    Prefs::SetInt("level", 5);
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs::SetInt("level", 9);
    Prefs::SetFloat("SoundValue", 1.0f);
    Prefs::SetString("Display", "x");
    Prefs::DeleteKey("level");
    Prefs::DeleteAll();
    Prefs::Save();
    EXPECT_EQ(errors.size(), 6u);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("\"level\""), std::string::npos) << errors[0];
    EXPECT_EQ(Prefs::GetInt("level", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("SoundValue", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("Display", "d"), "d");
    EXPECT_FALSE(Prefs::HasKey("level"));
    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_EQ(Prefs::GetInt("level"), 5);
}

TEST_F(PrefsTest, OpenCreatesMissingFoldersAndSwitchesStores) {
    Prefs::SetInt("which", 1);
    fs::path other = dir / "a" / "b" / "c";
    ASSERT_TRUE(Prefs::Open(other.string()));
    EXPECT_TRUE(fs::exists(other / "prefs.db"));
    EXPECT_FALSE(Prefs::HasKey("which"));
    Prefs::SetInt("which", 2);
    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_EQ(Prefs::GetInt("which"), 1);
    ASSERT_TRUE(Prefs::Open(other.string()));
    EXPECT_EQ(Prefs::GetInt("which"), 2);
}

TEST_F(PrefsTest, FailedOpenLeavesNoStoreOpen) {
    Prefs::SetInt("level", 4);
    fs::path file = dir / "plain-file";
    std::ofstream(file) << "not a folder";
    fs::create_directory(dir / "dbdir");
    fs::create_directory(dir / "dbdir" / "prefs.db");
    for (const std::string& folder : {std::string(), file.string(), (dir / "dbdir").string()}) {
        SCOPED_TRACE(folder);
        errors.clear();
        EXPECT_FALSE(Prefs::Open(folder));
        EXPECT_FALSE(Prefs::IsOpen());
        EXPECT_FALSE(errors.empty());
        // The previous store was closed: the write goes nowhere.
        Prefs::SetInt("level", 99);
        EXPECT_EQ(Prefs::GetInt("level", -1), -1);
    }
    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_EQ(Prefs::GetInt("level"), 4);
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    Prefs::Close();
    const std::string garbage(4096, '\x5a');
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << garbage;
    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_FALSE(errors.empty());
    ASSERT_TRUE(fs::exists(File(".corrupt")));
    EXPECT_EQ(fs::file_size(File(".corrupt")), garbage.size());
    Prefs::SetInt("level", 2);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("level"), 2);
}

TEST_F(PrefsTest, SaveCheckpointsTheLogIntoTheDatabase) {
    Prefs::SetInt("level", 7);
    ASSERT_TRUE(fs::exists(File("-wal")));
    EXPECT_GT(fs::file_size(File("-wal")), 0u);
    Prefs::Save();
    EXPECT_EQ(fs::file_size(File("-wal")), 0u);
    EXPECT_EQ(Prefs::GetInt("level"), 7);
    EXPECT_TRUE(errors.empty());
}

// A child process writes, tells the parent, and is killed with SIGKILL before it can close the
// store; the parent must find every write.
TEST_F(PrefsTest, WritesSurviveSigkillRightAfterTheWrite) {
    Prefs::Close();  // a connection must not cross fork()
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        char status = 'e';
        if (Prefs::Open(dir.string())) {
            for (int i = 0; i < 100; ++i) Prefs::SetInt("key" + std::to_string(i), i * 3);
            Prefs::SetFloat("SoundValue", 0.25f);
            Prefs::SetString("QuelixSystem.HasSendInstallEvent", "True");
            Prefs::SetInt("gone", 1);
            Prefs::DeleteKey("gone");
            Prefs::SetInt("level", 12);
            status = 'k';
        }
        if (write(fds[1], &status, 1) != 1) _exit(2);
        for (;;) pause();
    }
    close(fds[1]);
    char status = 0;
    ssize_t got = read(fds[0], &status, 1);
    close(fds[0]);
    kill(child, SIGKILL);
    int wstatus = 0;
    ASSERT_EQ(waitpid(child, &wstatus, 0), child);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(status, 'k');
    ASSERT_TRUE(WIFSIGNALED(wstatus));
    EXPECT_EQ(WTERMSIG(wstatus), SIGKILL);
    // The writes are still only in the log: this is the crash case, not a clean close.
    ASSERT_TRUE(fs::exists(File("-wal")));
    EXPECT_GT(fs::file_size(File("-wal")), 0u);

    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_EQ(Prefs::GetInt("level"), 12);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Prefs::GetInt("key" + std::to_string(i), -1), i * 3) << i;
    EXPECT_EQ(Prefs::GetFloat("SoundValue"), 0.25f);
    EXPECT_EQ(Prefs::GetString("QuelixSystem.HasSendInstallEvent"), "True");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_TRUE(errors.empty());
}

// Waits up to ten seconds for the condition, polling.
bool Eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 1000; ++i) {
        if (condition()) return true;
        usleep(10000);
    }
    return condition();
}

// The ids of this process's threads of that name.
std::vector<pid_t> ThreadsNamed(const std::string& name) {
    std::vector<pid_t> out;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string n;
        std::getline(comm, n);
        if (n == name) out.push_back(static_cast<pid_t>(std::stol(task.path().filename().string())));
    }
    return out;
}

// The copying thread waits for the next request (asleep, not runnable, copying or syncing).
bool CopyingThreadWaits() {
    const auto ids = ThreadsNamed("prefs-copy");
    if (ids.size() != 1) return false;
    std::ifstream stat("/proc/self/task/" + std::to_string(ids[0]) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'S';
}

// Past 1000 log pages the log is copied into the database off the writing thread: the write
// that crosses returns before any copy (a copy starts with an fsync of the log, far longer than
// the look at the file here), the copy then happens with no call of ours, and writes after it
// start the log afresh, so bursts with pauses between them keep the log file near 1000 pages.
TEST_F(PrefsTest, LogIsCheckpointedInTheBackgroundAndStartsAfresh) {
    const std::string value(600, 'v');  // about six writes to a page
    auto logPages = [&] { return (fs::file_size(File("-wal")) - 32) / (4096 + 24); };
    auto dbSize = [&] { return fs::file_size(File()); };
    Prefs::SetString("first", value);
    const auto empty = dbSize();
    int n = 0;
    auto write = [&] { Prefs::SetString("key" + std::to_string(n), value + std::to_string(n)), ++n; };
    while (logPages() < 1000) write();
    EXPECT_EQ(dbSize(), empty) << "the write that crossed copied the log itself";
    EXPECT_TRUE(Eventually([&] { return dbSize() > empty; })) << "no copy of the log";

    // Bursts of writes, each with a pause in which the copy it asked for finishes (the copying
    // thread waits again and the database file stops growing; on a busy machine the thread may
    // not have run at all yet). A log that starts afresh after a copy stays near its first size;
    // one that never did would hold every burst.
    const int kBursts = 12;
    uintmax_t afterFirst = 0;
    for (int burst = 0; burst < kBursts; ++burst) {
        for (int k = 0; k < 400; ++k) write();
        auto size = dbSize();
        ASSERT_TRUE(Eventually([&] {
            usleep(190000);
            const auto now = dbSize();
            const bool still = now == size;
            size = now;
            return still && CopyingThreadWaits();
        })) << "the copy of burst " << burst << " never ended";
        if (burst == 0) afterFirst = logPages();
    }
    const uintmax_t burstPages = afterFirst - 1000;
    ASSERT_GT(burstPages, 100u);
    EXPECT_LT(logPages(), 1000 + burstPages * kBursts / 2) << "the log never started afresh";
    for (int k = 0; k < n; ++k) ASSERT_EQ(Prefs::GetString("key" + std::to_string(k)), value + std::to_string(k)) << k;
    EXPECT_TRUE(errors.empty());
}

// The thread that copies the log is a batch thread, which never preempts the writing thread
// when it wakes (so a copy does not cut a write short on a shared core), and it is gone once the
// store is closed.
TEST_F(PrefsTest, CopyingThreadIsABatchThreadAndEndsWithTheStore) {
    ASSERT_TRUE(Eventually([&] { return ThreadsNamed("prefs-copy").size() == 1; })) << "no copying thread";
    EXPECT_TRUE(Eventually([&] { return sched_getscheduler(ThreadsNamed("prefs-copy")[0]) == SCHED_BATCH; }));
    EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER) << "the writing thread changed too";
    Prefs::Close();
    EXPECT_TRUE(ThreadsNamed("prefs-copy").empty()) << "the copying thread outlived the store";
}

// Killed while the log is being copied in the background (many writes, the last ones just
// past a copy request): every confirmed write is there.
TEST_F(PrefsTest, WritesSurviveSigkillDuringABackgroundCheckpoint) {
    Prefs::Close();  // a connection must not cross fork()
    const int kWrites = 12000;
    const std::string value(300, 'w');
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        char status = 'e';
        if (Prefs::Open(dir.string())) {
            const auto start = fs::file_size(File());
            for (int i = 0; i < kWrites; ++i) Prefs::SetString("key" + std::to_string(i), value + std::to_string(i));
            // A copy has run meanwhile; write on until the last write asks for another.
            if (fs::file_size(File()) > start) status = 'k';
            for (int i = 0; i < 50; ++i) Prefs::SetInt("counter", i);
        }
        if (write(fds[1], &status, 1) != 1) _exit(2);
        for (;;) pause();
    }
    close(fds[1]);
    char status = 0;
    ssize_t got = read(fds[0], &status, 1);
    close(fds[0]);
    kill(child, SIGKILL);
    int wstatus = 0;
    ASSERT_EQ(waitpid(child, &wstatus, 0), child);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(status, 'k') << "no background checkpoint ran during the writes";
    ASSERT_TRUE(WIFSIGNALED(wstatus));
    ASSERT_TRUE(fs::exists(File("-wal")));

    ASSERT_TRUE(Prefs::Open(dir.string()));
    for (int i = 0; i < kWrites; ++i) ASSERT_EQ(Prefs::GetString("key" + std::to_string(i)), value + std::to_string(i)) << i;
    EXPECT_EQ(Prefs::GetInt("counter", -1), 49);
    EXPECT_TRUE(errors.empty());
}

// Files that open as SQLite but cannot serve as the store: each is moved aside with the damaged
// file's line and the game gets a fresh, working store.
TEST_F(PrefsTest, ForeignOrDamagedFileIsMovedAsideAndAFreshStoreStarts) {
    auto foreignPrefsTable = [this] {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db, "CREATE TABLE prefs(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO prefs VALUES(1, 'x')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    };
    // Our store with data, whose second page (the prefs table) is then overwritten.
    auto damagedSecondPage = [this] {
        ASSERT_TRUE(Prefs::Open(dir.string()));
        for (int i = 0; i < 20; ++i) Prefs::SetInt("key" + std::to_string(i), i);
        Prefs::Close();
        ASSERT_FALSE(fs::exists(File("-wal")));
        ASSERT_GE(fs::file_size(File()), 8192u);
        std::fstream f(File(), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(4096);
        const std::string garbage(512, '\xa5');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    };
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    for (const Case& c :
         {Case{"another prefs table", foreignPrefsTable}, Case{"damaged second page", damagedSecondPage}}) {
        SCOPED_TRACE(c.name);
        Prefs::Close();
        for (const char* suffix : {"", "-wal", "-shm", ".corrupt"}) fs::remove(File(suffix));
        c.make();
        if (HasFatalFailure()) return;
        const auto made = fs::file_size(File());
        errors.clear();
        ASSERT_TRUE(Prefs::Open(dir.string()));
        ASSERT_TRUE(fs::exists(File(".corrupt")));
        EXPECT_EQ(fs::file_size(File(".corrupt")), made);
        const bool movedLine = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
            return e.find("was damaged; kept as") != std::string::npos;
        });
        EXPECT_TRUE(movedLine);
        errors.clear();
        EXPECT_EQ(Prefs::GetInt("key3", -1), -1);
        Prefs::SetInt("level", 2);
        Reopen();
        EXPECT_EQ(Prefs::GetInt("level"), 2);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

// A write-protected store is said once at open; it still reads, and its writes go nowhere
// without a line each. Run in a child without root's right to write anywhere.
TEST_F(PrefsTest, ReadOnlyStoreIsReportedOnceAtOpen) {
    Prefs::SetInt("level", 5);
    Prefs::Close();
    ASSERT_EQ(chmod(File().c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);  // the side files can still be made
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
        errors.clear();
        if (!Prefs::Open(dir.string())) _exit(11);
        auto readOnlyLines = std::count_if(errors.begin(), errors.end(), [](const std::string& e) {
            return e.find("is read-only") != std::string::npos;
        });
        if (readOnlyLines != 1 || errors.size() != 1) _exit(12);
        if (Prefs::GetInt("level") != 5) _exit(13);
        for (int i = 0; i < 5; ++i) Prefs::SetInt("level", 9);
        Prefs::DeleteKey("level");
        Prefs::Save();
        if (errors.size() != 1) _exit(14);
        if (Prefs::GetInt("level") != 5) _exit(15);
        Prefs::Close();
        _exit(0);
    }
    int wstatus = 0;
    ASSERT_EQ(waitpid(child, &wstatus, 0), child);
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), 0) << "10 setuid, 11 open failed, 12 not said once at open, 13 not readable, "
                                          "14 writes logged, 15 a write went through";
    chmod(File().c_str(), 0644);
}

}  // namespace
