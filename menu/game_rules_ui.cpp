/*
 * Lets a host edit the match rules in place in GameInfo and hands them over when the panel closes.
 * The setters pass through Change, which turns guests away and marks the rules dirty; Back then
 * sends dirty rules, closes the panel and calls closed. Edits are therefore live locally before
 * they are sent.
 */
#include "menu/game_rules_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/log.h"
#include "foundation/game_info.h"
#include "menu/rules_choices.h"

namespace menu {
namespace {

foundation::GameRules& EditedRules() { return foundation::GameInfo::GetGameRules(); }

std::uint8_t WholeNumber(float value, int lowest, int highest) {
  // The clamp lets NaN through, and converting NaN to an integer is undefined, so it becomes the
  // lowest value first.
  if (std::isnan(value)) value = static_cast<float>(lowest);
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<std::uint8_t>(
      std::nearbyint(std::clamp(value, static_cast<float>(lowest), static_cast<float>(highest))));
}

}  // namespace

void GameRulesUI::Open(bool hosting) {
  host = hosting;
  open = true;
}

const foundation::GameRules& GameRulesUI::Rules() const { return EditedRules(); }

bool GameRulesUI::Change() {
  if (!host) return false;
  // Set even if the new value turns out equal to the old one.
  dirty = true;
  return true;
}

void GameRulesUI::ChangePlayerOrder() {
  if (Change()) EditedRules().SetPlayerOrder(RulesChoices::NextPlayerOrder(Rules().PlayerOrder()));
}

void GameRulesUI::ChangeWind() {
  if (Change()) EditedRules().SetWind(!Rules().Wind());
}

void GameRulesUI::ChangeWindIntensity(float value) {
  // Usability is tested first, so a change refused for lack of wind does not mark the rules dirty.
  if (WindIntensityUsable() && Change()) EditedRules().SetWindIntensity(RulesChoices::WindIntensity(value));
}

void GameRulesUI::ChangeTurnTime(float value) {
  if (Change()) EditedRules().SetTurnTime(RulesChoices::TurnTime(value));
}

void GameRulesUI::ChangeMaxRounds(float value) {
  if (Change()) EditedRules().SetMaxRounds(WholeNumber(value, RulesChoices::MIN_ROUNDS, RulesChoices::MAX_ROUNDS));
}

void GameRulesUI::ChangeMaxPlayers(float value) {
  if (Change()) EditedRules().SetMaxPlayers(WholeNumber(value, RulesChoices::MIN_PLAYERS, RulesChoices::MAX_PLAYERS));
}

void GameRulesUI::Back() {
  if (!open) return;
  // Once changed, the rules go with every later closing too.
  if (host && dirty) {
    if (sendRules) sendRules(Rules());
    else engine::Log::Warning("The changed rules have no way to the server");
  }
  // Cleared before the callback, so closed sees a shut panel and a nested Back returns at once.
  open = false;
  if (closed) closed();
}

std::string_view GameRulesUI::OrderKey() const { return RulesChoices::PlayerOrderKey(Rules().PlayerOrder()); }

std::string_view GameRulesUI::WindKey() const { return RulesChoices::WindKey(Rules().Wind()); }

}  // namespace menu
