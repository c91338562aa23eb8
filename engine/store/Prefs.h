#pragma once
// The persistent key-value store: ints, floats and strings under string keys, kept in
// "prefs.db" (SQLite, WAL) in a folder given at start-up, normally the persistent-data folder.
//
// Durability: every Set/Delete is its own committed transaction before the call returns, so a
// crash of the process (even SIGKILL) right after a write keeps it. The journal is synced with
// synchronous=NORMAL: a commit sits in the write-ahead log in the OS page cache, which outlives
// the process; only a power cut or OS crash can roll back the last commits, never corrupt the
// file. Save() (and Close()) checkpoint the log into the database with an fsync, for the moments
// where even that window matters. Syncing every write instead would cost an fsync per call on
// the main thread.
//
// Checkpoints: once the log holds 1000 pages a commit asks a thread of the store's own, with a
// connection of its own, to copy the log into the database (a passive checkpoint, which never
// holds up a commit), so no write waits for the copy and its fsyncs. Asking takes no lock, and
// the thread ("prefs-copy") is a batch thread: waking up, it does not take the writer's core
// mid-write. A long unbroken run of writes lets the log grow
// meanwhile; it starts afresh at the first write after a copy caught up.
//
// Main thread only. Errors are logged, never thrown: writes to a store that is not open are
// logged and dropped, reads give the default. Reading a key stored as another type gives the
// default as well.
#include <string>

namespace engine {

class Prefs {
public:
    // Opens or creates "prefs.db" in the folder (creating the folder); closes any previous
    // store first. A damaged file is moved aside to "prefs.db.corrupt" and a fresh one started.
    static bool Open(const std::string& folder);
    static void Close();
    static bool IsOpen();

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes are already committed; this also checkpoints them into the database file with an
    // fsync.
    static void Save();
};

}  // namespace engine
