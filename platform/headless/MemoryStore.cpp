/*
 * Keeps key-value progress in a sorted map, one entry per key, behind the KeyValueStore interface.
 * An entry holds one kind of value: int, text or other. Setters replace the whole entry, and typed
 * getters fall back to the default when the kind differs.
 */
#include <map>

#include "platform/headless/MemoryStore.hpp"

namespace platform {
namespace {

class MemoryStore : public KeyValueStore {
public:
    MemoryStore() = default;
    explicit MemoryStore(const std::vector<StoredValue>& values) {
        // The three flags must sum to 1: int plus text gives 2 and is skipped. A skipped duplicate
        // leaves an earlier good value of its key in place.
        for (const StoredValue& value : values)
            if (int(value.intValue.has_value()) + int(value.textValue.has_value()) + int(value.otherValue.has_value()) == 1)
                values_[value.key] = value;
    }
    int GetInt(const std::string& key, int defaultValue) const override {
        auto it = values_.find(key);
        // A key held as text gives the default here, although HasKey still reports it.
        return it != values_.end() && it->second.intValue ? *it->second.intValue : defaultValue;
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        auto it = values_.find(key);
        return it != values_.end() && it->second.textValue ? *it->second.textValue : defaultValue;
    }
    // Assigning a whole new entry drops any text or other value, so two kinds never sit under one
    // key.
    void SetInt(const std::string& key, int value) override { values_[key] = {key, value, std::nullopt}; }
    void SetString(const std::string& key, const std::string& value) override {
        values_[key] = {key, std::nullopt, value};
    }
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    std::vector<StoredValue> All() const override {
        std::vector<StoredValue> all;
        // Entries come out in key order, other values included.
        for (auto& [key, value] : values_) all.push_back(value);
        return all;
    }

protected:
    // Nothing here outlives the process, so a batch has nothing to keep together.
    void beginTransaction() override {}
    void commitTransaction() override {}

private:
    std::map<std::string, StoredValue> values_;
};

}  // namespace

std::unique_ptr<KeyValueStore> CreateMemoryStore() { return std::make_unique<MemoryStore>(); }

std::unique_ptr<KeyValueStore> CreateMemoryStore(const std::vector<StoredValue>& values) {
    return std::make_unique<MemoryStore>(values);
}

}  // namespace platform
