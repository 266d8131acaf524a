/*
 * Names the top-ranked player when the scene starts and leads back to the main menu on request.
 */
#include "match/final_results.h"

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "foundation/scene_changer.h"
#include "foundation/scenes.h"
#include "match/statistics.h"

namespace match {

void FinalResults::Start() {
  std::vector<StatisticsRow> ranking = RankStatistics::Rows();
  winner = ranking.empty() ? "-" : ranking.front().name;
}

void FinalResults::ReturnToMenu() {
  // Without a scene changer in the scene, the assets are reset and the menu is loaded directly.
  if (auto* changer = engine::GameObject::FindObjectOfType<foundation::SceneChanger>()) {
    changer->EndGame();
    return;
  }
  foundation::SceneChanger::ResetAssets();
  engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
}

}  // namespace match
