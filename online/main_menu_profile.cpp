/*
 * Turns a player record into ready-made display texts and looks that record up for the screen.
 * Open starts a look-up, while Show takes a record already at hand; both end in Display. Either
 * one first stops a look-up still running, so a late answer cannot replace newer figures.
 */
#include "online/main_menu_profile.h"

#include "foundation/translator.h"
#include "foundation/utility.h"
#include "online/online_utils.h"
#include "online/zarkol_api.h"

namespace online {

MainMenuProfile::Figures MainMenuProfile::FillPlayerInfo(const PlayerInfo& record) {
  using foundation::Translator;
  using foundation::Utility;
  // With 1500 points the level is 2, which spans 1000 to 3000, so the bar fills to 500 / 2000 =
  // 0.25.
  const OnlineUtils::LevelInfo info = OnlineUtils::GetLevelInfo(record.Exp);
  const std::string won = Translator::Text("Profile.Won") + " ";
  Figures figures;
  figures.name = record.Account;
  figures.level = Translator::Text("Profile.Level") + " " + std::to_string(info.level);
  // Within the level's span, so the bar is full just as the next level begins.
  figures.fill = static_cast<float>(record.Exp - info.levelExp) / static_cast<float>(info.nextLevelExp - info.levelExp);
  figures.matches = won + std::to_string(record.MatchesWon) + "/" + std::to_string(record.MatchesPlayed) + " " +
                    Translator::Text("Profile.Matches");
  figures.rounds = won + std::to_string(record.RoundsWon) + "/" + std::to_string(record.RoundsPlayed) + " " +
                   Translator::Text("Profile.Rounds");
  figures.kills = std::to_string(record.Kills) + " " + Translator::Text("Profile.Kills");
  // Without deaths the ratio reads 0, whatever the kills, as there is nothing to divide by.
  const float ratio = record.Deaths == 0 ? 0 : static_cast<float>(record.Kills) / static_cast<float>(record.Deaths);
  figures.ratio = Utility::RoundNumber2(ratio) + " " + Translator::Text("Profile.KDRatio");
  figures.damage = std::to_string(record.Damage) + " " + Translator::Text("Profile.TotalDamage");
  // 30 hits in 40 shots give 75; no shots give 0.
  const float accuracy = record.Shots == 0 ? 0 : 100.0f * static_cast<float>(record.Hits) / static_cast<float>(record.Shots);
  figures.accuracy = Utility::RoundNumber(accuracy) + "% " + Translator::Text("Profile.Accuracy");
  return figures;
}

void MainMenuProfile::Open() {
  StopRoutine(lookUp_);
  figures_.reset();
  message_.clear();
  loading_ = true;
  lookUp_ = StartRoutine(LookUp(LookForUser));
}

void MainMenuProfile::Show(const PlayerInfo& record) {
  StopRoutine(lookUp_);
  Display(record);
}

// LookUp comes here and not through Show, which would stop the very routine that is calling.
void MainMenuProfile::Display(const PlayerInfo& record) {
  loading_ = false;
  message_.clear();
  figures_ = FillPlayerInfo(record);
}

engine::Routine MainMenuProfile::LookUp(std::string account) {
  if (ZarkolAPI* api = ZarkolAPI::Instance()) co_await api->GetProfile(account);
  // The instance is fetched anew after the wait, and a missing one ends in the same message as a
  // missing answer.
  ZarkolAPI* api = ZarkolAPI::Instance();
  if (api && api->ProfileResponse()) {
    Display(*api->ProfileResponse());
    co_return;
  }
  // Not a sign that never stops turning: the player is told, and may open the screen again.
  loading_ = false;
  message_ = ZarkolAPI::SERVER_UNAVAILABLE;
}

}  // namespace online
