#pragma once
// A PostgreSQL server of the system's own package, made for one test run: a fresh cluster in
// a temporary folder, run by an unprivileged user, listening on a free loopback port, and
// removed again when the object goes.
#include <filesystem>
#include <memory>
#include <string>

namespace account::testing {

class ThrowawayPostgres {
 public:
  // Nothing, with the reason in `whyNot`, where no server can start here.
  static std::unique_ptr<ThrowawayPostgres> Start(std::string& whyNot);
  ~ThrowawayPostgres();

  // The URL of a database of its own, made empty for the caller.
  std::string FreshDatabase();

 private:
  ThrowawayPostgres() = default;

  std::filesystem::path binaries_;
  std::filesystem::path folder_;
  int port_ = 0;
  unsigned owner_ = 0, group_ = 0;
  int databases_ = 0;
};

// The one server of a test program, started at first use.
ThrowawayPostgres* SharedPostgres(std::string& whyNot);

}  // namespace account::testing
