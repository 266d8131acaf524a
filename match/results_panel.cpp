#include "match/results_panel.h"

#include <imgui.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "foundation/translator.h"
#include "match/final_results.h"
#include "match/local_shop.h"
#include "match/statistics.h"

namespace match {
namespace {

using foundation::Translator;

constexpr ImGuiWindowFlags PANEL_FLAGS =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;

void BeginCentred(const char* title) {
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos({size.x * 0.5f, size.y * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
  ImGui::SetNextWindowSize({size.x * 0.8f, size.y * 0.8f}, ImGuiCond_Always);
  ImGui::Begin(title, nullptr, PANEL_FLAGS);
}

void Table(const std::vector<StatisticsRow>& rows, bool withWins) {
  const int columns = withWins ? 7 : 6;
  if (!ImGui::BeginTable("rows", columns, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchSame)) return;
  ImGui::TableSetupColumn("#");
  for (const char* key : {"Shop.Name", "Shop.Kills", "Shop.Damage", "Shop.Accuracy"})
    ImGui::TableSetupColumn(Translator::Text(key).c_str());
  if (withWins) ImGui::TableSetupColumn(Translator::Text("Shop.Wins").c_str());
  ImGui::TableSetupColumn(Translator::Text("Shop.Points").c_str());
  ImGui::TableHeadersRow();
  for (const StatisticsRow& row : rows) {
    ImGui::TableNextRow();
    const std::vector<std::string> cells = {std::to_string(row.number), row.name, std::to_string(row.kills),
                                            std::to_string(row.damage), row.accuracy};
    for (const std::string& cell : cells) {
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(cell.c_str());
    }
    if (withWins) {
      ImGui::TableNextColumn();
      ImGui::Text("%d", row.wins);
    }
    ImGui::TableNextColumn();
    ImGui::Text("%d", row.points);
  }
  ImGui::EndTable();
}

void RoundPage(const Statistics& statistics, const RoundStatistics* round) {
  ImGui::TextUnformatted(statistics.roundCounter.c_str());
  ImGui::Separator();
  const std::pair<const char*, const std::string*> lines[] = {
      {"Phrases.Winner", &statistics.winner},         {"Shop.Accuracy", &statistics.mostAccurate},
      {"Shop.Kills", &statistics.mostKills},          {"Shop.Damage", &statistics.mostDamage},
      {"Phrases.DirectHits", &statistics.mostDirectHits}};
  for (const auto& [key, value] : lines) ImGui::Text("%s: %s", Translator::Text(key).c_str(), value->c_str());
  if (round) {
    ImGui::Separator();
    Table(round->rows, false);
  }
}

}  // namespace

void ResultsPanel::Install() {
  if (engine::GameObject::FindObjectOfType<ResultsPanel>(true)) return;
  engine::GameObject* view = engine::GameObject::Create("Results Panel");
  view->AddComponent<ResultsPanel>();
  engine::GameObject::DontDestroyOnLoad(view);
}

void ResultsPanel::OnGUI() {
  if (engine::SceneManager::ActiveSceneIndex() != scene_) {
    scene_ = engine::SceneManager::ActiveSceneIndex();
    page_ = 0;
  }
  auto* statistics = engine::GameObject::FindObjectOfType<Statistics>();
  auto* rank = engine::GameObject::FindObjectOfType<RankStatistics>();
  if (!statistics || !rank) return;
  auto* shop = rank->localShop.Get();
  if (shop && shop->open) return;  // the shop draws itself
  auto* results = engine::GameObject::FindObjectOfType<FinalResults>();

  BeginCentred("##results");
  if (page_ == 0) {
    RoundPage(*statistics, engine::GameObject::FindObjectOfType<RoundStatistics>());
    if (ImGui::Button(Translator::Text("Menu.Next").c_str())) page_ = 1;
  } else {
    if (!rank->roundCounter.empty()) ImGui::TextUnformatted(rank->roundCounter.c_str());
    if (results) ImGui::Text("%s: %s", Translator::Text("Phrases.Winner").c_str(), results->winner.c_str());
    Table(rank->rows, true);
    if (results) {
      if (ImGui::Button(Translator::Text("Menu.Back").c_str())) results->ReturnToMenu();
    } else if (ImGui::Button(Translator::Text("Menu.Next").c_str())) {
      rank->ShowShop();
    }
  }
  ImGui::End();
}

}  // namespace match
