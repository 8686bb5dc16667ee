#include "platform/frame/ProcessRecords.hpp"

#include <algorithm>
#include <utility>

#include "platform/frame/Engine.hpp"

namespace platform {
namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

// Made on first use: registrations run from other files' static initialisers, in any order.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

}  // namespace

bool ProcessRecords::RegisterReset(const std::string& name, std::function<void()> reset) {
    std::vector<Entry>& list = entries();
    bool taken = std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.name == name; });
    if (!taken && reset) list.push_back({name, std::move(reset)});
    return true;
}

void ProcessRecords::ResetAll() {
    Engine::Reset();
    // A copy, so a reset may register a record without breaking the walk.
    std::vector<Entry> list = entries();
    for (const Entry& e : list) e.reset();
}

std::vector<std::string> ProcessRecords::Names() {
    std::vector<std::string> names;
    for (const Entry& e : entries()) names.push_back(e.name);
    return names;
}

}  // namespace platform
