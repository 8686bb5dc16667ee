#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One argument of a translation: a number (which also picks the plural form when it comes
// first) or a text. Built implicitly: I18n::Instance().__("day", {3}).
struct I18nArg {
    I18nArg(int value);
    I18nArg(long value);
    I18nArg(long long value);
    I18nArg(float value);
    I18nArg(double value);
    I18nArg(const char* value);
    I18nArg(std::string value);

    bool isNumber = false;
    double number = 0;   // the value when isNumber
    std::string text;    // the value as it is written into the translation
};

// The translation store. Every word a player sees is asked of it by its English key. The
// translation file "Locales/<code>" of the device's language is loaded on the first request
// (English when there is no file for that language) through the process-wide resource loader.
//
// A file is a JSON object: key -> translation text (with {0}, {1}, ... for arguments), or
// key -> {"zero": ..., "one": ..., "other": ...} for words that change with a count.
class I18n {
public:
    // The one store, made on first use.
    static I18n& Instance();

    // The plain translation of `key`, with `args` written into its placeholders. A key the file
    // lacks comes back unchanged, and "Missing translation for:<key>" is logged.
    std::string __(const std::string& key, const std::vector<I18nArg>& args = {});
    // The font-tagged translation: the plain one, prefixed with <font="ru_SDF"> in Russian so
    // the text switches to the font that carries Cyrillic letters. `local` is not used.
    std::string __(const std::string& local, const std::string& key, const std::vector<I18nArg>& args);

    // The language code in use; "en" until the first request has loaded a file. Loads nothing.
    std::string GetLocale() const { return _currentLocale; }
    // True once a translation file has been read.
    bool IsLoaded() const;

    // Loads the translation file of the device's language now (the first request does it anyway).
    // A damaged file is named in the log and English is used; without a readable English file
    // that file is named and every key shows as itself, with no line for each missing key.
    void Load();
    // The language code whose translation file the last load found damaged ("" when none was).
    const std::string& DamagedLocale() const { return _damagedLocale; }
    // Forgets the loaded file: the next request loads again (a language change, a fresh test).
    void Unload();

    // The plural count of `args`: 0 without a numeric first argument, else its absolute value
    // as a whole number, except that a fraction that truncates to 0 or 1 counts as 2.
    static int GetCountAmount(const std::vector<I18nArg>& args);
    // `text` with {n} replaced by the n-th argument; "{{" and "}}" stand for braces. A
    // placeholder without an argument is left as it stands.
    static std::string Format(const std::string& text, const std::vector<I18nArg>& args);

    // Where the missing-translation lines go; the default writes them to the diagnostic log
    // (standard error). An empty handler restores the default.
    static void SetLogHandler(std::function<void(const std::string&)> handler);

    // The tag that selects the Cyrillic font asset.
    static constexpr const char* RussianFontTag = "<font=\"ru_SDF\">";
    // The tag that selects the traditional Chinese font asset.
    static constexpr const char* ChineseTraditionalFontTag = "<font=\"zh_tw_SDF\">";

    bool _isLoggingMissing = true;               // missing translations are logged
    const std::string _localePath = "Locales/";  // resource folder of the translation files
    std::vector<std::string> locales = {"pt"};   // kept with the store; the game does not read it

    ~I18n();

private:
    I18n();
    void logMissing(const std::string& line) const;

    struct Config;
    std::unique_ptr<Config> config;  // the parsed file; empty until loaded
    std::string _currentLocale = "en";
    std::string _damagedLocale;
};
