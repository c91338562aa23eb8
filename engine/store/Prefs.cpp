#include "engine/store/Prefs.h"

#include <pthread.h>
#include <sqlite3.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <filesystem>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored in the type column; values are fixed because they are on disk.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

constexpr const char* kFileName = "prefs.db";
constexpr int kBusyTimeoutMs = 1000;
// Log pages after which a commit asks for a checkpoint (SQLite's own automatic default).
constexpr int kCheckpointPages = 1000;
// The checkpoint thread's name.
constexpr const char* kCheckpointThreadName = "prefs-copy";  // at most 15 letters

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelectSql = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

// Checkpoints the log into the database on a connection and thread of its own, so no write
// waits for the copy and its fsyncs. A passive checkpoint takes no writer lock: commits go on
// appending to the log meanwhile, and the next commit after a full copy starts the log afresh.
// The writing thread never takes a lock to ask (a lock the copying thread holds would make it
// wait for that thread to be scheduled), and the copying thread does not take the writer's core
// away in the middle of a write when it wakes.
class Checkpointer {
public:
    ~Checkpointer() { Stop(); }

    bool Start(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            Log::Error("Prefs: opening the checkpoint connection to \"" + path + "\" failed: " + ErrorText(db_));
            sqlite3_close(db_);
            db_ = nullptr;
            return false;
        }
        // Keeps the log on close; the writing connection closes last and removes it.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // A connection finds the log only once it has read the file.
        if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Log::Error("Prefs: reading \"" + path + "\" for checkpoints failed: " + ErrorText(db_));
            sqlite3_close(db_);
            db_ = nullptr;
            return false;
        }
        stop_ = false;
        wanted_ = 0;
        hasFailure_ = false;
        failed_.clear();
        owner_ = getpid();
        thread_ = std::make_unique<std::thread>([this] { Run(); });
        return true;
    }

    void Stop() {
        if (!thread_) return;
        if (getpid() != owner_) {
            // A forked child has no copy of the thread and must not close the parent's connection.
            (void)thread_.release();
            db_ = nullptr;
            return;
        }
        stop_ = true;
        wanted_ = 1;
        wanted_.notify_one();
        thread_->join();
        thread_.reset();
        sqlite3_close(db_);
        db_ = nullptr;
    }

    // From the writing connection's commit hook: an atomic flag and a wake-up, never a wait.
    // A failure of an earlier checkpoint is logged here, on the caller's thread.
    void Ask() {
        if (wanted_.exchange(1) == 0) wanted_.notify_one();
        if (hasFailure_ && failedMutex_.try_lock()) {
            std::string failed;
            failed.swap(failed_);
            hasFailure_ = false;
            failedMutex_.unlock();
            if (!failed.empty()) Log::Error("Prefs: checkpointing the log failed: " + failed);
        }
    }

private:
    static std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

    void Run() {
        // A batch thread: its fair share of the processor, but waking up it never preempts the
        // thread on the core it lands on, so a copy waits for the writer's time slice rather
        // than cutting a write short. Named for tools and tests.
        pthread_setname_np(pthread_self(), kCheckpointThreadName);
        const sched_param batch{};
        (void)pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
        for (;;) {
            wanted_.wait(0);
            if (stop_) return;
            wanted_ = 0;
            int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            // Busy only while Save() checkpoints on the writing connection; the next commit asks again.
            if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
                std::lock_guard lock(failedMutex_);
                failed_ = sqlite3_errmsg(db_);
                hasFailure_ = true;
            }
            if (stop_) return;  // a stop that came during the copy
        }
    }

    sqlite3* db_ = nullptr;
    std::unique_ptr<std::thread> thread_;
    pid_t owner_ = 0;
    std::atomic<int> wanted_{0};  // 1: a commit asked for a copy since the last one started
    std::atomic<bool> stop_{false};
    std::atomic<bool> hasFailure_{false};
    std::mutex failedMutex_;
    std::string failed_;  // the last checkpoint's error, for the writing thread to log
};

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::string path;
    bool readOnly = false;  // reported once at open; writes are then dropped without a line each
    Checkpointer checkpointer;
};

Store store;

// Replaces SQLite's automatic checkpoint, which would run inside the commit that crosses it.
int AfterCommit(void*, sqlite3*, const char*, int logPages) {
    if (logPages >= kCheckpointPages) store.checkpointer.Ask();
    return SQLITE_OK;
}

// Leaves a cached statement ready for its next use however the caller returns.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : stmt_(s) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

