/*
 * Builds a complete account service inside the test process and takes it down again. The
 * constructor works from the store and hasher up to the HTTPS server, binds, starts a thread for
 * the server's loop and returns once a request is answered. The later parts are given references
 * to the earlier ones, so all stay members for as long as the thread runs.
 */
#include "tests/services/account/support/running_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "services/account/certificate.h"
#include "services/account/service_data.h"

namespace account::testing {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zarkol-account-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters in place, so pattern is the real path
  // afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

RunningService::RunningService(const std::string& databaseUrl, HashCost cost) {
  const auto& data = folder_.Path();
  store_ = AccountStore::Open(databaseUrl, data);
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  hasher_ = std::make_unique<PasswordHasher>(cost, std::max(1u, std::thread::hardware_concurrency()));
  service_ = std::make_unique<AccountService>(*store_, LoadServiceData(data, ZARKOL_ACCOUNT_DEFAULTS_DIR),
                                              ServiceKeys{API_KEY, SERVER_KEY}, *hasher_,
                                              [this] { return now_.load(); });
  server_ = std::make_unique<HttpsServer>(*service_, EnsureCertificate({}, data));
  // Port 0 lets the system choose. The result must be stored before Client is first called, as it
  // connects to port_.
  port_ = server_->Bind("127.0.0.1", 0);
  if (port_ < 0) throw std::runtime_error("cannot bind a loopback port");
  serving_ = std::thread([this] { server_->Run(); });
  // Ready once a request is answered.
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (Client()->Get(Url("motd").c_str())) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("the account service did not answer");
}

RunningService::~RunningService() {
  // Stop comes first because the join waits for Run to return. The join is needed too: destroying
  // a joinable thread ends the program.
  server_->Stop();
  serving_.join();
}

std::unique_ptr<httplib::SSLClient> RunningService::Client() const {
  auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port_);
  client->enable_server_certificate_verification(false);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  client->set_connection_timeout(5, 0);
  client->set_read_timeout(30, 0);
  return client;
}

int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  // sin_port is still 0, so bind picks a free port and getsockname reads it back; if either fails,
  // the result is 0.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

std::string Url(const std::string& endpoint, const std::string& key) {
  // "motd" becomes "/motd?key=K" and "playerdata?account=x" becomes "/playerdata?account=x&key=K".
  // Nothing is percent-encoded here.
  return "/" + endpoint + (endpoint.find('?') == std::string::npos ? "?" : "&") + "key=" + key;
}

}  // namespace account::testing
