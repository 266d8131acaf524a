// The end of a round: the winner, the money, the carried armour, and the way on to the
// statistics and the next scene.
#include <string>

#include "battlefield/tank/tank.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/my_engine.h"
#include "foundation/player.h"
#include "foundation/scenes.h"
#include "match/game_queue.h"
#include "match/round_rules.h"

namespace match {
namespace {

using foundation::GameInfo;

bool MatchIsOver() { return GameInfo::rounds >= GameInfo::maxRounds; }

int NextScene() { return MatchIsOver() ? foundation::Scenes::RESULTS : foundation::Scenes::SHOP; }

}  // namespace

void GameQueue::EndGame() {
  onGoingGame = false;
  gameState = GameState::EndGame;
  // One tank left wins; none, or several after a stalemate, is a draw.
  battlefield::Tank* survivor = nullptr;
  if (aliveTanks == 1) {
    for (const auto& each : tanks) {
      if (each && !each->Dead()) {
        survivor = each.Get();
        break;
      }
    }
  }
  tank = survivor;
  std::shared_ptr<foundation::Player> winner = survivor ? survivor->controllingPlayer : nullptr;
  foundation::Round& round = GameInfo::GetRound();
  round.winner = winner;
  if (winner) {
    winner->SetRoundsWon(winner->RoundsWon() + 1);
    winner->SetLastTimeDead(static_cast<float>(engine::Time::time));
  }
  RoundRules::PayOut(GameInfo::players, winner.get());
  if (survivor && winner && survivor->currentArmor > 0) {
    winner->SetRemainingArmor(survivor->currentArmor);
    winner->SetRemainingMaxArmor(survivor->armor);
  }
  if (Session().IsServer()) SendRoundResult();
  if (Session().IsDedicated()) {
    engine::Log::Info("Ending round " + std::to_string(GameInfo::rounds) + ". Max Rounds " +
                      std::to_string(GameInfo::maxRounds));
    Session().SaveOnlineRecords(MatchIsOver());
    // No results are shown here: the match is over as soon as its last round is.
    if (MatchIsOver()) Session().MatchOver();
    engine::SceneManager::LoadScene(NextScene());
    return;
  }
  StartRoutine(ShowStatistics());
}

engine::Routine GameQueue::ShowStatistics() {
  if (Session().IsServer() && MatchIsOver()) Session().MatchOver();
  if (engine::AudioSource* sound = musicPlayer.Get())
    foundation::MyEngine::FadeInOutAudio(*sound, false, END_SOUND_FADE_SECONDS);
  co_await engine::Seconds(WIN_SOUND_SECONDS);
  if (engine::AudioSource* sound = winSound.Get()) sound->Play();
  co_await engine::Seconds(NEXT_SCENE_SECONDS);
  engine::SceneManager::LoadScene(NextScene());
}

}  // namespace match
