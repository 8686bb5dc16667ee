#include "menus/kit/PageChange.hpp"

#include <memory>
#include <utility>

#include "events/EventManager.hpp"
#include "menus/kit/AbstractMenuPage.hpp"

namespace menus {

namespace {

void makeCurrent(platform::ObjectRef<AbstractMenuPage>& currentPage, AbstractMenuPage* next,
                 const std::function<void()>& shown) {
    currentPage = next;
    next->Show();
    if (shown) shown();
    EventManager::Instance().SendOnPageChange();
}

}  // namespace

bool PageChangeRefused(const AbstractMenuPage* current) { return current && current->inAnimation; }

void SwitchPage(platform::ObjectRef<AbstractMenuPage>& currentPage, AbstractMenuPage* next,
                const platform::Object& owner, std::function<void()> shown) {
    AbstractMenuPage* current = currentPage.get();
    if (!current || current == next) {
        makeCurrent(currentPage, next, shown);
        return;
    }
    // The switcher's life token tells whether `currentPage` (its field) is still there when the
    // old page has hidden: either may have gone with the scene meanwhile.
    std::weak_ptr<const char> ownerAlive = owner.LifeToken();
    platform::ObjectRef<AbstractMenuPage> nextRef(next);
    platform::ObjectRef<AbstractMenuPage>* slot = &currentPage;
    current->Hide([ownerAlive, slot, nextRef, shown = std::move(shown)] {
        if (ownerAlive.expired() || !nextRef) return;
        makeCurrent(*slot, nextRef.get(), shown);
    });
}

}  // namespace menus
