#pragma once
// Slows down password guessing: after too many failed logins within a window, an account, or
// an address, is refused until the window has passed. Kept in memory; a restart forgets it.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "services/account/clock.h"

namespace account {

struct LoginLimits {
  int failuresPerAccount = 5;
  int failuresPerAddress = 20;
  std::int64_t windowSeconds = 900;
};

class LoginLimiter {
 public:
  LoginLimiter(Clock clock, LoginLimits limits = {});

  bool Allowed(const std::string& account, const std::string& address);
  void Failed(const std::string& account, const std::string& address);
  void Succeeded(const std::string& account);

 private:
  struct Window {
    std::int64_t start = 0;
    int failures = 0;
  };
  using Windows = std::unordered_map<std::string, Window>;

  bool Blocked(Windows& windows, const std::string& key, int limit, std::int64_t now);
  void Count(Windows& windows, const std::string& key, std::int64_t now);

  Clock clock_;
  LoginLimits limits_;
  std::mutex mutex_;
  Windows accounts_;
  Windows addresses_;
};

}  // namespace account
