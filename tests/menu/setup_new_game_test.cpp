/*
 * Checks the new game page through the rules it edits and the texts it shows, and the tutorial
 * button through the scene that ends up active. The page works on the shared rules in GameInfo, so
 * a test can plant values there before opening it and read the results afterwards. Opening the
 * page comes first, since that is when it takes over the rules and brings them into range.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene_manager.h"

#include "tests/menu/setup_fixture.h"

namespace menu {
namespace {

using foundation::GameInfo;
using OrderType = foundation::GameRules::OrderType;

class SetupNewGameTest : public SetupFixture {};

// Starts from the default, Random, and presses three times: winners first, losers first, then
// Random again. The last step shows that the cycle wraps round.
TEST_F(SetupNewGameTest, TurnOrderCyclesThroughItsThreeRules) {
  menu->OpenNewGame();
  EXPECT_EQ(options->OrderText(), "Random");
  struct Step {
    OrderType order;
    const char* text;
  };
  for (Step step : {Step{OrderType::winnersFirst, "Winners first"}, Step{OrderType::losersFirst, "Losers first"},
                    Step{OrderType::random, "Random"}}) {
    options->ChangePlayerOrder();
    EXPECT_EQ(GameInfo::GetGameRules().PlayerOrder(), step.order);
    EXPECT_EQ(options->OrderText(), step.text);
  }
}

TEST_F(SetupNewGameTest, WindStrengthMovesOnlyWhileTheWindBlows) {
  menu->OpenNewGame();
  options->ChangeWind();
  EXPECT_FALSE(GameInfo::GetGameRules().Wind());
  EXPECT_EQ(options->WindText(), "Off");
  // The wind is off, so the change is ignored and the strength keeps its default of 1.0.
  options->ChangeWindIntensity(1.7f);
  EXPECT_FLOAT_EQ(GameInfo::GetGameRules().WindIntensity(), 1.0f);

  options->ChangeWind();
  EXPECT_EQ(options->WindText(), "On");
  // The strength is kept to one decimal, so 1.74 becomes 1.7.
  options->ChangeWindIntensity(1.74f);
  EXPECT_FLOAT_EQ(GameInfo::GetGameRules().WindIntensity(), 1.7f);
}

TEST_F(SetupNewGameTest, SlidersKeepTheRulesInRange) {
  // Rules left by a networked match or a broken record.
  auto& rules = GameInfo::GetGameRules();
  // These values go past the sliders, straight into the rules; the setters accept them, and
  // opening the page is what corrects them.
  rules.SetTurnTime(500);
  rules.SetWindIntensity(-3);
  GameInfo::maxRounds = 0;
  menu->OpenNewGame();
  EXPECT_FLOAT_EQ(options->turnTimeSlider, MainMenuNewGameOptions::MAX_TURN_TIME);
  EXPECT_FLOAT_EQ(rules.TurnTime(), MainMenuNewGameOptions::MAX_TURN_TIME);
  EXPECT_FLOAT_EQ(rules.WindIntensity(), MainMenuNewGameOptions::MIN_WIND_INTENSITY);
  EXPECT_EQ(options->roundsSlider, MainMenuNewGameOptions::MIN_ROUNDS);

  // Turn times are rounded to whole seconds, so 24.6 becomes 25.
  options->ChangeTurnTime(24.6f);
  EXPECT_FLOAT_EQ(rules.TurnTime(), 25);
  options->ChangeRounds(99);
  EXPECT_EQ(options->roundsSlider, MainMenuNewGameOptions::MAX_ROUNDS);
}

TEST_F(SetupNewGameTest, TheTutorialButtonLoadsTheTutorialBehindTheFade) {
  menu->Tutorial();
  menu->OpenNewGame();  // too late: the menu is being left
  EXPECT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::Main);
  // The scene must not change at once: after half a second the fade still runs, and by 1.5 seconds
  // in total the tutorial is active.
  engine::Engine::TickFor(0.5);
  EXPECT_NE(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::TUTORIAL);
  engine::Engine::TickFor(1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::TUTORIAL);
}

}  // namespace
}  // namespace menu
