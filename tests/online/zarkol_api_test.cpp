#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "foundation/credential_store.h"
#include "foundation/game_info.h"
#include "foundation/online_account.h"
#include "foundation/scenes.h"
#include "foundation/startup.h"
#include "foundation/user_data_folder.h"
#include "online/main_menu_login.h"
#include "online/online_account_service.h"
#include "online/online_info.h"
#include "online/zarkol_api.h"
#include "tests/online/support/account_service_process.h"

namespace online {
namespace {

using testing::AccountServiceProcess;

// Accounts registered in one test are still known to the service in the next, which is why names
// come from Fresh.
class ZarkolApiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service = new AccountServiceProcess(); }
  static void TearDownTestSuite() {
    delete service;
    service = nullptr;
  }

  void SetUp() override {
    // The counter gives each test a folder of its own, so a config stored by one is not found by
    // another.
    folder = service->DataFolder() / ("game-" + std::to_string(++games));
    foundation::UserDataFolder::SetOverride(folder);
    foundation::CredentialStore::SetCurrent(std::make_shared<foundation::FileCredentialStore>());
    // A static that outlives the test; the refusal test relies on the username being empty at its
    // start.
    foundation::GameInfo::gameConfig = foundation::GameConfig();
    engine::Engine::Start(engine::EngineOptions::Simulated());
    api().Configure(service->Settings());
    OnlineAccountService::Install();
  }
  void TearDown() override {
    // The engine goes down first, while the account, the credential store and the folder override
    // it ran with are still in place.
    engine::Engine::Shutdown();
    foundation::OnlineAccount::SetCurrent(nullptr);
    foundation::CredentialStore::SetCurrent(nullptr);
    foundation::UserDataFolder::SetOverride(std::nullopt);
    foundation::GameInfo::gameConfig = foundation::GameConfig();
  }

  static ZarkolAPI& api() { return *ZarkolAPI::Instance(); }

