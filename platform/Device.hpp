#pragma once
// Facts about the device the game runs on: its language and, for the command line, reading a
// local date-time. Works the same on the desktop and in the browser (whose runtime fills LANG
// from the browser's language).
#include <optional>
#include <string>

#include "platform/DateTime.hpp"

namespace platform {

// The platform's language name for a locale or language tag: "ru_RU.UTF-8" -> "Russian",
// "zh_TW" -> "ChineseTraditional", "zh_CN" -> "ChineseSimplified", "pt_BR" -> "Portuguese",
// "de-AT" -> "German". Case does not matter; "C", "POSIX", empty and unknown give "Unknown".
std::string LanguageFromLocale(const std::string& locale);

// The system language: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty,
// as LanguageFromLocale names it; "Unknown" when none is set.
std::string SystemLanguage();

// Reads an ISO 8601 local date-time with its UTC offset, as the --clock flag takes it:
// "2026-12-18T09:41:07+01:00", "2026-12-18T09:41:07.5242311-05:30", "2026-12-18T08:41:07Z".
// The fraction is optional (up to 7 digits, 100-ns ticks). Nothing when the text is not such
// a date-time or names a date or time that does not exist.
std::optional<LocalDateTime> ParseLocalDateTime(const std::string& text);

}  // namespace platform
