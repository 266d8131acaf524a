#include "match/shop_panel.h"

#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "foundation/translator.h"
#include "match/local_shop.h"

namespace match {
namespace {

using foundation::Translator;

constexpr ImGuiWindowFlags PANEL_FLAGS =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;

// A list whose rows are ROW_HEIGHT of the screen tall, for fingers.
void List(const char* id, const std::vector<LocalShop::ListEntry>& entries, float width,
          const std::function<void(const std::string&)>& select) {
  const float row = ImGui::GetIO().DisplaySize.y * LocalShop::ROW_HEIGHT;
  ImGui::BeginChild(id, {width, 0}, true);
  for (const auto& entry : entries) {
    ImGui::PushID(entry.name.c_str());
    if (ImGui::Button(entry.label.c_str(), {-1, row})) select(entry.name);
    ImGui::PopID();
  }
  ImGui::EndChild();
}

}  // namespace

void ShopPanel::Install() {
  if (engine::GameObject::FindObjectOfType<ShopPanel>(true)) return;
  engine::GameObject* view = engine::GameObject::Create("Shop Panel");
  view->AddComponent<ShopPanel>();
  engine::GameObject::DontDestroyOnLoad(view);
}

void ShopPanel::OnGUI() {
  LocalShop* shop = engine::GameObject::FindObjectOfType<LocalShop>();
  if (!shop || !shop->open || shop->leaving) return;
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Always);
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);
  ImGui::Begin("##shop", nullptr, PANEL_FLAGS | ImGuiWindowFlags_NoTitleBar);
  ImGui::Text("%s   %s", shop->playerName.c_str(), shop->moneyText.c_str());
  ImGui::SameLine(size.x * 0.75f);
  ImGui::BeginDisabled(!shop->nextPlayerUsable);
  if (ImGui::Button(Translator::Text("Menu.NextPlayer").c_str())) shop->NextPlayer();
  ImGui::EndDisabled();

  const float column = size.x * 0.3f;
  List("buy", shop->buyList, column, [shop](const std::string& name) { shop->SelectItemToBuy(name); });
  ImGui::SameLine();
  ImGui::BeginChild("window", {column, 0}, true);
  if (shop->buyWindowOpen || shop->sellWindowOpen) {
    ImGui::TextWrapped("%s", shop->windowTitle.c_str());
    ImGui::TextWrapped("%s", shop->windowDescription.c_str());
    ImGui::TextUnformatted(shop->priceText.c_str());
    if (shop->buyWindowOpen) {
      ImGui::BeginDisabled(!shop->buyUsable);
      if (ImGui::Button("$", {-1, 0})) shop->BuyItem();
      ImGui::EndDisabled();
    } else {
      ImGui::BeginDisabled(!shop->sellUsable);
      if (ImGui::Button(shop->sellLabel.c_str(), {-1, 0})) shop->SellItem();
      ImGui::EndDisabled();
    }
  }
  ImGui::EndChild();
  ImGui::SameLine();
  List("inventory", shop->inventoryList, 0, [shop](const std::string& name) { shop->SelectItemToSell(name); });
  ImGui::End();
}

}  // namespace match
