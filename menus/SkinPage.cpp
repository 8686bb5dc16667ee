#include "menus/SkinPage.hpp"

#include <string>

#include "menus/kit/MenuPages.hpp"
#include "menus/UIManager.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"

void SkinPage::Show() {
    Init();
    AbstractMenuPage::Show();
}

void SkinPage::Init() {
    const int owned = int(ApplicationModel::SkinOwnedLst.size());
    if (platform::Image* bar = percent.get()) bar->fillAmount = float(owned) / float(SkinCount);
    if (platform::Text* text = skinText.get()) text->text = std::to_string(owned) + "/" + std::to_string(SkinCount);
}

void SkinPage::OnBackButtonClick() {
    if (UIManager* ui = UIManager::Instance()) ui->ChangePage(MenuPages::HomePage, "unknow");
}
