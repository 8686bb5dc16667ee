#pragma once
// The page change both scenes' page switchers make (the game scene's UIManager and the zoo's
// ZooUIManager): exactly one full-screen page is current, a change waits for it to hide, and a
// change asked for while the current page animates is dropped, never queued. Each switcher keeps
// its own page table and indices; these two steps are the part they share.
#include <functional>

#include "platform/scene/Object.hpp"

class AbstractMenuPage;

namespace menus {

// Whether a switcher must drop a change now: its current page (may be null) is in animation.
bool PageChangeRefused(const AbstractMenuPage* current);

// Makes `next` (not null) the switcher's current page: `currentPage` := next, next->Show(), then
// `shown` (the switcher records the page's index; may be empty), then the page-change event.
// That happens before this returns when no page is current or `next` is current already (it then
// shows again); otherwise the current page hides first and it happens once the page has hidden,
// or not at all when `owner` (the switcher, which holds `currentPage`) or `next` was freed
// meanwhile.
void SwitchPage(platform::ObjectRef<AbstractMenuPage>& currentPage, AbstractMenuPage* next,
                const platform::Object& owner, std::function<void()> shown);

}  // namespace menus
