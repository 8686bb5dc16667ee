#pragma once
// Facts about the device the game runs on: its language (its clock is DeviceClock in
// platform/facilities/DateTime.hpp). Works the same on the desktop and in the browser (whose
// runtime fills LANG from the browser's language).
#include <optional>
#include <string>

#include "platform/facilities/DateTime.hpp"

namespace platform {

// The platform's language name for a locale or language tag: "ru_RU.UTF-8" -> "Russian",
// "zh_TW" -> "ChineseTraditional", "zh_CN" -> "ChineseSimplified", "pt_BR" -> "Portuguese",
// "de-AT" -> "German". Case does not matter; "C", "POSIX", empty and unknown give "Unknown".
std::string LanguageFromLocale(const std::string& locale);

// The system language: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty,
// as LanguageFromLocale names it; "Unknown" when none is set.
std::string SystemLanguage();
// Where SystemLanguage reads it, for the log: "LANG=C.UTF-8"; empty when none is set.
std::string SystemLocaleSetting();

}  // namespace platform
