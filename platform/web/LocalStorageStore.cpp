#include "platform/headless/MemoryStore.hpp"
#include "platform/web/LocalStorageStore.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/web/StoreEntry.hpp"
#include "platform/facilities/Log.hpp"

// The browser side. Texts cross as UTF-8; returned texts are malloc'd here and freed by the caller.
// Every call catches the browser's exceptions (storage blocked, quota full) so a failure never
// unwinds through the game.

EM_JS(int, ballisle_storage_available, (), {
    try {
        // A real write is tried, because the storage object can exist and still refuse writes.
        var probe = '__ball_isle_probe__';
        window.localStorage.setItem(probe, '1');
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, ballisle_storage_get, (const char* key), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        // A missing key gives null, while an empty entry gives an empty text and still gets a
        // buffer.
        if (value === null) return 0;
        // Counted in UTF-8 bytes plus the closing zero, not in JavaScript characters: "é" needs 3
        // bytes.
        var size = lengthBytesUTF8(value) + 1;
        var buffer = _malloc(size);
        stringToUTF8(value, buffer, size);
        return buffer;
    } catch (e) {
        return 0;
    }
});

// The writes below answer 0 when done, 1 when the browser's quota is used up, 2 on any other
// failure.
EM_JS(int, ballisle_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        console.error('ball-isle store: could not write ' + UTF8ToString(key) + ': ' + e);
        return (e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED')) ? 1 : 2;
    }
});

EM_JS(int, ballisle_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
        return 0;
    } catch (e) {
        console.error('ball-isle store: could not delete ' + UTF8ToString(key) + ': ' + e);
        return 2;
    }
});

// Sets and removes many entries in one call, so no frame can run between them: `changes` is a
// JSON object of full key -> entry text, or null to remove the entry. Answers as a single write
// does, for the worst of them.
EM_JS(int, ballisle_storage_apply, (const char* changes), {
    var worst = 0;
    var all = JSON.parse(UTF8ToString(changes));
    for (var key in all) {
        try {
            if (all[key] === null)
                window.localStorage.removeItem(key);
            else
                window.localStorage.setItem(key, all[key]);
        } catch (e) {
            console.error('ball-isle store: could not write ' + key + ': ' + e);
            var quota = e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED');
            worst = Math.max(worst, quota ? 1 : 2);
        }
    }
    return worst;
});

// Every localStorage key that starts with `prefix`, as a JSON array of texts.
EM_JS(char*, ballisle_storage_keys, (const char* prefix), {
    var keys = [];
    try {
        var start = UTF8ToString(prefix);
        for (var i = 0; i < window.localStorage.length; ++i) {
            var key = window.localStorage.key(i);
            if (key !== null && key.startsWith(start)) keys.push(key);
        }
    } catch (e) {
    }
    var text = JSON.stringify(keys);
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});

namespace platform {
namespace {

// Takes ownership of a text from the JavaScript side: copies it, then frees it, so the pointer
// must not be used afterwards. Null becomes an empty optional.
std::optional<std::string> takeText(char* text) {
    if (!text) return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}

class LocalStorageStore : public KeyValueStore {
public:
    explicit LocalStorageStore(std::string prefix) : prefix_(std::move(prefix)) {}

    int GetInt(const std::string& key, int defaultValue) const override {
        auto value = read(key);
        return value && value->intValue ? *value->intValue : defaultValue;
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        auto value = read(key);
        return value && value->textValue ? *value->textValue : defaultValue;
    }
    void SetInt(const std::string& key, int value) override { write(key, EncodeIntEntry(value)); }
    void SetString(const std::string& key, const std::string& value) override { write(key, EncodeTextEntry(value)); }
    bool HasKey(const std::string& key) const override { return read(key).has_value(); }
    void DeleteKey(const std::string& key) override { write(key, std::nullopt); }
    std::vector<StoredValue> All() const override {
        std::set<std::string> keys;
        auto stored = nlohmann::json::parse(*takeText(ballisle_storage_keys(prefix_.c_str())), nullptr, false);
        if (stored.is_array())
            for (auto& full : stored)
                if (full.is_string()) keys.insert(full.get<std::string>().substr(prefix_.size()));
        for (auto& [key, entry] : pending_) keys.insert(key);
        std::vector<StoredValue> all;
        for (const std::string& key : keys)  // a set: already ordered by key
            if (auto value = read(key)) all.push_back(*value);
        return all;
    }

protected:
    // localStorage has no transactions: a batch keeps its writes here and sets them all in one
    // call when it ends, within the frame of the event.
    void beginTransaction() override { pending_.clear(); }
    void commitTransaction() override {
        if (pending_.empty()) return;
        nlohmann::json changes = nlohmann::json::object();
        for (auto& [key, entry] : pending_) changes[prefix_ + key] = entry ? nlohmann::json(*entry) : nlohmann::json();
        pending_.clear();
        noteWrite(ballisle_storage_apply(changes.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str()));
    }

private:
    // `entry` nothing: the key is deleted.
    void write(const std::string& key, std::optional<std::string> entry) {
        if (InBatch()) {
            pending_[key] = std::move(entry);
        } else if (entry) {
            noteWrite(ballisle_storage_set((prefix_ + key).c_str(), entry->c_str()));
        } else {
            noteWrite(ballisle_storage_remove((prefix_ + key).c_str()));
        }
    }

    // A write the browser refused is lost for the run: the player is told through Keeping().
    void noteWrite(int outcome) {
        if (outcome == 1) SetKeeping(StoreKeeping::Full);
        else if (outcome != 0) SetKeeping(StoreKeeping::WriteFailed);
    }

    std::optional<StoredValue> read(const std::string& key) const {
        std::optional<std::string> entry;
        auto it = pending_.find(key);
        if (it != pending_.end())
            entry = it->second;
        else
            entry = takeText(ballisle_storage_get((prefix_ + key).c_str()));
        if (!entry) return std::nullopt;
        return DecodeStoreEntry(key, *entry);
    }

    std::string prefix_;
    std::map<std::string, std::optional<std::string>> pending_;  // the open batch's writes by key
};

}  // namespace

std::unique_ptr<KeyValueStore> CreateLocalStorageStore(const std::string& prefix) {
    if (!ballisle_storage_available()) {
        LogLine("ball-isle store: localStorage is not available; progress lives only until the page closes");
        std::unique_ptr<KeyValueStore> store = CreateMemoryStore();
        store->SetKeeping(StoreKeeping::Unavailable);
        return store;
    }
    return std::make_unique<LocalStorageStore>(prefix);
}

}  // namespace platform
