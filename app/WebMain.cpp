// The browser page's main: the page's facilities and frame loop come from platform/web (WebPage),
// the game's start from the same app/ functions the desktop runs (app/WindowMode.cpp).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/facilities/Log.hpp"
#include "app/FirstScene.hpp"
#include "app/GameStart.hpp"
#include "app/Options.hpp"
#include "menus/QuitPrompt.hpp"
#include "platform/web/WebBackKey.hpp"
#include "platform/web/WebPage.hpp"
#include "services/LanguageHelper.hpp"

namespace {

// The page's address in the words of the command line it stands for.
app::Options optionsFromPage(const platform::PageOptions& page) {
    app::Options options;
    options.demoBalls = page.demo == "balls" ? page.demoBalls : 0;
    // Translation codes are lower case ("zh-tw"); an address may well say "zh-TW".
    options.lang = page.language;
    std::transform(options.lang.begin(), options.lang.end(), options.lang.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    options.seed = page.seed;
    options.video = page.video == "never" ? app::VideoMode::Never
                  : page.video == "random" ? app::VideoMode::Random
                  : app::VideoMode::Always;
    return options;
}

}  // namespace

int main() {
    // The page lives as long as the browser shows it: it is never freed.
    auto* page = new platform::WebPage();
    app::Options options = optionsFromPage(page->Options());
    page->InstallFacilities();
    // An unknown language is no reason to keep the player out: the browser's own is used.
    if (!options.lang.empty() && !LanguageHelper::SetLanguageOverride(options.lang))
        platform::LogLine("page address: lang=" + options.lang + ": not a language the game knows (en, ru, zh-tw, pt, ...)");
    app::ConfigureGame(options);
    if (!options.demoBalls)
        if (std::string problem = app::CheckGameContent(); !problem.empty()) {
            platform::LogLine("ball-isle: " + problem);
            platform::WebPage::ShowProblem("The game cannot start: its shape files are missing or damaged.");
            return 1;
        }
    // The progress record's first load, from localStorage, before any scene reads it.
    app::StartGame();
    if (!page->OpenCanvas()) return 1;
    app::LoadFirstScene(options);
    // The back key closes the game's popups, or asks before the page is left.
    QuitPrompt::Install([] { platform::WebBackKey::LeavePage(); });
    page->Run();
    return 0;
}
