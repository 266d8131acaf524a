// The real program killed with SIGKILL in the middle of a stream of registrations and credit
// grants: after a restart every write it had acknowledged is there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/services/account/support/api_calls.h"

namespace account::testing {
namespace {

// Starts the real service as a child process, loads it from eight threads, kills it and checks a
// second process on the same data folder for what the first had confirmed. The constructor forks
// and execs, WaitUntilServing polls until a request is answered, and Kill ends and reaps the
// child. Writers note a name only after a successful answer, so the two lists hold writes that
// must survive. The data folder is declared before both processes and so outlives them.
class ServiceProcess {
 public:
  ServiceProcess(const std::filesystem::path& data, int port) : port_(port) {
    // The clients write to a service that is killed under them.
    std::signal(SIGPIPE, SIG_IGN);
    // Built before the fork and kept as a local, because argv holds only pointers into these
    // strings until execv replaces the child.
    const std::vector<std::string> arguments{ZARKOL_ACCOUNT_SERVICE,
                                             "--data=" + data.string(),
                                             "--port=" + std::to_string(port),
                                             "--hash-cost=minimum",
                                             std::string("--api-key=") + API_KEY,
                                             std::string("--server-key=") + SERVER_KEY};
    const std::string log = (data / "service.log").string();
    pid_ = ::fork();
    if (pid_ == 0) {
      // O_APPEND lets the restarted process add to the first one's log, since both use the same
      // folder.
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
      std::vector<char*> argv;
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      // execv needs a null pointer at the end of the array and returns only on failure; _exit then
      // leaves without running the test program's exit handlers.
      argv.push_back(nullptr);
      ::execv(argv.front(), argv.data());
      ::_exit(127);
    }
  }
  ~ServiceProcess() { Kill(); }

  bool WaitUntilServing() {
    // The pauses alone add up to 5 s before this gives up. An answer of whatever status counts as
    // serving.
    for (int attempt = 0; attempt < 500; ++attempt) {
      if (Client()->Get(Url("motd").c_str())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::unique_ptr<httplib::SSLClient> Client() const {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port_);
    client->enable_server_certificate_verification(false);
    client->set_read_timeout(10, 0);
    return client;
  }

  void Kill() {
    // Makes a second call harmless, as when the destructor follows an explicit Kill. It also keeps
    // -1 from kill(), which would signal every process the user may reach.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  int port_;
  pid_t pid_ = -1;
};

TEST(AccountServiceDurability, EveryAcknowledgedWriteSurvivesAKill) {
  TemporaryFolder data;
  std::mutex mutex;
  std::vector<std::string> acknowledged;
  std::vector<std::string> credited;
  {
    ServiceProcess service(data.Path(), FreeLoopbackPort());
    ASSERT_TRUE(service.WaitUntilServing());
    std::atomic<bool> killed = false;
    std::vector<std::thread> writers;
    for (int w = 0; w < 8; ++w) {
      writers.emplace_back([&, w] {
        auto client = service.Client();
        for (int n = 0; !killed; ++n) {
          // Writer 3's fifth name is "player3x4", so no two threads ever register the same one.
          const std::string name = "player" + std::to_string(w) + "x" + std::to_string(n);
          if (!Register(*client, name).success) continue;
          {
            std::lock_guard lock(mutex);
            acknowledged.push_back(name);
          }
          if (Read<Response>(Post(*client, "updateplayercredits", APIAccountCredits{name, 70}, "", SERVER_KEY))
                  .success) {
            std::lock_guard lock(mutex);
            credited.push_back(name);
          }
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // The kill comes before the flag so that it lands while the writers are still sending; the
    // other order would let them finish first.
    service.Kill();
    killed = true;
    for (auto& writer : writers) writer.join();
  }
  ASSERT_GT(acknowledged.size(), 20u) << "the load should have been under way";
  ::testing::Test::RecordProperty("acknowledged", static_cast<int>(acknowledged.size()));

  ServiceProcess restarted(data.Path(), FreeLoopbackPort());
  ASSERT_TRUE(restarted.WaitUntilServing());
  auto client = restarted.Client();
  std::size_t missing = 0;
  for (const std::string& name : acknowledged)
    missing += !client->Get(Url("playerdata?account=" + name).c_str()) ||
               client->Get(Url("playerdata?account=" + name).c_str())->status != 200;
  EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " acknowledged accounts";
  std::size_t uncredited = 0;
  // Each listed name had one acknowledged grant of 70, so any other balance counts as a failure.
  for (const std::string& name : credited)
    uncredited += Read<PlayerInfo>(client->Get(Url("playerdata?account=" + name).c_str())).Credits != 70;
  EXPECT_EQ(uncredited, 0u) << "of " << credited.size() << " acknowledged credit grants";
  EXPECT_TRUE(LogIn(*client, acknowledged.back()).answer.success);
}

}  // namespace
}  // namespace account::testing
