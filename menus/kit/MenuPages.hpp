#pragma once
#include <string>

// The full-screen pages of the game scene. The value is also the page's place in
// UIManager::menuPages.
enum class MenuPages : int {
    HomePage = 0,
    InGamePage = 1,
    LevelFinish = 2,
    ReveivePage = 3,
    WinPage = 4,
    FailPage = 5,
    SkinPage = 6,
};

namespace menus {

// How many pages MenuPages names (the length of a full page table).
inline constexpr int MenuPageCount = 7;

// The page's name as the enumeration spells it ("ReveivePage"), for log lines; "page N" for a
// value outside the enumeration.
std::string MenuPageName(MenuPages page);

}  // namespace menus
