/*
 * Sends texts and reals through the JSON library for quoting and number format, while whole
 * numbers stream directly.
 */
#include "platform/facilities/AnalyticsValue.hpp"

#include <ostream>

#include <nlohmann/json.hpp>

namespace platform {

std::ostream& operator<<(std::ostream& out, const AnalyticsValue& value) {
    switch (value.kind) {
        case AnalyticsValue::Kind::Text: return out << nlohmann::json(value.text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        case AnalyticsValue::Kind::Whole: return out << value.whole;
        // A real keeps its decimal point: 2.0 prints as 2.0.
        case AnalyticsValue::Kind::Real: return out << nlohmann::json(value.real).dump();
    }
    return out;
}

}  // namespace platform