void CloseStore() {
    store.checkpointer.Stop();
    for (sqlite3_stmt* s : {store.upsert, store.select, store.remove, store.removeAll}) sqlite3_finalize(s);
    store.upsert = store.select = store.remove = store.removeAll = nullptr;
    if (store.db) {
        // The last connection to close checkpoints the log and removes it.
        if (sqlite3_close(store.db) != SQLITE_OK)
            Log::Error("Prefs: closing \"" + store.path + "\" failed: " + ErrorText(store.db));
    }
    store.db = nullptr;
    store.path.clear();
    store.readOnly = false;
}

// Result of opening the file: a damaged file is told apart so it can be moved aside.
enum class OpenResult { Ok, Damaged, Failed };

OpenResult Fail(const std::string& step) {
    int code = store.db ? sqlite3_errcode(store.db) & 0xff : SQLITE_NOMEM;
    Log::Error("Prefs: " + step + " \"" + store.path + "\" failed: " + ErrorText(store.db));
    CloseStore();
    return (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) ? OpenResult::Damaged : OpenResult::Failed;
}

// A file that opens but is not ours, or not whole, is moved aside like one that does not open.
OpenResult Unusable(const std::string& why) {
    Log::Error("Prefs: \"" + store.path + "\" " + why);
    CloseStore();
    return OpenResult::Damaged;
}

