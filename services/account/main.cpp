// zarkol-account-service: the game's web API over HTTPS, on SQLite or PostgreSQL.
#include <atomic>
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <thread>

#include "services/account/account_service.h"
#include "services/account/account_store.h"
#include "services/account/certificate.h"
#include "services/account/https_server.h"
#include "services/account/service_data.h"
#include "services/account/service_log.h"
#include "services/account/settings.h"

namespace {

// Set by the signal handler and by Serve, and polled by the watcher thread, hence atomic.
std::atomic<bool> quitRequested = false;

// A signal handler may do very little, so it only sets the flag.
void RequestQuit(int) { quitRequested = true; }

// Builds the service from the bottom up, then blocks until the server stops; the result is the
// process's exit code. The order of the locals matters: they are destroyed in reverse, so the
// server goes before the service its handlers refer to, and the service before the store and the
// hasher.
int Serve(account::Settings settings) {
  // The folder holds the password hashes and the private key: the owner's alone.
  if (std::filesystem::create_directories(settings.dataFolder))
    std::filesystem::permissions(settings.dataFolder, std::filesystem::perms::owner_all);
  account::EnsureKeys(settings);
  if (settings.apiKey == settings.serverKey)
    throw std::runtime_error("the API key and the server key must differ, or any game could act as a server");
  const account::TlsFiles tls =
      account::EnsureCertificate({settings.certificate, settings.privateKey}, settings.dataFolder);
  auto store = account::AccountStore::Open(settings.databaseUrl, settings.dataFolder);
  // hardware_concurrency may return 0 when the number is unknown.
  account::PasswordHasher hasher(settings.hashCost, std::max(1u, std::thread::hardware_concurrency()));
  // The hours are widened to 64 bits before they are multiplied: 24 hours become 86,400 seconds.
  account::AccountService service(*store, account::LoadServiceData(settings.dataFolder, settings.defaultsFolder),
                                  {settings.apiKey, settings.serverKey}, hasher, account::SystemClock(),
                                  {std::int64_t{settings.tokenHours} * 3600, std::int64_t{settings.serverListSeconds}});
  account::HttpsServer server(service, tls, {.threads = settings.threads});
  // With port 0 in the settings this is the port the system chose, so the log line below names
  // this one.
  const int port = server.Bind(settings.bindAddress, settings.port);
  if (port < 0) throw std::runtime_error("cannot listen on " + settings.bindAddress + ":" + std::to_string(settings.port));

  // Until here a signal ends the process in the default way; from here on it leads to an orderly
  // stop.
  std::signal(SIGINT, RequestQuit);
  std::signal(SIGTERM, RequestQuit);
  // The server's stop is not safe inside a signal handler; a watcher calls it instead.
  std::thread watcher([&server] {
    while (!quitRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
  });
  account::log::Info("Account service listening on https://" + settings.bindAddress + ":" + std::to_string(port) +
                     " with data in " + settings.dataFolder.string());
  const bool served = server.Run();
  // Run can also return without a signal. The watcher would then loop forever and the join never
  // return, so the flag is set here too.
  quitRequested = true;
  watcher.join();
  account::log::Info("Account service stopped");
  return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Help is given only when it is the sole argument; otherwise ParseSettings gets the whole list.
  if (arguments.size() == 1 && arguments.front() == "--help") {
    std::cout << account::SettingsUsage();
    return 0;
  }
  // Bad settings and failures during the start end up here alike, as one log line and exit code 1.
  try {
    return Serve(account::ParseSettings(arguments));
  } catch (const std::exception& error) {
    account::log::Error(error.what());
    return 1;
  }
}
