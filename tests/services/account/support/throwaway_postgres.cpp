/*
 * Finds an installed PostgreSQL, creates a cluster in a temporary folder, starts it and hands out
 * numbered databases on it. Start fills the object step by step and returns null with a reason at
 * the first step that fails; the destructor then cleans up whatever had been set. The server
 * programs run through RunAs, which gives up root in the child process. SharedPostgres keeps one
 * server for the whole test program.
 */
#include "tests/services/account/support/throwaway_postgres.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include <libpq-fe.h>

#include "tests/services/account/support/running_service.h"

namespace account::testing {
namespace {

// Needs both initdb and pg_ctl in a version's folder, and keeps the greatest path, so 16/bin wins
// over 15/bin. If the root folder is absent, the error code makes the loop empty and the result is
// an empty path.
std::filesystem::path FindBinaries() {
  std::filesystem::path best;
  std::error_code error;
  for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
    const auto bin = version.path() / "bin";
    if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl") && bin > best) best = bin;
  }
  return best;
}

// Runs a program as the given user, its output thrown away; true when it exits with 0.
bool RunAs(unsigned uid, unsigned gid, const std::vector<std::string>& command) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    // The group must change first, because after setuid the process no longer has the right to
    // call setgid. A caller that is not root keeps its own identity.
    if (::getuid() == 0 && (::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(126);
    std::vector<char*> argv;
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    ::execv(argv.front(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal counts as failed, as does a non-zero exit such as 126 or 127 from
  // above.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::unique_ptr<ThrowawayPostgres> ThrowawayPostgres::Start(std::string& whyNot) {
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<ThrowawayPostgres> server(new ThrowawayPostgres);
  server->binaries_ = FindBinaries();
  if (server->binaries_.empty()) {
    whyNot = "PostgreSQL is not installed (no initdb under /usr/lib/postgresql)";
    return nullptr;
  }
  server->owner_ = ::getuid();
  server->group_ = ::getgid();
  if (server->owner_ == 0) {
    // PostgreSQL refuses to run as root.
    const passwd* user = ::getpwnam("postgres");
    if (!user) user = ::getpwnam("nobody");
    if (!user) {
      whyNot = "running as root and no unprivileged user to run PostgreSQL as";
      return nullptr;
    }
    server->owner_ = user->pw_uid;
    server->group_ = user->pw_gid;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "zarkol-postgres-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    whyNot = "cannot make a temporary folder";
    return nullptr;
  }
  // Stored before the next check so that the destructor removes the folder even when chown fails.
  server->folder_ = pattern;
  // mkdtemp makes the folder accessible to its owner alone, so initdb could not write there as
  // another user.
  if (::chown(pattern.c_str(), server->owner_, server->group_) != 0) {
    whyNot = "cannot hand the temporary folder to the PostgreSQL user";
    return nullptr;
  }
  server->port_ = FreeLoopbackPort();
  const std::string data = (server->folder_ / "data").string();
  // -k puts the Unix socket in the temporary folder instead of a system directory. fsync=off gives
  // up surviving a system crash for speed, which suits a cluster that is thrown away.
  const std::string options = "-p " + std::to_string(server->port_) + " -k " + server->folder_.string() +
                              " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200";
  // "-A trust" asks for no password, which is why the URLs from FreshDatabase carry none.
  if (!RunAs(server->owner_, server->group_,
             {(server->binaries_ / "initdb").string(), "-D", data, "-A", "trust", "-U", "zarkol", "-E", "UTF8",
              "--no-sync"})) {
    whyNot = "initdb failed";
    return nullptr;
  }
  // With -w, pg_ctl waits until the server is ready, for at most the 30 s of -t.
  if (!RunAs(server->owner_, server->group_,
             {(server->binaries_ / "pg_ctl").string(), "-D", data, "-l", (server->folder_ / "log").string(), "-o",
              options, "-w", "-t", "30", "start"})) {
    whyNot = "the PostgreSQL server did not start (see its log in a temporary folder)";
    return nullptr;
  }
  return server;
}

ThrowawayPostgres::~ThrowawayPostgres() {
  // The server has to stop before its folder is deleted. Immediate mode skips the orderly
  // shutdown, as the data is not kept. The port is set before initdb runs, so this may also find
  // nothing to stop; the result is ignored.
  if (port_ != 0)
    RunAs(owner_, group_,
          {(binaries_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"});
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::string ThrowawayPostgres::FreshDatabase() {
  const std::string base = "postgresql://zarkol@127.0.0.1:" + std::to_string(port_) + "/";
  const std::string name = "test" + std::to_string(++databases_);
  // CREATE DATABASE needs a connection to an existing database, here the "postgres" one that
  // initdb makes.
  PGconn* connection = PQconnectdb((base + "postgres").c_str());
  PGresult* made = PQexec(connection, ("CREATE DATABASE " + name).c_str());
  PQclear(made);
  PQfinish(connection);
  return base + name;
}

ThrowawayPostgres* SharedPostgres(std::string& whyNot) {
  static std::once_flag once;
  static std::unique_ptr<ThrowawayPostgres> server;
  static std::string reason;
  // A failed start is remembered as well: later callers get null and the same reason without
  // another attempt. The static pointer keeps ownership, so callers must not delete the result.
  std::call_once(once, [] { server = ThrowawayPostgres::Start(reason); });
  whyNot = reason;
  return server.get();
}

}  // namespace account::testing
