#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One stored value: a key holds an int, a text, or (written by something other than the game,
// or damaged) a value of another kind; exactly one of the three is set.
struct StoredValue {
    std::string key;
    std::optional<int> intValue;
    std::optional<std::string> textValue;
    // A value that is neither a 32-bit int nor a text (a real number, an int beyond 32 bits, a
    // blob, a NULL, a browser entry that does not parse), as the store shows it: "3.7", "NULL",
    // "a blob of 4 bytes". The game reads such a key as holding nothing it can use.
    std::optional<std::string> otherValue;
};

// Whether a store's writes outlive the run, and when they do not, why.
enum class StoreKeeping {
    Kept,         // nothing says otherwise (a test's memory store too)
    Damaged,      // the stored file cannot be read: it is left alone, the run is kept in memory
    Foreign,      // the file belongs to another program: left alone, the run is kept in memory
    ReadOnly,     // the file or its folder may only be read: the run is kept in memory
    InUse,        // another running game holds the data folder: the run is kept in memory
    Full,         // a write failed for want of room (a full disk, the browser's quota)
    WriteFailed,  // a write failed for another reason
    Unavailable,  // there is nowhere to keep anything (no data folder, storage blocked)
};
// The name of `keeping` for logs and tests: "kept", "damaged", "foreign", "read-only", "in use",
// "full", "write failed", "unavailable".
const char* StoreKeepingName(StoreKeeping keeping);

// The player's persistent key-value store of ints and texts. A Set outside a batch is durable
// when it returns (write-through, nothing to flush); inside a batch it is durable when the
// outermost batch ends, together with every other write of that batch.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // The int stored under `key`, or `defaultValue` when the key is absent or holds anything else.
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    // The text stored under `key`, or `defaultValue` when the key is absent or holds anything else.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // True when `key` holds a value of any kind (also one GetInt and GetString cannot give).
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Every stored key with its value, ordered by key (the load's check, support tools, tests).
    virtual std::vector<StoredValue> All() const = 0;

    // Batches make the writes of one player event one transaction. BeginBatch and EndBatch come
    // in pairs and nest; the writes and deletes made until the outermost EndBatch are kept all
    // together or, when the process is killed before it returns, not at all. Reads and All()
    // see a write at once, inside a batch too. A back end that cannot begin a batch says so in
    // the log once and writes each change on its own.
    void BeginBatch();
    void EndBatch();
    // True between the outermost BeginBatch and its EndBatch.
    bool InBatch() const { return batchDepth_ > 0; }
    // Whether the writes are kept beyond this run. A store that falls back to memory is marked
    // by its opener; a back end marks itself when a write fails, and the mark stays for the run
    // (the lost write is not tried again).
    StoreKeeping Keeping() const { return keeping_; }
    void SetKeeping(StoreKeeping keeping) { keeping_ = keeping; }

    // Runs `action` right after the outermost batch open now has ended, once its writes are
    // kept, or at once when no batch is open: what must only follow a kept write (the event's
    // analytics line). Actions run in the order they were given.
    void AfterCommit(std::function<void()> action);

protected:
    // The back end's transaction, called for the outermost batch only.
    virtual void beginTransaction() = 0;
    virtual void commitTransaction() = 0;

private:
    StoreKeeping keeping_ = StoreKeeping::Kept;
    int batchDepth_ = 0;
    std::vector<std::function<void()>> afterCommit_;
};

// A batch for the lifetime of a scope: one player event's writes, kept together.
//
//     { platform::StoreBatch event(store); store.SetInt(...); store.SetString(...); }
class StoreBatch {
public:
    explicit StoreBatch(KeyValueStore& store) : store_(store) { store_.BeginBatch(); }
    ~StoreBatch() { store_.EndBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    KeyValueStore& store_;
};

}  // namespace platform
