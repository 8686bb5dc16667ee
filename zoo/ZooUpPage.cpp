#include "zoo/ZooUpPage.hpp"

void ZooUpPage::Show() {
    // ZOO-SCAFFOLD
}

void ZooUpPage::Hide(OnHideAnimationEnd) {
    // ZOO-SCAFFOLD
}

void ZooUpPage::OnZooLevelUpClick() {
    // ZOO-SCAFFOLD
}

void ZooUpPage::OnAnimalLevelUpClick() {
    // ZOO-SCAFFOLD
}

void ZooUpPage::OnBackButtonClick() {
    // ZOO-SCAFFOLD
}

bool ZooUpPage::FreshZooButton() {
    // ZOO-SCAFFOLD
    return false;
}

void ZooUpPage::ShowTapHand() {
    // ZOO-SCAFFOLD
}

void ZooUpPage::HideTapHand() {
    // ZOO-SCAFFOLD
}

void ZooUpPage::initBtnStatus() {
    // ZOO-SCAFFOLD
}

void ZooUpPage::initZooBtn() {
    // ZOO-SCAFFOLD
}

void ZooUpPage::initAnimalBtn() {
    // ZOO-SCAFFOLD
}

void ZooUpPage::intCurrentAniaml() {
    // ZOO-SCAFFOLD
}

void ZooUpPage::showUpSelectAnimation() {
    // ZOO-SCAFFOLD
}

void ZooUpPage::hideUpSelectAnimation(std::function<void()>) {
    // ZOO-SCAFFOLD
}

void ZooUpPage::breatheButton(platform::GameObject*) {
    // ZOO-SCAFFOLD
}

void ZooUpPage::videoNotReadyUp() {
    // ZOO-SCAFFOLD
}

void ZooUpPage::noEnoughMoney() {
    // ZOO-SCAFFOLD
}

void ZooUpPage::waitForLevelUp(std::function<void()>) {
    // ZOO-SCAFFOLD
}
