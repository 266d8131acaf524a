/*
 * Runs the account service as a child process for as long as the object lives. The constructor
 * makes a data folder, forks the service and waits for its port, which a reader thread finds in
 * the service's log and hands over through a promise. Stop() undoes this in order: process,
 * thread, folder.
 */
#include "tests/online/support/account_service_process.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace online::testing {

AccountServiceProcess::AccountServiceProcess(const std::string& hashCost) {
  // mkdtemp writes the final name over the X's, so it needs a string it can change.
  std::string pattern = (std::filesystem::temp_directory_path() / "zarkol-online-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  folder_ = pattern;
  int pipe[2];
  if (::pipe(pipe) != 0) throw std::runtime_error("cannot make a pipe");
  // Each connection the client keeps alive holds one of the service's threads: enough for a
  // dedicated server's requests and a player's at once.
  std::vector<std::string> arguments = {ZARKOL_ACCOUNT_SERVICE, "--data=" + folder_.string(), "--port=0",
                                        std::string("--api-key=") + API_KEY,
                                        std::string("--server-key=") + SERVER_KEY, "--hash-cost=" + hashCost,
                                        "--threads=16"};
  pid_ = ::fork();
  if (pid_ == 0) {
    // A test that dies takes its service with it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::dup2(pipe[1], STDERR_FILENO);
    ::close(pipe[0]);
    ::close(pipe[1]);
    // These pointers lead into `arguments`, which must stay unchanged until execv; the null marks
    // the end of the list.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe[1]);
  // The service names its port in its first lines; the rest of its log passes through.
  std::promise<int> listening;
  std::future<int> port = listening.get_future();
  output_ = std::thread([fd = pipe[0], listening = std::move(listening)]() mutable {
    FILE* input = ::fdopen(fd, "r");
    char line[1024];
    bool told = false;
    constexpr std::string_view MARK = "listening on https://127.0.0.1:";
    // Ends when the last write end of the pipe closes. The parent has closed its own, so that is
    // when the service exits.
    while (std::fgets(line, sizeof line, input)) {
      std::cerr << "[account service] " << line;
      std::string_view text(line);
      // `told` matters because a promise can be set only once; a second matching line would throw.
      if (auto at = text.find(MARK); !told && at != std::string_view::npos) {
        listening.set_value(std::atoi(line + at + MARK.size()));
        told = true;
      }
    }
    // Releases the waiting constructor at once if the service exits without naming a port; 0
    // counts as a failed start.
    if (!told) listening.set_value(0);
    std::fclose(input);
  });
  if (port.wait_for(std::chrono::seconds(20)) != std::future_status::ready || (port_ = port.get()) <= 0) {
    // A constructor that throws gets no destructor call, so the process, thread and folder must be
    // cleared here.
    Stop();
    throw std::runtime_error("the account service did not start");
  }
}

AccountServiceProcess::~AccountServiceProcess() { Stop(); }

void AccountServiceProcess::Stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Joined only after the process has ended, since the reader would otherwise still be waiting for
  // output.
  if (output_.joinable()) output_.join();
  // With an error code remove_all reports a failure here instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string AccountServiceProcess::Certificate() const {
  std::ifstream file(folder_ / "certificate.base64");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

ApiSettings AccountServiceProcess::Settings() const {
  return {"127.0.0.1:" + std::to_string(port_), API_KEY, Certificate(), std::chrono::seconds(5)};
}

}  // namespace online::testing
