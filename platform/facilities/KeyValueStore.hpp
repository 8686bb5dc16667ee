#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One stored value: a key holds either an int or a text, never both.
struct StoredValue {
    std::string key;
    std::optional<int> intValue;
    std::optional<std::string> textValue;
};

// The player's persistent key-value store of ints and texts. Every Set is durable when it
// returns (write-through, nothing to flush).
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // The int stored under `key`, or `defaultValue` when the key is absent or holds a text.
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    // The text stored under `key`, or `defaultValue` when the key is absent or holds an int.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Every stored key with its value, ordered by key (support tools and tests).
    virtual std::vector<StoredValue> All() const = 0;
};

}  // namespace platform
