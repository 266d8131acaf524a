#pragma once
// The account service on a loopback port of its own, in-process, with a temporary data
// folder, a self-signed certificate, cheap password hashing and a clock the caller moves.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "services/account/account_service.h"
#include "services/account/account_store.h"
#include "services/account/credentials.h"
#include "services/account/https_server.h"

namespace account::testing {

inline constexpr const char* API_KEY = "2b0c6c52-7a7e-4c1e-9a51-3f0d8e1f5b10";
inline constexpr const char* SERVER_KEY = "9d4e1f0a-6b3c-4f2d-8e7a-1c5b9a0d3e42";

// A fresh temporary folder, removed with the object.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class RunningService {
 public:
  // `databaseUrl` empty: SQLite in the data folder.
  explicit RunningService(const std::string& databaseUrl = {}, HashCost cost = HashCost::Minimum);
  ~RunningService();

  int Port() const { return port_; }
  const std::filesystem::path& DataFolder() const { return folder_.Path(); }
  std::atomic<std::int64_t>& Now() { return now_; }
  AccountStore& Store() { return *store_; }

  // A client of this service on one kept-alive connection, accepting its self-signed
  // certificate.
  std::unique_ptr<httplib::SSLClient> Client() const;

 private:
  TemporaryFolder folder_;
  std::atomic<std::int64_t> now_{1'800'000'000};
  std::unique_ptr<AccountStore> store_;
  std::unique_ptr<PasswordHasher> hasher_;
  std::unique_ptr<AccountService> service_;
  std::unique_ptr<HttpsServer> server_;
  std::thread serving_;
  int port_ = -1;
};

// A loopback port that was free a moment ago.
int FreeLoopbackPort();

// The path and query of an endpoint called with a key.
std::string Url(const std::string& endpoint, const std::string& key = API_KEY);

}  // namespace account::testing
