// The sequencer's turns: whose turn it is, the turn's timer, and following the shot until
// everything it set off has come to rest.
#include <string>

#include "battlefield/air/jet.h"
#include "battlefield/hud/update_tank_ui.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/tank/tank.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "match/game_queue.h"
#include "match/round_rules.h"

namespace match {
namespace {

using battlefield::Projectile;

// The search can still return shells already marked for destruction; skipping them keeps the
// sequencer from following one on its way out. Null means that nothing is left in flight.
Projectile* AnyProjectile() {
  for (Projectile* projectile : engine::GameObject::FindObjectsOfType<Projectile>())
    if (!projectile->IsDestroying()) return projectile;
  return nullptr;
}

}  // namespace

// Opens the turn of the tank at currentTank. An index outside the list leaves no current tank, and
// Update then passes the turn to StepTurnOver, which treats it as a destroyed tank's.
void GameQueue::SetTank() {
  engine::Log::Info("Set tank " + std::to_string(currentTank));
  tank = currentTank >= 0 && currentTank < static_cast<int>(tanks.size()) ? tanks[currentTank] : nullptr;
  if (battlefield::Tank* current = tank.Get()) current->BeginTurn();
  if (auto* hud = engine::GameObject::FindObjectOfType<battlefield::UpdateTankUI>()) hud->SetTank(tank.Get());
  beginTimer = engine::Time::time;
  // Every trace of the last turn has to go. Were lookedForProjectile left true, this turn's shot
  // would not be searched for, and the old, expired delay would end the turn at once.
  lookedForProjectile = false;
  waitForProjectile = false;
  endTurnByTime = false;
  serverWaitingForClientsToReportBack = false;
  activeJet = nullptr;
  gameState = GameState::PlayerTurn;
  // Sent last, so that the clients get the new tank, timer and state together.
  if (Session().IsServer()) SendTurnState();
}

void GameQueue::SetCurrentTank(battlefield::Tank* value) { tank = value; }

// Closes the current turn and opens the next, or ends the round. The order matters: the recount
// comes first because both the stalemate test and the search for the next tank use aliveTanks.
void GameQueue::NextTank() {
  if (battlefield::Tank* current = tank.Get()) current->EndTurn();
  // A tank can die outside a shot (it fell out of the world): it no longer counts, and no
  // shooter is credited with it.
  aliveTanks = CountAliveTanks();
  if (Stalemate()) {
    engine::Log::Info("Round " + std::to_string(foundation::GameInfo::rounds) + " ends in a draw: nobody was hurt in " +
                      std::to_string(quietTurns) + " turns");
    EndGame();
    return;
  }
  currentTank = FindNextTank();
  if (currentTank < 0) EndGame();
  else SetTank();
}

// Has to run once per finished turn, as each call counts one. It compares the summed health and
// armour of the living tanks with the last sum: 250 after 250 adds a quiet turn, 230 after that
// sets the count back to 0. The limit grows with the number of tanks alive, and a lone survivor is
// no stalemate.
bool GameQueue::Stalemate() {
  int toughness = 0;
  for (const auto& each : tanks)
    if (each && !each->Dead()) toughness += each->Health() + each->Armor();
  quietTurns = toughness == lastToughness ? quietTurns + 1 : 0;
  lastToughness = toughness;
  return aliveTanks > 1 && quietTurns >= STALEMATE_TURNS_PER_TANK * aliveTanks;
}

int GameQueue::FindNextTank() const {
  std::vector<bool> alive;
  alive.reserve(tanks.size());
  // A gone tank keeps its place as false, so that the indexes here match those in `tanks`.
  for (const auto& each : tanks) alive.push_back(each && !each->Dead());
  return RoundRules::FindNextTank(alive, currentTank, aliveTanks);
}

// While the current tank's turn runs, only the clock and the tank's death are watched here. Once
// turnOver is set, or the tank is gone, each frame goes to StepTurnOver instead.
void GameQueue::Update(float) {
  frame = frame + 1 >= FRAME_CYCLE ? 0 : frame + 1;
  if (!onGoingGame) return;
  const double now = engine::Time::time;
  battlefield::Tank* current = tank.Get();
  if (current && !current->turnOver) {
    if (now > beginTimer + MaxTime() || current->Dead()) {
      current->EndTurn();
      // Also set when the tank died, and lets StepTurnOver go on without waiting for the clients'
      // reports.
      endTurnByTime = true;
    }
    if (Session().IsServer() && frame % UPDATE_CLIENTS_EVERY == 0) UpdateClients();
    return;
  }
  StepTurnOver(current, now);
}

// Runs each frame after the turn and moves on by at most one stage: look for the shot, follow it,
// count its kills, sit out a delay, wait for the clients, then NextTank. A dead or missing current
// tank takes the short way through the first branch, which credits no kills and waits for no
// client.
void GameQueue::StepTurnOver(battlefield::Tank* current, double now) {
  // A tank whose object has gone (replaced by its wreck) was destroyed.
  if (!current || current->Dead()) {
    // The state doubles as the mark that the delay has begun, so the deadline is set once and not
    // pushed back every frame.
    if (gameState != GameState::WatchTankExplode) {
      waitForProjectile = false;
      aliveTanks = CountAliveTanks();
      gameState = GameState::WatchTankExplode;
      moveToNextTankAt = now + TANK_EXPLODE_SECONDS;
    } else if (now > moveToNextTankAt) {
      NextTank();
    }
    return;
  }
  // Done once per turn, so a shell has to exist by the first frame after the turn ends. With none
  // in flight, only the short end-of-turn delay remains.
  if (!lookedForProjectile) {
    activeProjectile = AnyProjectile();
    if (activeProjectile) {
      waitForProjectile = true;
      gameState = GameState::FollowingProjectile;
    } else {
      moveToNextTankAt = now + END_TURN_SECONDS;
      gameState = GameState::EndTurnDelay;
    }
    lookedForProjectile = true;
    return;
  }
  if (waitForProjectile) {
    if (activeProjectile) {
      if (activeProjectile->weaponType == Projectile::WeaponType::Airstrike && !activeProjectile->Flying())
        FollowAirstrike();
      return;
    }
    // The followed shell is gone, but others may still fly. Each is followed in turn, so the kills
    // are counted only after the last one.
    if (Projectile* next = AnyProjectile()) {
      activeProjectile = next;
      return;
    }
    CountShot(now);
  }
  if (now <= moveToNextTankAt) return;
  if (Session().IsServer()) {
    if (!serverWaitingForClientsToReportBack) {
      serverWaitingForClientsToReportBack = true;
      // Holds the moment the waiting ends, not when it began. A client that does not report holds
      // up the round no longer than this.
      serverStartWaiting = now + CLIENT_REPORT_SECONDS;
    }
    const bool reported = Session().AllClientsReportedShot();
    if (!reported && now <= serverStartWaiting && !endTurnByTime) return;
  }
  NextTank();
}

// Called once per shot, as it clears waitForProjectile. StepTurnOver has already dealt with a dead
// shooter, so the shooter is among the living here.
void GameQueue::CountShot(double now) {
  const int alive = CountAliveTanks();
  if (alive < aliveTanks) {
    // Every tank destroyed since the last count is a kill of the shooter.
    battlefield::Tank* shooter = tank.Get();
    if (shooter && shooter->controllingPlayer) {
      foundation::Player& player = *shooter->controllingPlayer;
      // With 4 tanks before the shot and 2 after it, the shooter gains 2 kills.
      player.SetKills(player.Kills() + aliveTanks - alive);
      if (alive == 1) foundation::GameInfo::GetRound().winner = shooter->controllingPlayer;
    }
    aliveTanks = alive;
    gameState = GameState::WatchTankExplode;
    moveToNextTankAt = now + TANK_EXPLODE_SECONDS;
  } else {
    gameState = GameState::EndTurnDelay;
    moveToNextTankAt = now + END_TURN_SECONDS;
  }
  waitForProjectile = false;
}

// Called each frame while the followed airstrike shell is not flying. It first finds the jet, then
// waits for it to drop its weapons, and then hands the view over to one of them.
void GameQueue::FollowAirstrike() {
  if (!activeJet) {
    activeJet = engine::GameObject::FindObjectOfType<battlefield::Jet>();
    if (activeJet) gameState = GameState::WatchingJet;
  }
  battlefield::Jet* jet = activeJet.Get();
  // The state test makes the handover happen once: it sets FollowingProjectile below, so later
  // calls stop here.
  if (!jet || !jet->DroppedWeapons() || gameState != GameState::WatchingJet) return;
  Projectile* follow = nullptr;
  for (Projectile* projectile : engine::GameObject::FindObjectsOfType<Projectile>()) {
    if (projectile->weaponType == Projectile::WeaponType::Airstrike && !projectile->IsDestroying()) {
      follow = projectile;
      break;
    }
  }
  // If no airstrike shell is found, the jet's first weapon is taken. Should that be missing too,
  // StepTurnOver looks for any other shell on the next frame and counts the shot if there is none.
  if (!follow && !jet->weapons.empty()) follow = jet->weapons.front().Get();
  activeProjectile = follow;
  gameState = GameState::FollowingProjectile;
  waitForProjectile = true;
}

}  // namespace match
