/*
 * Turns a page value into text for logs through a switch with one case per enumerator.
 */
#include "menus/kit/MenuPages.hpp"

namespace menus {

std::string MenuPageName(MenuPages page) {
    switch (page) {
        case MenuPages::HomePage: return "HomePage";
        case MenuPages::InGamePage: return "InGamePage";
        case MenuPages::LevelFinish: return "LevelFinish";
        case MenuPages::ReveivePage: return "ReveivePage";
        case MenuPages::WinPage: return "WinPage";
        case MenuPages::FailPage: return "FailPage";
        case MenuPages::SkinPage: return "SkinPage";
    }
    // Reached only by a value cast from outside the enumeration: 9 gives "page 9".
    return "page " + std::to_string(int(page));
}

}  // namespace menus
