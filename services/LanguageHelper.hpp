#pragma once
#include <string>
#include <vector>

// Maps the device's system language to the short code that names its translation file
// ("Locales/<code>"). The platform reports its language by name ("Russian",
// "ChineseTraditional", ...) in platform::GetFacilities().systemLanguage.
class LanguageHelper {
public:
    // One row of the language table: the platform's language name and its code.
    struct Entry {
        const char* languageName;
        const char* code;
    };

    // The code of the device's language: the override when one is set, else the row of the
    // system language; a name the table does not know gives "en".
    static std::string GetLocaleCodeSystemLanguage();

    // The code for one platform language name ("Hebrew" -> "iw"); "en" for an unknown name.
    static std::string GetLocaleCodeForLanguage(const std::string& languageName);

    // Forces a language code (the app's --lang flag). Only a code of the table is taken, since it
    // becomes part of a resource path; returns false and keeps the previous choice otherwise.
    // An empty code clears the override.
    static bool SetLanguageOverride(const std::string& code);
    // The override in force, or empty.
    static std::string GetLanguageOverride();

    // True when `code` is one of the table's codes.
    static bool IsKnownCode(const std::string& code);

    // The platform's name of a code's language ("ru" -> "Russian"); the code itself when the
    // table lacks it.
    static std::string LanguageNameOfCode(const std::string& code);

    // For the log: the translation in use and why, e.g. "ru (Russian, set by --lang)" or
    // "en (English: the system language is not recognised from LANG=C.UTF-8)". `codeInUse` is
    // the translation actually loaded (I18n falls back to English when a file is missing or
    // damaged; a damaged one is told as such);
    // `localeSetting` says where the system language came from ("LANG=C.UTF-8", or empty).
    static std::string DescribeLanguageInUse(const std::string& codeInUse, const std::string& localeSetting);

    // The table, in the platform's enumeration order.
    static const std::vector<Entry>& Table();
};
