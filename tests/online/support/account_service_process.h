#pragma once
// The account service program on a loopback port of its choosing, with a fresh data folder
// and so its own self-signed certificate; stopped with the object.
#include <filesystem>
#include <string>
#include <thread>

#include "online/zarkol_api.h"

namespace online::testing {

inline constexpr const char* API_KEY = "6f1d2c3b-4a5e-4f60-8a7b-9c0d1e2f3a4b";

class AccountServiceProcess {
 public:
  // `hashCost`: the service's password hashing, "minimum" for tests, "interactive" as deployed.
  explicit AccountServiceProcess(const std::string& hashCost = "minimum");
  ~AccountServiceProcess();
  AccountServiceProcess(const AccountServiceProcess&) = delete;
  AccountServiceProcess& operator=(const AccountServiceProcess&) = delete;

  int Port() const { return port_; }
  const std::filesystem::path& DataFolder() const { return folder_; }
  // Base64 of its certificate's DER, as a deployment pins it.
  std::string Certificate() const;
  // The client's settings for this service.
  ApiSettings Settings() const;

 private:
  void Stop();

  std::filesystem::path folder_;
  int pid_ = -1;
  int port_ = 0;
  std::thread output_;
};

}  // namespace online::testing
