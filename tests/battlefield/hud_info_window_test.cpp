// The message window: it replaces the open menu panel, leads on to the next window, and
// a question leads to its confirm or cancel window, going back to the hidden panel when
// none is given.
#include <gtest/gtest.h>

#include <vector>

#include "battlefield/hud/info_window_ui.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace battlefield {
namespace {

// Starts each test with the menu as the only panel showing. The window's own holder is one of the
// panels too, and like the options it begins hidden.
class InfoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Start(engine::EngineOptions::Simulated());
    menu = engine::GameObject::Create("Menu");
    options = engine::GameObject::Create("Options");
    options->SetActive(false);
    engine::GameObject* holder = engine::GameObject::Create("Info Window");
    holder->SetActive(false);
    window = &holder->AddComponent<InfoWindowUI>();
    window->panels = {menu, options, holder};
    // Each call is recorded in order, so a test can check that the buttons went off and came back
    // on, and not just how they ended.
    window->setOnlineButtonsInteractable = [this](bool on) { interactable.push_back(on); };
  }
  void TearDown() override { engine::Engine::Shutdown(); }

  engine::GameObject* menu = nullptr;
  engine::GameObject* options = nullptr;
  InfoWindowUI* window = nullptr;
  std::vector<bool> interactable;
};

TEST_F(InfoWindowTest, MessageReplacesTheOpenPanelAndLeadsOn) {
  window->Open(options, "Saved", true);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_FALSE(window->IsQuestion());
  EXPECT_EQ(window->text, "Saved");
  EXPECT_FALSE(menu->ActiveSelf());
  // Closing shows the window named in Open. The menu that was hidden stays hidden, because it is
  // the fallback only when no next window is given.
  window->Close();
  EXPECT_FALSE(window->IsOpen());
  EXPECT_TRUE(options->ActiveSelf());
  EXPECT_FALSE(menu->ActiveSelf());
}

TEST_F(InfoWindowTest, QuestionWithoutWindowsReturnsToTheHiddenPanel) {
  int confirmed = 0;
  // Both answers run in one engine session: the second pass needs the menu that the first pass
  // brought back, and the confirmation count runs on across the two.
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "confirm" : "cancel");
    // Emptied for each answer, so that each pass is compared with just its own off and on.
    interactable.clear();
    window->Open(nullptr, nullptr, "Leave?", [&confirmed] { ++confirmed; });
    EXPECT_TRUE(window->IsQuestion());
    EXPECT_FALSE(menu->ActiveSelf());
    yes ? window->Confirm() : window->Cancel();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_EQ(interactable, (std::vector<bool>{false, true})) << "online buttons wait for the answer";
  }
  EXPECT_EQ(confirmed, 1) << "only the confirmation runs the action";
}

TEST_F(InfoWindowTest, QuestionLeadsToItsOwnWindows) {
  // The first window belongs to the confirmation and the second to the cancel. The cancel window
  // is null here, yet confirming must still go to the options and not fall back to the menu.
  window->Open(options, nullptr, "Log out?", [] {});
  window->Confirm();
  EXPECT_TRUE(options->ActiveSelf());
  EXPECT_FALSE(menu->ActiveSelf());
}

}  // namespace
}  // namespace battlefield
