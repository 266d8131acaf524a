#pragma once
// A test suite's own account service, a simulated engine with the client pointed at it, and
// a way to run frames until a routine has ended.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "foundation/credential_store.h"
#include "foundation/online_account.h"
#include "foundation/user_data_folder.h"
#include "online/online_account_service.h"
#include "online/zarkol_api.h"
#include "tests/online/support/account_service_process.h"

namespace online::testing {

class ServiceFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service = new AccountServiceProcess(); }
  static void TearDownTestSuite() {
    delete service;
    service = nullptr;
  }
  void SetUp() override {
    foundation::UserDataFolder::SetOverride(service->DataFolder() / "game");
    foundation::CredentialStore::SetCurrent(std::make_shared<foundation::FileCredentialStore>());
    engine::Engine::Start(engine::EngineOptions::Simulated());
    api().Configure(service->Settings());
    OnlineAccountService::Install();
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    foundation::OnlineAccount::SetCurrent(nullptr);
    foundation::CredentialStore::SetCurrent(nullptr);
    foundation::UserDataFolder::SetOverride(std::nullopt);
  }
  static ZarkolAPI& api() { return *ZarkolAPI::Instance(); }

  // Frames of simulated time, with a millisecond of real time each for the service to
  // answer, until `done` or `frames` have passed.
  template <class Done>
  static void RunUntil(Done done, int frames = 60 * 45) {
    for (int frame = 0; frame < frames && !done(); ++frame) {
      engine::Engine::Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Frames until the routine, started on `owner`, has ended.
  static void Run(engine::Behaviour& owner, engine::Routine routine) {
    engine::RoutineHandle handle = owner.StartRoutine(std::move(routine));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (owner.IsRunning(handle)) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the routine never ended";
      engine::Engine::Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // A new account, logged in.
  static void LogIn(const std::string& name) {
    Run(api(), api().NewAccount(name, "secret", "gunner@example.org"));
    ASSERT_TRUE(api().NewAccountResponse() && api().NewAccountResponse()->success);
    bool succeeded = false;
    Run(api(), foundation::OnlineAccount::Current()->Login(name, "secret", succeeded));
    ASSERT_TRUE(succeeded);
  }

  static inline AccountServiceProcess* service = nullptr;
};

}  // namespace online::testing
