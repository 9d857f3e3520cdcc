#pragma once
// PreferenceStore: the persistent key-value store of the player's progress.
//
// Keys are strings; values are 32-bit ints, 32-bit floats or strings. A read returns the default when
// the key is absent, was stored with another type, or holds a float that is not finite (NaN, infinity).
// A write replaces the key's value and is durable when the call returns (a process killed right after
// keeps it). Nothing is ever deleted.
//
// Batches make one event one durable step: every write between Begin() and Commit() reaches the disk
// together or not at all.
//       auto batch = PreferenceStore::current().Begin();
//       data->AddCashValue(TotalEarning);
//       data->GotoNextLevel();
//       batch.Commit();   // nothing of the batch is on disk before this line
// Reads inside a batch see its writes. A batch destroyed without Commit() rolls its writes back (in
// memory too). A batch begun while another is open joins it: its Commit() only ends it, the outer one
// makes everything durable; rolling it back undoes only its own writes.
//
// The game reaches the store of the running process through PreferenceStore::current(); the app opens
// it on disk (OpenFile), tests use InMemory().
//
// A store is used from the main thread only. A write or commit that cannot be made durable (disk full,
// the file locked by another program, an I/O error) does not throw: the values stay in memory, so the
// game plays on with them, saveProblem() says why, and the next write or commit saves them along with its
// own (in one step, so an event that was not saved is never saved in part).

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

class PreferenceStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PreferenceStore {
public:
    // One open batch; move-only. See above.
    class Batch {
    public:
        Batch(Batch&& other) noexcept : store_(other.store_) { other.store_ = nullptr; }
        Batch& operator=(Batch&&) = delete;
        ~Batch() {
            if (store_) store_->EndBatch(false);
        }
        void Commit() {
            if (store_) std::exchange(store_, nullptr)->EndBatch(true);
        }

    private:
        friend class PreferenceStore;
        explicit Batch(PreferenceStore* store) : store_(store) {}
        PreferenceStore* store_;
    };

    virtual ~PreferenceStore() = default;

    // Opens (or creates) the store file, in a folder made 0700, the file itself 0600. A damaged file
    // (SQLite finds it corrupt or not a database, its tables are of another shape, or it is empty) is
    // never replaced silently: it is set aside next to itself (FILE.damaged-YYYYMMDD-HHMMSS, with its -wal
    // and -shm files), a fresh store is started, and recovery() says what happened, naming both files. A
    // file that is sound but cannot be written now (a full or read-only disk, a log file that cannot be
    // opened) is kept as it is: its values are read, saveProblem() says why they cannot be saved, and
    // every save tries again. Throws PreferenceStoreError, naming the path and the reason, when the path
    // cannot hold a store (a folder, a file in the way of its folder) or another program holds its lock.
    static std::unique_ptr<PreferenceStore> OpenFile(const std::string& path);
    static std::unique_ptr<PreferenceStore> InMemory();
    // The default file: $XDG_DATA_HOME/tarnwick/preferences.db (or ~/.local/share/tarnwick/...), or
    // DIR/preferences.db when a data directory is given. OpenFile creates the missing folders. Throws
    // PreferenceStoreError when neither XDG_DATA_HOME nor a home folder can be found.
    static std::string DefaultPath(const std::string& dataDir = "");

    // The store of the running process; throws when none is set.
    static PreferenceStore& current();
    static bool HasCurrent();
    static void SetCurrent(PreferenceStore* store);

    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    [[nodiscard]] Batch Begin() {
        BeginBatch();
        return Batch(this);
    }

    // Empty unless opening had to set a damaged file aside; then a sentence naming the files.
    const std::string& recovery() const { return recovery_; }
    // Empty while everything written is durable; otherwise why the last save failed ("the disk is full",
    // ...). Cleared by the next save that succeeds.
    const std::string& saveProblem() const { return saveProblem_; }

protected:
    // A store that does not keep batches (a test's stand-in) saves each write on its own.
    virtual void BeginBatch() {}
    // Ends the innermost open batch, committing or rolling back its writes.
    virtual void EndBatch(bool /*commit*/) {}

    std::string recovery_;
    std::string saveProblem_;
};