// Runs a pragma and gives its first text column, or false when it fails.
bool PragmaText(const char* sql, std::string& out, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(store.db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
        out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW;
}

// The prefs table this code writes: key (text, primary key), type (integer), value.
bool SchemaIsOurs() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(store.db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return false;
    struct Column {
        const char* name;
        const char* type;
        int notNull, pk;
    };
    const Column want[] = {{"key", "TEXT", 1, 1}, {"type", "INTEGER", 1, 0}, {"value", "", 0, 0}};
    size_t n = 0;
    bool same = true;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        auto text = [&](int i) {
            const unsigned char* t = sqlite3_column_text(stmt, i);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        if (n >= std::size(want) || text(0) != want[n].name || text(1) != want[n].type ||
            sqlite3_column_int(stmt, 2) != want[n].notNull || sqlite3_column_int(stmt, 3) != want[n].pk)
            same = false;
        ++n;
    }
    sqlite3_finalize(stmt);
    return same && n == std::size(want);
}

OpenResult OpenFile(const std::string& path) {
    store.path = path;
    store.readOnly = false;
    if (sqlite3_open_v2(path.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return Fail("opening");
    sqlite3_busy_timeout(store.db, kBusyTimeoutMs);
    // A write-protected file opens for reading only; say so here rather than at every write.
    if (sqlite3_db_readonly(store.db, "main") == 1) {
        store.readOnly = true;
        Log::Error("Prefs: \"" + path + "\" is read-only; saved data can be read but nothing new will be kept");
    }

    // Damage past the first page opens silently and fails every statement after; find it now.
    std::string check;
    int rc = SQLITE_OK;
    if (!PragmaText("PRAGMA quick_check", check, rc)) return Fail("checking");
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');
        return Unusable("failed its integrity check (" + check + ")");
    }

    if (!store.readOnly) {
        // journal_mode answers with the mode in force; it stays "delete" where WAL is not possible.
        std::string modeName;
        if (!PragmaText("PRAGMA journal_mode=WAL", modeName, rc)) return Fail("setting up");
        if (modeName != "wal")
            Log::Warning("Prefs: \"" + path + "\" runs with journal mode " + modeName + " (no write-ahead log here)");
        if (sqlite3_exec(store.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(store.db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
            return Fail("setting up");
    }
    if (!SchemaIsOurs()) return Unusable("holds a prefs table of another shape");
    if (!store.readOnly && sqlite3_db_readonly(store.db, "main") == 0) {
        std::string mode;
        if (PragmaText("PRAGMA journal_mode", mode, rc) && mode == "wal" && store.checkpointer.Start(path))
            sqlite3_wal_hook(store.db, AfterCommit, nullptr);
    }

    struct Statement {
        sqlite3_stmt** target;
        const char* sql;
    };
    for (auto [target, sql] : {Statement{&store.upsert, kUpsertSql}, Statement{&store.select, kSelectSql},
                               Statement{&store.remove, kDeleteSql}, Statement{&store.removeAll, kDeleteAllSql}}) {
        if (sqlite3_prepare_v3(store.db, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr) != SQLITE_OK)
            return Fail("preparing statements for");
    }
    return OpenResult::Ok;
}

// Moves a damaged database (and its log) out of the way so the game can keep saving.
bool MoveAside(const fs::path& file) {
    std::error_code ec;
    fs::path aside = file;
    aside += ".corrupt";
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("Prefs: moving damaged \"" + file.string() + "\" aside failed: " + ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        fs::remove(side, ec);
    }
    Log::Error("Prefs: \"" + file.string() + "\" was damaged; kept as \"" + aside.string() +
               "\", starting with an empty store");
    return true;
}

bool CheckWritable(const char* what, const std::string& key) {
    if (store.db) return !store.readOnly;
    Log::Error(std::string("Prefs: ") + what + "(" + Quoted(key) + ") dropped: the store is not open");
    return false;
}

void StepWrite(sqlite3_stmt* stmt, const char* what, const std::string& key) {
    if (sqlite3_step(stmt) != SQLITE_DONE)
        Log::Error(std::string("Prefs: ") + what + "(" + Quoted(key) + ") failed: " + ErrorText(store.db));
}

void Upsert(const char* what, const std::string& key, ValueType type, auto bindValue) {
    if (!CheckWritable(what, key)) return;
    StatementUse use(store.upsert);
    BindKey(use.get(), key);
    sqlite3_bind_int(use.get(), 2, static_cast<int>(type));
    bindValue(use.get());
    StepWrite(use.get(), what, key);
}

// Runs the look-up and hands the value column to read() when the key holds the wanted type.
template <class T, class Read>
T Lookup(const std::string& key, ValueType type, T defaultValue, Read read) {
    if (!store.db) return defaultValue;
    StatementUse use(store.select);
    BindKey(use.get(), key);
    int rc = sqlite3_step(use.get());
    if (rc == SQLITE_DONE) return defaultValue;
    if (rc != SQLITE_ROW) {
        Log::Error("Prefs: reading " + Quoted(key) + " failed: " + ErrorText(store.db));
        return defaultValue;
    }
    if (sqlite3_column_int(use.get(), 0) != static_cast<int>(type)) return defaultValue;
    return read(use.get());
}

}  // namespace

bool Prefs::Open(const std::string& folder) {
    CloseStore();
    if (folder.empty()) {
        Log::Error("Prefs: no folder given to open the store in");
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("Prefs: creating folder \"" + folder + "\" failed: " + ec.message());
        return false;
    }
    fs::path file = fs::path(folder) / kFileName;
    OpenResult result = OpenFile(file.string());
    if (result == OpenResult::Damaged && MoveAside(file)) result = OpenFile(file.string());
    return result == OpenResult::Ok;
}

void Prefs::Close() { CloseStore(); }

bool Prefs::IsOpen() { return store.db != nullptr; }

void Prefs::SetInt(const std::string& key, int value) {
    Upsert("SetInt", key, ValueType::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Lookup(key, ValueType::Int, defaultValue, [](sqlite3_stmt* s) { return sqlite3_column_int(s, 1); });
}

void Prefs::SetFloat(const std::string& key, float value) {
    // SQLite keeps NaN as NULL; reading a NULL float gives NaN back.
    Upsert("SetFloat", key, ValueType::Float,
           [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Lookup(key, ValueType::Float, defaultValue, [](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(s, 1));
    });
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Upsert("SetString", key, ValueType::String, [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Lookup(key, ValueType::String, defaultValue, [](sqlite3_stmt* s) {
        const unsigned char* text = sqlite3_column_text(s, 1);
        return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s, 1)) : std::string();
    });
}

bool Prefs::HasKey(const std::string& key) {
    if (!store.db) return false;
    StatementUse use(store.select);
    BindKey(use.get(), key);
    int rc = sqlite3_step(use.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("Prefs: reading " + Quoted(key) + " failed: " + ErrorText(store.db));
    return rc == SQLITE_ROW;
}

void Prefs::DeleteKey(const std::string& key) {
    if (!CheckWritable("DeleteKey", key)) return;
    StatementUse use(store.remove);
    BindKey(use.get(), key);
    StepWrite(use.get(), "DeleteKey", key);
}

void Prefs::DeleteAll() {
    if (!store.db) {
        Log::Error("Prefs: DeleteAll dropped: the store is not open");
        return;
    }
    if (store.readOnly) return;
    StatementUse use(store.removeAll);
    if (sqlite3_step(use.get()) != SQLITE_DONE) Log::Error("Prefs: DeleteAll failed: " + ErrorText(store.db));
}

void Prefs::Save() {
    if (!store.db) {
        Log::Error("Prefs: Save dropped: the store is not open");
        return;
    }
    if (store.readOnly) return;
    // With synchronous=NORMAL a checkpoint syncs the log and then the database file.
    int rc = sqlite3_wal_checkpoint_v2(store.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) Log::Error("Prefs: Save failed: " + ErrorText(store.db));
}

}  // namespace engine