  // Runs frames until the routine, started on the client's object, has ended.
  void Run(engine::Routine routine) {
    // The handle is what IsRunning asks about; the routine itself is moved away and must not be
    // used afterwards.
    engine::RoutineHandle handle = api().StartRoutine(std::move(routine));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (api().IsRunning(handle)) {
      // The limit is wall time, not frames. A fatal assertion leaves Run alone, and the calling
      // test continues with its next line.
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the routine never ended";
      engine::Engine::Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // A name no other test has registered.
  static std::string Fresh(const std::string& stem) { return stem + std::to_string(::getpid() % 1000) + std::to_string(++names); }
  // Checks that there is an answer before reading it, and prints the service's message when the
  // name is refused.
  void Register(const std::string& name, const std::string& password) {
    Run(api().NewAccount(name, password, "gunner@example.org"));
    ASSERT_TRUE(api().NewAccountResponse());
    ASSERT_TRUE(api().NewAccountResponse()->success) << api().NewAccountResponse()->message;
  }

  static inline AccountServiceProcess* service = nullptr;
  // Neither counter is reset between tests, so folders and names do not repeat within a run.
  static inline int games = 0, names = 0;
  std::filesystem::path folder;
};

TEST_F(ZarkolApiTest, RegistersAndLogsIn) {
  const std::string name = Fresh("Gunner");
  Register(name, "secret");
  // The password differs from the first one, so it is the name by itself that makes the account a
  // duplicate.
  Run(api().NewAccount(name, "other", "gunner@example.org"));
  ASSERT_TRUE(api().NewAccountResponse());
  EXPECT_EQ(api().NewAccountResponse()->message, "Messages.UsernameTaken");

  bool succeeded = false;
  // Goes through the installed OnlineAccount rather than the client, so it also covers the step
  // that fills OnlineInfo.
  Run(foundation::OnlineAccount::Current()->Login(name, "secret", succeeded));
  EXPECT_TRUE(succeeded);
  ASSERT_TRUE(api().LoginResponse());
  EXPECT_EQ(api().LoginResponse()->message.Account, name);
  // A login that succeeds fills both slots: LoginResponse carries the profile as its message, and
  // LoginResponseError carries the success flag. A refusal fills the second one alone.
  EXPECT_TRUE(api().LoginResponseError()->success);
  EXPECT_FALSE(api().Token().empty());
  EXPECT_EQ(api().AddToken(), name + "&" + api().Token());
  OnlineInfo& info = *OnlineInfo::Instance();
  EXPECT_TRUE(info.Online);
  EXPECT_EQ(info.PlayerInfo.Account, name);
  EXPECT_EQ(info.PlayerInfo.Password, "secret");
  EXPECT_EQ(info.PlayerInfo.Tanks, std::vector<std::string>{OnlineInfo::FIRST_TANK});
  EXPECT_EQ(info.PlayerInfo.Credits, api().LoginResponse()->message.Credits);
  // The catalogue and the news follow the login unasked.
  for (int frame = 0; frame < 5000 && (!api().ShopItems() || !api().Motd()); ++frame) {
    // At 1 ms or more a frame, the 5000 frames give both answers at least five seconds to come in.
    engine::Engine::Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(api().ShopItems() && !api().ShopItems()->empty());
  EXPECT_TRUE(api().Motd() && api().Motd()->success);
}

TEST_F(ZarkolApiTest, SavedAccountLogsInAtStart) {
  const std::string name = Fresh("Howitzer");
  Register(name, "secret");
  foundation::GameConfig saved;
  saved.username = name;
  saved.password = "secret";
  // The object is local to the test, so the account reaches the start-up by way of the stored
  // config.
  saved.StoreConfig();
  std::vector<bool> loggedIn;
  foundation::Scenes::Register();
  foundation::Scenes::AddBuilder(foundation::Scenes::MAIN_MENU, [&loggedIn] {
    // Hooked from a builder added before the scene loads, so the callback is in place before the
    // test's first tick.
    engine::GameObject::FindObjectOfType<foundation::Startup>()->loggedIn = [&loggedIn](bool error) {
      loggedIn.push_back(error);
    };
  });
  engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
  for (int frame = 0; frame < 20000 && loggedIn.empty(); ++frame) {
    engine::Engine::Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The builder holds a reference to the local loggedIn and must not outlive this test.
  foundation::Scenes::ClearBuilders();
  // Comparing the whole vector shows that the callback ran, that it ran once, and that it reported
  // no error.
  EXPECT_EQ(loggedIn, std::vector<bool>{false});
  EXPECT_TRUE(OnlineInfo::Instance()->Online);
  EXPECT_EQ(OnlineInfo::Instance()->PlayerInfo.Account, name);
}

TEST_F(ZarkolApiTest, WrongPasswordIsTheServicesRefusal) {
  const std::string name = Fresh("Mortar");
  Register(name, "secret");
  // A good login comes first, so that there are a token and a LoginResponse for the refused one to
  // clear.
  Run(api().Login(name, "secret"));
  ASSERT_FALSE(api().Token().empty());
  Run(api().Login(name, "guess"));
  EXPECT_FALSE(api().LoginResponse());
  ASSERT_TRUE(api().LoginResponseError());
  EXPECT_FALSE(api().LoginResponseError()->success);
  EXPECT_EQ(api().LoginResponseError()->message, "Messages.WrongCredentials");
  // An answer replaces the token, even a refusal without one.
  EXPECT_EQ(api().Token(), "");

  // The login panel shows the refusal, and saves nothing.
  auto& login = engine::GameObject::Create("Login")->AddComponent<MainMenuLogin>();
  login.account = name;
  login.password = "guess";
  login.Login();
  // True before any tick, so the loop below cannot end before the login has begun.
  EXPECT_TRUE(login.Loading());
  for (int frame = 0; frame < 20000 && login.Loading(); ++frame) {
    engine::Engine::Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(login.Message(), "Messages.WrongCredentials");
  EXPECT_EQ(foundation::GameInfo::gameConfig.username, "");
}

TEST_F(ZarkolApiTest, AccountNameIsPercentEncodedInTheQuery) {
  // Unescaped, the & would end the account parameter early and the + could be read as a space; the
  // last character takes several bytes in UTF-8.
  const std::string name = Fresh("tank&crew=1+") + "砲";
  Register(name, "secret");
  Run(api().GetProfile(name));
  ASSERT_TRUE(api().ProfileResponse());
  EXPECT_EQ(api().ProfileResponse()->Account, name);
  EXPECT_EQ(api().ProfileResponse()->Password, "");
  EXPECT_EQ(api().ProfileResponse()->Email, "");
  // The space becomes %20 rather than +, é becomes its two UTF-8 bytes C3 A9, and ~ is left as it
  // is.
  EXPECT_EQ(WebRequests::Escape("a b&c=d+é~"), "a%20b%26c%3Dd%2B%C3%A9~");
}

TEST_F(ZarkolApiTest, ACertificateOtherThanThePinnedOneIsRefused) {
  AccountServiceProcess other;
  ApiSettings settings = other.Settings();
  // The address is the other service's but the pinned certificate is the suite's, so the two
  // cannot match.
  settings.certificate = service->Certificate();
  api().Configure(settings);
  engine::LogCapture log;
  Run(api().Login("anyone", "secret"));
  EXPECT_FALSE(api().LoginResponse());
  ASSERT_TRUE(api().LoginResponseError());
  EXPECT_EQ(api().LoginResponseError()->message, ZarkolAPI::SERVER_UNAVAILABLE);
  Run(api().GetNews());
  EXPECT_FALSE(api().Motd());
  // Its own certificate is trusted.
  api().Configure(other.Settings());
  // The same service now answers, which shows that the certificate alone caused the failures
  // above.
  Run(api().GetNews());
  EXPECT_TRUE(api().Motd() && api().Motd()->success);
  // Closes the kept connection, so the service stops at once.
  api().Configure(service->Settings());
}

TEST_F(ZarkolApiTest, ServiceDownGivesTheUnavailableMessage) {
  ApiSettings settings = service->Settings();
  // Nothing is expected to listen on port 1, so the connection fails.
  settings.website = "127.0.0.1:1";
  api().Configure(settings);
  auto& login = engine::GameObject::Create("Login")->AddComponent<MainMenuLogin>();
  login.account = "Gunner";
  login.password = "secret";
  login.Login();
  for (int frame = 0; frame < 20000 && login.Loading(); ++frame) {
    engine::Engine::Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(login.Message(), ZarkolAPI::SERVER_UNAVAILABLE);
  EXPECT_FALSE(login.MessageIsSuccess());
  // The panel is ready for another try after the failure.
  EXPECT_TRUE(login.CanLogin());
  Run(api().GetServers());
  EXPECT_FALSE(api().ServerResponse());
}

TEST_F(ZarkolApiTest, ASilentServiceIsGivenUpAfterTheTimeOut) {
  // Connections are taken into the listening queue and never answered.
  int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port was left at zero, so the system picks a free one; getsockname writes it back into
  // address for the website setting.
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The system completes TCP connections for a listening socket even though accept is not called,
  // so the client connects and then waits.
  ASSERT_EQ(::listen(silent, 4), 0);
  ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ApiSettings settings = service->Settings();
  settings.website = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  settings.timeout = std::chrono::milliseconds(300);
  api().Configure(settings);
  auto start = std::chrono::steady_clock::now();
  Run(api().Login("Gunner", "secret"));
  // Generous beside the 300 ms timeout, yet well under the 20 seconds after which Run itself gives
  // up.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_TRUE(api().LoginResponseError());
  EXPECT_EQ(api().LoginResponseError()->message, ZarkolAPI::SERVER_UNAVAILABLE);
  ::close(silent);
}

// A stand-in on the service's own certificate, answering what the service never would.
class FakeService {
 public:
  // With the service's certificate and key the client's pinning is satisfied, so the tests reach
  // the handling of the answer itself.
  explicit FakeService(const std::filesystem::path& data)
      : server((data / "certificate.pem").c_str(), (data / "private-key.pem").c_str()) {}
  ~FakeService() {
    // The client's kept connection goes first, so the server stops at once.
    ZarkolAPI::Instance()->Configure(ZarkolAPI::Instance()->Settings());
    server.stop();
    // There is no thread to join when Start was not called.
    if (serving.joinable()) serving.join();
  }
  // Listens once the routes are in place; the client is pointed at it.
  void Start() {
    // Bound on the calling thread, so the port is known before the client is configured with it.
    int port = server.bind_to_any_port("127.0.0.1");
    serving = std::thread([this] { server.listen_after_bind(); });
    // Copies the client's current settings and changes the address alone, which keeps the pinned
    // certificate.
    ApiSettings settings = ZarkolAPI::Instance()->Settings();
    settings.website = "127.0.0.1:" + std::to_string(port);
    ZarkolAPI::Instance()->Configure(settings);
  }

  httplib::SSLServer server;

 private:
  std::thread serving;
};

TEST_F(ZarkolApiTest, MalformedAnswersAreLoggedAndLeaveTheSlotEmpty) {
  FakeService fake(service->DataFolder());
  std::string target;
  fake.server.Get("/playerdata", [&target](const httplib::Request& request, httplib::Response& response) {
    target = request.target;
    // Valid JSON of the wrong kind: a number where the account name belongs.
    response.set_content(R"({"Account":5})", "application/json");
  });
  fake.server.Get("/motd", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("<html>news</html>", "text/html");
  });
  fake.server.Post("/login", [](const httplib::Request&, httplib::Response& response) {
    // Reads well as a plain response but not as a login, whose message must be a profile. So
    // LoginResponseError is filled and LoginResponse is not.
    response.set_content(R"({"success":true,"message":"no profile"})", "application/json");
  });
  fake.Start();

  engine::LogCapture log;
  Run(api().GetProfile("a b&c"));
  EXPECT_FALSE(api().ProfileResponse());
  EXPECT_NE(target.find("account=a%20b%26c&key="), std::string::npos) << target;
  Run(api().GetNews());
  EXPECT_FALSE(api().Motd());
  Run(api().Login("Gunner", "secret"));
  EXPECT_FALSE(api().LoginResponse());
  EXPECT_TRUE(api().LoginResponseError()->success);
  int unreadable = 0;
  for (const auto& line : log.Lines())
    if (line.text.find("answered something unreadable") != std::string::npos) ++unreadable;
  // One line each for the profile, the news and the login.
  EXPECT_EQ(unreadable, 3);
}

// An expired token is renewed twice at most: three reports, then the slot stays empty.
TEST_F(ZarkolApiTest, GameReportGivesUpAfterTwoRenewals) {
  FakeService fake(service->DataFolder());
  std::vector<std::string> reports, renewals;
  fake.server.Post("/finishgamevsbots", [&reports](const httplib::Request& request, httplib::Response& response) {
    // Keeps the header as sent, account name and token joined by &, to show which token each
    // report used.
    reports.push_back(request.get_header_value("token"));
    response.set_content(R"({"success":false,"message":"Messages.InvalidToken"})", "application/json");
  });
  fake.server.Post("/renewtoken", [&renewals](const httplib::Request& request, httplib::Response& response) {
    renewals.push_back(request.body);
    // The size is taken after the push, so the renewals hand out fresh1 and then fresh2.
    response.set_header("token", "fresh" + std::to_string(renewals.size()));
    response.set_content(R"({"success":true,"message":""})", "application/json");
  });
  fake.server.Post("/login", [](const httplib::Request&, httplib::Response& response) {
    // The login is refused, yet the client keeps this token together with the name and password it
    // sent; the reports and renewals below depend on that.
    response.set_header("token", "first");
    response.set_content(R"({"success":false,"message":"Messages.WrongCredentials"})", "application/json");
  });
  fake.Start();
  Run(api().Login("Gunner", "secret"));
  Run(api().FinishGameAgainstBots());
  // The report with first is refused and renewal gives fresh1, that one is refused and renewal
  // gives fresh2, and the third refusal is followed by no further renewal.
  EXPECT_EQ(reports, (std::vector<std::string>{"Gunner&first", "Gunner&fresh1", "Gunner&fresh2"}));
  ASSERT_EQ(renewals.size(), 2u);
  EXPECT_EQ(renewals[0], R"({"account":"Gunner","password":"secret"})");
  EXPECT_FALSE(api().PlayVsBotsCredits());
}

}  // namespace
}  // namespace online
