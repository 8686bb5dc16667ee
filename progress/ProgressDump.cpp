#include "progress/ProgressDump.hpp"

#include <nlohmann/json.hpp>

namespace progress {

std::string ProgressDump(const platform::KeyValueStore& store) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const platform::StoredValue& value : store.All()) {
        if (value.intValue)
            object[value.key] = *value.intValue;
        else if (value.textValue)
            object[value.key] = *value.textValue;
    }
    // A hand-edited store may hold bytes that are not UTF-8: show them replaced, never fail.
    return object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace progress
