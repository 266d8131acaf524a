/*
 * Logs an account in and out on a menu built by hand and checks what the player would see: the
 * corner texts, the open panel and the saved login. The menu and the account component sit on one
 * object and point at each other, so a call on either side can be checked on the other. The
 * player's name and balance come from the shared OnlineInfo instance, which the fixture fills
 * before a test logs in. Reading the settings back from disk separates a logout the player asked
 * for from one forced on them.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/credential_store.h"
#include "foundation/game_info.h"
#include "menu/invisible_main_menu.h"
#include "menu/main_menu_account.h"
#include "online/online_info.h"
#include "tests/menu/menu_fixture.h"

namespace menu {
namespace {

class MainMenuAccountTest : public MenuFixture {
 protected:
  // The base set-up has to run first: it creates the folder WriteAsset writes to, and it resets
  // the game config, which would wipe a language chosen earlier.
  void SetUp() override {
    MenuFixture::SetUp();
    WriteAsset("translation.json", R"({"en": {"Menu": {"LoggedAs": "Logged in as"}}})");
    foundation::GameInfo::GetGameConfig().language = "en";
    foundation::CredentialStore::SetCurrent(std::make_shared<foundation::FileCredentialStore>());
    engine::GameObject* object = engine::GameObject::Create("Main Menu");
    menu = &object->AddComponent<InvisibleMainMenu>();
    account = &object->AddComponent<MainMenuAccount>();
    // Nothing links the two components on its own here, so both directions are set by hand before
    // a test uses either.
    account->menu = menu;
    menu->account = account;
    online::OnlineInfo::Instance()->PlayerInfo.Account = "Gunner";
    online::OnlineInfo::Instance()->PlayerInfo.Credits = 300;
  }
  void TearDown() override {
    // The store is static state, so it is dropped here, while the scratch folder still exists, and
    // does not reach the next test.
    foundation::CredentialStore::SetCurrent(nullptr);
    MenuFixture::TearDown();
  }

  InvisibleMainMenu* menu = nullptr;
  MainMenuAccount* account = nullptr;
};

TEST_F(MainMenuAccountTest, LoginShowsTheAccountAndALogoutForgetsIt) {
  auto& config = foundation::GameInfo::GetGameConfig();
  config.username = "Gunner";
  config.password = "secret";
  config.StoreConfig();
  account->OnLogin(false);
  EXPECT_TRUE(account->Online());
  EXPECT_EQ(account->accountText, "Logged in as Gunner");
  EXPECT_EQ(account->creditsText, "300");

  menu->AskLogout();
  EXPECT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::LogoutQuery);
  // Going back to the main panel is how the question is cancelled; only ConfirmLogout carries it
  // out.
  menu->OpenMainMenu();
  EXPECT_TRUE(account->Online()) << "a cancelled question changes nothing";
  menu->AskLogout();
  menu->ConfirmLogout();
  EXPECT_FALSE(account->Online());
  EXPECT_EQ(account->accountText, "");
  EXPECT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::Main);
  // Loading again replaces the values in memory, so the checks below see what the logout left in
  // storage.
  config.LoadConfig();
  EXPECT_EQ(config.username, "");
  EXPECT_EQ(config.password, "");
  EXPECT_FALSE(foundation::CredentialStore::Current()->Find("Gunner"));
}

TEST_F(MainMenuAccountTest, AKickShowsTheReasonAndKeepsTheSavedLogin) {
  auto& config = foundation::GameInfo::GetGameConfig();
  config.username = "Gunner";
  config.password = "secret";
  config.StoreConfig();
  account->OnLogin(false);
  // The logout question is left open on purpose: the forced logout has to replace it with the
  // error panel.
  menu->AskLogout();
  account->ForceLogout("Messages.InvalidToken");
  EXPECT_FALSE(account->Online());
  EXPECT_EQ(account->accountText, "");
  EXPECT_EQ(account->errorMessage, "Messages.InvalidToken");
  EXPECT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::AccountError);
  config.LoadConfig();
  EXPECT_EQ(config.username, "Gunner");
  EXPECT_EQ(config.password, "secret");
}

// The balance goes from 300 to 900, a gain of 600 in about 60 frames, or some 10 credits a frame
// on average.
TEST_F(MainMenuAccountTest, CreditsCountUpToTheNewBalanceInAboutASecond) {
  account->OnLogin(false);
  engine::Engine::Tick();
  EXPECT_EQ(account->creditsText, "300");
  // A purchase or a reward changes the balance: the corner counts to it by itself.
  online::OnlineInfo::Instance()->PlayerInfo.Credits = 900;
  // This frame notices the new balance and starts the count, so it is not included in the frames
  // counted below.
  engine::Engine::Tick();
  ASSERT_TRUE(account->CountingCredits());
  int shown = 300, frames = 0;
  // The limit of 600 frames ends the loop even if the count never finishes.
  while (account->CountingCredits() && frames < 600) {
    engine::Engine::Tick();
    int now = std::stoi(account->creditsText);
    EXPECT_GE(now, shown);
    shown = now;
    ++frames;
  }
  EXPECT_EQ(account->creditsText, "900");
  EXPECT_NEAR(frames, 60, 2);
}

}  // namespace
}  // namespace menu
