#pragma once
// PreferenceStore: the persistent key-value store of the player's progress.
//
// Keys are strings; values are 32-bit ints, 32-bit floats or strings. A read returns the default when
// the key is absent or was stored with another type. A write replaces the key's value and is durable
// when the call returns (a process killed right after keeps it). Nothing is ever deleted.
//
// The game reaches the store of the running process through PreferenceStore::Current(); the app opens
// it on disk (OpenFile), tests use InMemory().
//
// A store is used from the main thread only. A write that cannot be made durable (disk full, I/O error)
// throws PreferenceStoreError and leaves the value that was stored before.

#include <memory>
#include <stdexcept>
#include <string>

class PreferenceStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // Opens (or creates) the store file. An unreadable or damaged file is never replaced silently: it is
    // set aside next to itself (FILE.damaged-YYYYMMDD-HHMMSS, with its -wal and -shm files), a fresh store
    // is started, and recovery() says what happened, naming both files. Throws PreferenceStoreError,
    // naming the path and the reason, when the file cannot be created or is held by another process.
    static std::unique_ptr<PreferenceStore> OpenFile(const std::string& path);
    static std::unique_ptr<PreferenceStore> InMemory();
    // The default file: $XDG_DATA_HOME/tarnwick/preferences.db (or ~/.local/share/tarnwick/...), or
    // DIR/preferences.db when a data directory is given. OpenFile creates the missing folders. Throws
    // PreferenceStoreError when neither XDG_DATA_HOME nor a home folder can be found.
    static std::string DefaultPath(const std::string& dataDir = "");

    // The store of the running process; throws when none is set.
    static PreferenceStore& Current();
    static bool HasCurrent();
    static void SetCurrent(PreferenceStore* store);

    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // Empty unless opening had to set a damaged file aside; then a sentence naming the files.
    const std::string& recovery() const { return recovery_; }

protected:
    std::string recovery_;
};
