#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/MemoryStore.hpp"
#include "platform/facilities/DateTime.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/facilities/Resources.hpp"
#include "progress/ApplicationModel.hpp"

// A memory store that also records the keys written, in order, and (when `trace` is set) adds
// "write:KEY" to a shared trace, so a test can see writes among events.
class RecordingStore : public platform::KeyValueStore {
public:
    RecordingStore() : inner_(platform::CreateMemoryStore()) {}
    int GetInt(const std::string& key, int def) const override { return inner_->GetInt(key, def); }
    std::string GetString(const std::string& key, const std::string& def) const override {
        return inner_->GetString(key, def);
    }
    void SetInt(const std::string& key, int value) override {
        record(key);
        inner_->SetInt(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        record(key);
        inner_->SetString(key, value);
    }
    bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
    void DeleteKey(const std::string& key) override { inner_->DeleteKey(key); }
    std::vector<platform::StoredValue> All() const override { return inner_->All(); }

    // Stores a value of a kind the game never writes (a real, NULL, a blob), shown as `shown`,
    // as a file store lists such a row.
    void SetOther(const std::string& key, const std::string& shown) {
        std::vector<platform::StoredValue> all = inner_->All();
        all.push_back({key, std::nullopt, std::nullopt, shown});
        inner_ = platform::CreateMemoryStore(all);
    }

    std::vector<std::string> writes;
    std::vector<std::string>* trace = nullptr;
    int batches = 0;  // outermost batches ended

protected:
    void beginTransaction() override { inner_->BeginBatch(); }
    void commitTransaction() override {
        inner_->EndBatch();
        ++batches;
    }

private:
    void record(const std::string& key) {
        writes.push_back(key);
        if (trace) trace->push_back("write:" + key);
    }
    std::unique_ptr<platform::KeyValueStore> inner_;
};

class CountingHaptics : public platform::Haptics {
public:
    void MediumImpact() override { ++pulses; }
    int pulses = 0;
};

class RecordingAnalytics : public platform::AnalyticsSink {
public:
    void LogEvent(const std::string&, const platform::AnalyticsAttributes&) override {}
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties.push_back(name + "=" + value);
        if (trace) trace->push_back("property:" + name + "=" + value);
    }
    std::vector<std::string> properties;
    std::vector<std::string>* trace = nullptr;  // when set, also gets "property:NAME=VALUE"
};

// 2026-12-18 09:41:07.5242311 at UTC+01:00.
platform::LocalDateTime SampleNow();

// A record per case on a memory store, a manual clock and a zoo table in memory (or the
// shipped content folder); the test main makes it fresh. Pre-fill `store` before calling Load() to start from saved progress.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Sets up the record (the set-up's own load) on the fixture's facilities.
    void Load();
    // Replaces the zoo table the next Load() reads.
    void UseZooTable(const std::string& json);
    // The next Load() reads the shipped content folder.
    void UseShippedContent();

    RecordingStore store;
    platform::ManualClock clock{SampleNow()};
    CountingHaptics haptics;
    RecordingAnalytics analytics;
    std::unique_ptr<platform::ResourceLoader> resources;
};

// A small zoo table: three zoos of 3, 2 and 4 levels, prices 100/200/300, 1000/2000, ...
extern const char* const SmallZooTable;
