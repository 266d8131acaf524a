#pragma once
// A stand-in on the account service's own certificate, answering what the service never
// would; the client is pointed at it once its routes are in place.
#include <filesystem>
#include <string>
#include <thread>

#include <httplib.h>

#include "online/zarkol_api.h"

namespace online::testing {

class FakeService {
 public:
  explicit FakeService(const std::filesystem::path& data)
      : server((data / "certificate.pem").c_str(), (data / "private-key.pem").c_str()) {}
  ~FakeService() {
    // The client's kept connection goes first, so the server stops at once.
    ZarkolAPI::Instance()->Configure(ZarkolAPI::Instance()->Settings());
    server.stop();
    if (serving.joinable()) serving.join();
  }
  // Listens once the routes are in place; the client is pointed at it.
  void Start() {
    int port = server.bind_to_any_port("127.0.0.1");
    serving = std::thread([this] { server.listen_after_bind(); });
    ApiSettings settings = ZarkolAPI::Instance()->Settings();
    settings.website = "127.0.0.1:" + std::to_string(port);
    ZarkolAPI::Instance()->Configure(settings);
  }

  httplib::SSLServer server;

 private:
  std::thread serving;
};

}  // namespace online::testing
