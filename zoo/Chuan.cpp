#include "zoo/Chuan.hpp"

void Chuan::Init() {
    // ZOO-SCAFFOLD
}

void Chuan::FreshCollect() {
    // ZOO-SCAFFOLD
}

void Chuan::OnChuanClick() {
    // ZOO-SCAFFOLD
}

void Chuan::OnJinDuClick() {
    // ZOO-SCAFFOLD
}

void Chuan::gotoNext() {
    // ZOO-SCAFFOLD
}

int Chuan::calZooIndex() {
    // ZOO-SCAFFOLD
    return 0;
}

int Chuan::getGoToSceneMax() {
    // ZOO-SCAFFOLD
    return 0;
}

bool Chuan::IsGated() const {
    // ZOO-SCAFFOLD
    return false;
}
