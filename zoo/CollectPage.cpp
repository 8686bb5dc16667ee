#include "zoo/CollectPage.hpp"

void CollectPage::Show() {
    // ZOO-SCAFFOLD
}

void CollectPage::Hide(OnHideAnimationEnd) {
    // ZOO-SCAFFOLD
}

void CollectPage::OnBackButtonClick() {
    // ZOO-SCAFFOLD
}
