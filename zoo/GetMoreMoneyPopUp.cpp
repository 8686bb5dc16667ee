#include "zoo/GetMoreMoneyPopUp.hpp"

void GetMoreMoneyPopUp::Show(ZooUpPage*) {
    // ZOO-SCAFFOLD
}

void GetMoreMoneyPopUp::Close() {
    // ZOO-SCAFFOLD
}

void GetMoreMoneyPopUp::OnVideoButtonClick() {
    // ZOO-SCAFFOLD
}

void GetMoreMoneyPopUp::OnBackButtonClick() {
    // ZOO-SCAFFOLD
}

void GetMoreMoneyPopUp::OnPlayGameButtonClick() {
    // ZOO-SCAFFOLD
}
