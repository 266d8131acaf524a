#pragma once
// Programs of the project run by a test: started with their output in a file, waited for
// with a deadline, ended by SIGTERM when the test is over.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace server::testing {

class Program {
 public:
  Program(const std::string& path, const std::vector<std::string>& arguments, std::string logFile)
      : log(std::move(logFile)) {
    process = fork();
    if (process != 0) return;
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (!freopen(log.c_str(), "w", stdout)) _exit(126);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  ~Program() {
    if (!status) {
      kill(process, SIGTERM);
      Wait(10);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The exit code once the program ended within `seconds`; none if it still runs or was
  // ended by a signal.
  std::optional<int> Wait(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!status && std::chrono::steady_clock::now() < deadline) {
      int raw = 0;
      if (waitpid(process, &raw, WNOHANG) == process) {
        status = raw;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!status || !WIFEXITED(*status)) return std::nullopt;
    return WEXITSTATUS(*status);
  }
  void Terminate() { kill(process, SIGTERM); }
  // Ends it as a crash or a pulled plug would: no goodbye to anyone.
  void Kill() { kill(process, SIGKILL); }

  std::string Output() const {
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  bool Said(const std::string& text) const { return Output().find(text) != std::string::npos; }
  // The rest of the first line of the output that holds `marker`, after the marker.
  std::string LineAfter(const std::string& marker) const {
    std::istringstream lines(Output());
    for (std::string line; std::getline(lines, line);) {
      if (const std::size_t at = line.find(marker); at != std::string::npos) return line.substr(at + marker.size());
    }
    return {};
  }

 private:
  std::string log;
  pid_t process = -1;
  std::optional<int> status;
};

}  // namespace server::testing
